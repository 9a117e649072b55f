// Runs the real client binary headless: it must start, create the user
// folders, keep running, close with exit code 0 on SIGTERM, and leave its log
// and settings files behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "client/core/app/fixture_database_testutil.h"
#include "platform/win/win_testutil.h"

namespace {

pid_t StartClient(const wintest::TempFolder& home) {
    WriteFixtureDatabase(home.Host());
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Child: a clean environment pointing at the temporary home.
    if (chdir(home.Host().c_str()) != 0) _exit(120);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
    }
    const std::string homeVar = "HOME=" + home.Host();
    char* const argv[] = {const_cast<char*>(ZENTU_BINARY), nullptr};
    char* const envp[] = {const_cast<char*>(homeVar.c_str()), const_cast<char*>("ZENTU_HEADLESS=1"),
                          const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    execve(ZENTU_BINARY, argv, envp);
    _exit(121);
}

bool WaitFor(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (wintest::Exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The exit status, or -1 when the child did not end in time (it is killed).
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(ClientBinary, RunsHeadlessAndClosesWithExitCodeZeroOnSigterm) {
    wintest::TempFolder home;
    const pid_t pid = StartClient(home);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor(home.Host(".local/share/Orvo Software/Zentu/Log Files"), std::chrono::seconds(30)));
    EXPECT_TRUE(wintest::Exists(home.Host("Documents/Orvo Creations/Pictures")));
    // Still running: the loop waits for the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(30)), 0);

    // The run left its log file in the log folder and its settings file.
    const std::string product = home.Host(".local/share/Orvo Software/Zentu");
    EXPECT_TRUE(wintest::Exists(product + "/zat.xml"));
    bool logFound = false;
    for (const auto& entry : std::filesystem::directory_iterator(product + "/Log Files")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("log_zentu_", 0) == 0 && entry.path().extension() == ".log") logFound = true;
    }
    EXPECT_TRUE(logFound);
}

TEST(ClientBinary, SigintClosesItToo) {
    wintest::TempFolder home;
    const pid_t pid = StartClient(home);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor(home.Host(".local/share/Orvo Software/Zentu/Log Files"), std::chrono::seconds(30)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGINT);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(30)), 0);
}

}  // namespace
