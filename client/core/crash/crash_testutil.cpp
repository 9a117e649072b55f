#include "client/core/crash/crash_testutil.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

int RunInCrashChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

CrashTempFolder::CrashTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zat_crash_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

CrashTempFolder::~CrashTempFolder() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
}

std::vector<std::string> CrashTempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string ReadCrashTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool CrashTestFileExists(const std::string& path) { return std::filesystem::exists(path); }

std::u16string CrashTestWindowsPath(const std::string& hostPath) {
    std::u16string out;
    for (char c : hostPath)
        out.push_back(c == '/' ? u'\\' : static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}
