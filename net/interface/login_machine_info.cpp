#include "net/interface/login_machine_info.h"

#include <cstdio>

#include <sys/utsname.h>

#include "client/core/crash/crash_report_text.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_4000.h"
#include "net/client/network_notices.h"
#include "platform/win/cpuid.h"
#include "platform/win/processor_count.h"

namespace zatnet {
namespace {

// The version numbers of the running system (major, minor, build).
void ReadSystemVersion(LoginMachineInfo& info) {
    utsname name{};
    if (uname(&name) != 0) return;
    unsigned major = 0, minor = 0, build = 0;
    if (std::sscanf(name.release, "%u.%u.%u", &major, &minor, &build) >= 1) {
        info.osMajor = major;
        info.osMinor = minor;
        info.osBuild = build;
    }
}

}  // namespace

LoginMachineInfo GatherLoginMachineInfo() {
    LoginMachineInfo info;
    CFGGetValueRequest language;
    language.m_values.SetUInt32(u"COMLANG", 1033);
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, language);
    info.language = static_cast<std::uint16_t>(language.m_values.GetUInt32Value(u"COMLANG"));

    CFGGetPlatformRequest platform;
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, platform);
    info.platform = platform.m_platform == "mac" ? 2 : 1;

    RenderDriverInfoRequest driver;
    DispatchTo(ZAT_MAIN_INTERFACE_RENDER, driver);
    info.driverInfo = driver.m_text;

    // The compact memory report; the packet keeps its first 255 units.
    AppendMemoryStatus(info.memoryReport, true);

    win::SYSTEM_INFO system;
    win::GetSystemInfo(&system);
    info.processors = system.dwNumberOfProcessors;
    int cpu[4] = {};
    win::Cpuid(cpu, 1);
    const auto signature = static_cast<std::uint32_t>(cpu[0]);
    const std::uint32_t family = (signature >> 8) & 0xF;
    const std::uint32_t model =
        ((signature >> 4) & 0xF) | (family == 6 || family == 15 ? (signature >> 12) & 0xF0 : 0);
    // The processor type of an x86 machine, its family as the level, model and stepping as the revision.
    info.processorType = 586;
    info.processorLevel =
        static_cast<std::uint16_t>(family == 15 ? family + ((signature >> 20) & 0xFF) : family);
    info.processorRevision = static_cast<std::uint16_t>((model << 8) | (signature & 0xF));
    ReadSystemVersion(info);
    info.osPlatform = 2;
    return info;
}

}  // namespace zatnet
