// One headless frame of the client: ZatClient::Tick with every interface the
// client creates (configuration, resource manager, database, game objects),
// started as the program starts them, in a temporary home folder with a
// client database without tables. The baseline is the
// interface manager's run with no interface registered, the framework alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "client/core/app/fixture_database_testutil.h"
#include "client/core/app/zat_client.h"
#include "client/core/client_globals.h"
#include "client/core/interface/interface_manager.h"
#include "platform/win/display_backend.h"

namespace {

// A fresh home and working folder for the client's settings and logs, removed
// at the end.
class TemporaryHome {
public:
    TemporaryHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentu-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
        m_previousCwd = std::filesystem::current_path();
        if (!m_path.empty()) {
            ::setenv("HOME", m_path.c_str(), 1);
            ::unsetenv("XDG_DATA_HOME");
            ::unsetenv("XDG_CONFIG_HOME");
            std::filesystem::current_path(m_path);
        }
    }
    ~TemporaryHome() {
        std::error_code ignored;
        std::filesystem::current_path(m_previousCwd, ignored);
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    bool Ok() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::filesystem::path m_previousCwd;
};

void BM_EmptyManagerRun(benchmark::State& state) {
    std::uint32_t gameTime = 0;
    for (auto _ : state) {
        ZatInterfaceManager::Get()->Run(gameTime, 0.016f);
        gameTime += 16;
    }
}

void BM_HeadlessClientTick(benchmark::State& state) {
    TemporaryHome home;
    if (!home.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    WriteFixtureDatabase(home.Path());
    win::UseHeadlessDisplay();
    ZatClient::Create(nullptr);
    ZatClient::Startup();
    for (auto _ : state) ZatClient::Tick(g_pClient);
    ZatClient::Destroy(nullptr);
}

}  // namespace

BENCHMARK(BM_EmptyManagerRun)->Name("tick/baseline_interface_manager_without_interfaces");
BENCHMARK(BM_HeadlessClientTick)->Name("tick/headless_client")->Unit(benchmark::kMicrosecond);
