#include "client/core/config/cfg_environment_testutil.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/core/config/hardware_spec.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/crash/compat_probes.h"
#include "client/core/crash/crash_handler.h"
#include "client/core/crash/crash_state.h"
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "platform/win/command_line.h"
#include "platform/win/display_backend.h"
#include "platform/win/host_path.h"
#include "platform/win/memory_status.h"
#include "platform/win/registry.h"

namespace cfgtest {

CfgEnvironment::CfgEnvironment() {
    m_dataHome = std::make_unique<wintest::ScopedEnv>("XDG_DATA_HOME", m_home.Host("data"));
    m_home.MakeFolder("data");
    WorkIn("client");
    SetMachine(4, 3400, 16000000);
    SetCommandLine({});
    win::UseHeadlessDisplay();
    win::SetHeadlessDesktopSize(1920, 1200);
    BootConfigName() = "play.dll";
    ParentBootConfigName() = "..\\play.dll";
    SetCompatExportLookup(nullptr);
    ResetCrashStateForTest();
    ResetMeasuredCpuMHz();

    ClearAllSlots();
    for (std::uint32_t slot : {ZAT_MAIN_INTERFACE_INPUT, ZAT_MAIN_INTERFACE_SOUND, ZAT_MAIN_INTERFACE_LEVEL,
                               ZAT_MAIN_INTERFACE_RENDER}) {
        m_interfaces.push_back(std::make_unique<RecordingInterface>(slot, m_interfaceLog));
        ZatInterfaceManager::Get()->RegisterInterface(m_interfaces.back().get());
    }
}

CfgEnvironment::~CfgEnvironment() {
    ClearAllSlots();
    SetCompatExportLookup(nullptr);
    // Leaves no fault handlers behind that a settings file switched on.
    SetCrashHandlerEnabled(false);
    ResetCrashStateForTest();
    win::SetProcessorInfoSources("", "");
    win::SetMemInfoSource("");
    win::SetHeadlessDesktopSize(1920, 1080);
    win::SetCommandLineFromArgs(1, std::vector<const char*>{"zentu"}.data());
    BootConfigName() = "play.dll";
    ParentBootConfigName() = "..\\play.dll";
}

void CfgEnvironment::SetMachine(int processors, std::uint32_t mhz, std::uint64_t memoryKB) {
    std::ostringstream cpuinfo;
    for (int i = 0; i < processors; ++i) {
        cpuinfo << "processor\t: " << i << "\nvendor_id\t: GenuineIntel\nmodel name\t: Test CPU\n\n";
    }
    m_home.MakeFolder("machine/cpu/cpu0/cpufreq");
    m_home.WriteFile("machine/cpuinfo", cpuinfo.str());
    m_home.WriteFile("machine/cpu/cpu0/cpufreq/cpuinfo_max_freq", std::to_string(mhz * 1000ull) + "\n");
    m_home.WriteFile("machine/meminfo",
                     "MemTotal: " + std::to_string(memoryKB) + " kB\nMemAvailable: 1000 kB\n");
    win::SetProcessorInfoSources(m_home.Host("machine/cpuinfo"), m_home.Host("machine/cpu"));
    win::SetMemInfoSource(m_home.Host("machine/meminfo"));
}

void CfgEnvironment::SetCommandLine(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"zentu"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    win::SetCommandLineFromArgs(static_cast<int>(argv.size()), argv.data());
}

void CfgEnvironment::WorkIn(const std::string& relative) {
    m_home.MakeFolder(relative);
    std::filesystem::current_path(m_home.Host(relative));
}

void CfgEnvironment::WriteFile(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(m_home.Host(relative)).parent_path());
    m_home.WriteFile(relative, content);
}

std::optional<std::string> CfgEnvironment::ReadFile(const std::string& relative) const {
    return wintest::ReadFile(m_home.Host(relative));
}

bool CfgEnvironment::Exists(const std::string& relative) const {
    return wintest::Exists(m_home.Host(relative));
}

std::vector<std::uint32_t> CfgEnvironment::Received(std::uint32_t slot) const {
    for (const auto& recorder : m_interfaces) {
        if (recorder->GetInterfaceIndex() == slot) return recorder->handled;
    }
    return {};
}

void CfgEnvironment::ClearReceived() {
    for (const auto& recorder : m_interfaces) recorder->handled.clear();
}

RecordingSink* CfgEnvironment::RecordLog() {
    if (Logger::Get()->IsDisabled()) return nullptr;
    auto* sink = new RecordingSink(0, kLogAllChannels);
    Logger::Get()->AddSink(sink);
    return sink;
}

std::optional<std::u16string> OptionOf(const std::string& hostPath, const char16_t* key) {
    NameValue store;
    if (!ZatCFGInterface::ReadXmlConfig(win::WindowsPath(hostPath), store) || !store.Has(key))
        return std::nullopt;
    return store.GetValueText(key, true);
}

}  // namespace cfgtest
