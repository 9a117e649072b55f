#include "platform/win/shell_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"

namespace win {
namespace {

std::string FoldersHome() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return {};
}

bool FoldersMakeChain(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The value of one line of user-dirs.dirs ("$HOME/Documents" or "/abs/path"),
// without its quotes and escapes; empty when the line is not of that form.
std::string FoldersUserDirValue(const std::string& raw, const std::string& home) {
    std::size_t i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    if (i >= raw.size() || raw[i] != '"') return {};
    std::string value;
    for (++i; i < raw.size() && raw[i] != '"'; ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        value += raw[i];
    }
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
        value = home + value.substr(5);
    }
    if (value.empty() || value[0] != '/') return {};
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
}

std::string FoldersDocuments(const std::string& home) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string config =
        (configHome != nullptr && configHome[0] == '/') ? std::string(configHome) : home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line, found;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line)) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (line.compare(i, key.size(), key) != 0) continue;
        const std::string value = FoldersUserDirValue(line.substr(i + key.size()), home);
        if (!value.empty()) found = value;  // the last assignment counts, as in the shell
    }
    return found.empty() ? home + "/Documents" : found;
}

std::uint32_t FoldersCopyOut(const std::u16string& text, char16_t* buffer, std::uint32_t size) {
    if (buffer == nullptr || text.size() + 1 > size) return static_cast<std::uint32_t>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return static_cast<std::uint32_t>(text.size());
}

}  // namespace

bool SHGetFolderPathW(int folderId, std::u16string& path) {
    const std::string home = FoldersHome();
    std::string host;
    if (folderId == CSIDL_LOCAL_APPDATA || folderId == CSIDL_APPDATA) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        if (dataHome != nullptr && dataHome[0] == '/') {
            host = dataHome;
        } else if (!home.empty()) {
            host = home + "/.local/share";
        }
        while (host.size() > 1 && host.back() == '/') host.pop_back();
        if (host.empty() || !FoldersMakeChain(host)) return false;
    } else if (folderId == CSIDL_PERSONAL) {
        if (home.empty()) return false;
        host = FoldersDocuments(home);
    } else {
        return false;
    }
    path = WindowsPath(host);
    return true;
}

std::uint32_t GetCurrentDirectoryW(std::uint32_t bufferLength, char16_t* buffer) {
    std::string cwd(4096, '\0');
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        SetLastError(ErrorFromErrno(errno));
        return 0;
    }
    cwd.resize(std::char_traits<char>::length(cwd.c_str()));
    return FoldersCopyOut(WindowsPath(cwd), buffer, bufferLength);
}

std::uint32_t GetCurrentDirectoryA(std::uint32_t bufferLength, char* buffer) {
    std::string cwd(4096, '\0');
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        SetLastError(ErrorFromErrno(errno));
        return 0;
    }
    cwd.resize(std::char_traits<char>::length(cwd.c_str()));
    std::replace(cwd.begin(), cwd.end(), '/', '\\');
    if (buffer == nullptr || cwd.size() + 1 > bufferLength) return static_cast<std::uint32_t>(cwd.size() + 1);
    std::copy(cwd.begin(), cwd.end(), buffer);
    buffer[cwd.size()] = '\0';
    return static_cast<std::uint32_t>(cwd.size());
}

bool SetCurrentDirectoryW(const char16_t* path) {
    const std::string host = HostPath(path == nullptr ? std::u16string_view() : std::u16string_view(path));
    if (host.empty() || ::chdir(host.c_str()) != 0) {
        SetLastError(host.empty() ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    return true;
}

std::uint32_t GetSystemDirectoryW(char16_t* buffer, std::uint32_t size) {
    return FoldersCopyOut(u"\\usr\\lib", buffer, size);
}

std::uint32_t GetModuleFileNameW(void* module, char16_t* buffer, std::uint32_t size) {
    if (module != nullptr || buffer == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string exe(4096, '\0');
    const ssize_t len = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (len <= 0 || static_cast<std::size_t>(len) >= exe.size()) {
        SetLastError(len < 0 ? ErrorFromErrno(errno) : ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    exe.resize(static_cast<std::size_t>(len));
    const std::u16string text = WindowsPath(exe);
    if (text.size() < size) {
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = u'\0';
        return static_cast<std::uint32_t>(text.size());
    }
    std::copy_n(text.begin(), size - 1, buffer);
    buffer[size - 1] = u'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

}  // namespace win
