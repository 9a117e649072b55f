// A machine for configuration tests: a temporary home with its local
// application-data folder and a client folder to work in, a fake processor
// and memory, a headless desktop, a command line, and recording interfaces in
// the slots that the configuration interface sends to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/log/log_testutil.h"
#include "platform/win/win_testutil.h"

namespace cfgtest {

class CfgEnvironment {
public:
    // A high-spec machine (4 processors at 3400 MHz, 16 GB), working folder
    // "client", the command line "zentu".
    CfgEnvironment();
    ~CfgEnvironment();
    CfgEnvironment(const CfgEnvironment&) = delete;
    CfgEnvironment& operator=(const CfgEnvironment&) = delete;

    void SetMachine(int processors, std::uint32_t mhz, std::uint64_t memoryKB);
    // Arguments after the program name.
    void SetCommandLine(const std::vector<std::string>& arguments);
    // Makes a folder below the temporary home and works in it.
    void WorkIn(const std::string& relative);

    // Files below the temporary home ("client/play.dll") or the settings folder.
    void WriteFile(const std::string& relative, const std::string& content) const;
    std::optional<std::string> ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::string Host(const std::string& relative) const { return m_home.Host(relative); }
    static std::string Settings(const std::string& name) { return "data/Orvo Software/Zentu/" + name; }

    // Message ids each recording interface received, in order.
    std::vector<std::uint32_t> Received(std::uint32_t slot) const;
    void ClearReceived();

    // A sink on the process logger that records every line, or null when the
    // logger was already closed by an earlier test of this process.
    RecordingSink* RecordLog();

private:
    wintest::TempFolder m_home;
    wintest::ScopedCwd m_cwd;
    std::unique_ptr<wintest::ScopedEnv> m_dataHome;
    std::vector<std::string> m_interfaceLog;
    std::vector<std::unique_ptr<RecordingInterface>> m_interfaces;
};

// The text of a settings file's option, or nullopt: "<type>:<joined value>"
// as the reader builds it.
std::optional<std::u16string> OptionOf(const std::string& hostPath, const char16_t* key);

}  // namespace cfgtest
