#include "client/core/util/system_queries.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "client/core/util/path_text.h"
#include "platform/win/file_system.h"
#include "platform/win/host_address.h"
#include "platform/win/last_error.h"
#include "platform/win/shell_file_operation.h"
#include "platform/win/shell_folders.h"

namespace system_queries_detail {

char16_t g_moduleBaseName[win::MAX_PATH];

constexpr std::uint64_t kBytesPerMebibyte = 1048576;
constexpr std::uint32_t kNoAddress = 0xFFFFFFFFu;

}  // namespace system_queries_detail

void ModuleBaseNameOf(const char16_t* programPath, char16_t* out) {
    out[0] = u'\0';
    if (programPath == nullptr) return;
    const std::u16string_view path(programPath);
    const std::size_t sep = path.rfind(u'\\');
    const std::size_t start = sep == std::u16string_view::npos ? 0 : sep + 1;
    const std::u16string_view file = path.substr(start);
    const std::size_t dot = file.rfind(u'.');
    std::size_t nameLength = 0;
    if (dot == std::u16string_view::npos) {
        // Programs on this system carry no extension: the whole file name.
        nameLength = file.size();
    } else if (file.substr(dot) == u".exe") {
        nameLength = dot;
    }
    const std::size_t len = std::min<std::size_t>(nameLength, win::MAX_PATH - 1);
    std::copy_n(file.data(), len, out);
    out[len] = u'\0';
}

const char16_t* ModuleBaseName() {
    char16_t* buffer = system_queries_detail::g_moduleBaseName;
    buffer[0] = u'\0';
    char16_t path[win::MAX_PATH] = {};
    const std::uint32_t len = win::GetModuleFileNameW(nullptr, path, win::MAX_PATH);
    // A path that did not fit would be cut into another name: leave the answer empty.
    if (len == 0 || len >= win::MAX_PATH) return buffer;
    ModuleBaseNameOf(path, buffer);
    return buffer;
}

std::u16string AbsolutePath(const std::u16string& relative) {
    char16_t buffer[win::MAX_PATH] = {};
    const std::uint32_t len = win::GetCurrentDirectoryW(win::MAX_PATH, buffer);
    const std::u16string folder =
        (len == 0 || len >= win::MAX_PATH) ? std::u16string() : std::u16string(buffer, len);
    return JoinPath(folder, relative, u'\\');
}

std::int32_t DeleteFilesToRecycleBin(const std::list<std::u16string>& paths) {
    if (paths.empty()) return 0;
    std::u16string list;
    bool skipped = false;
    for (const std::u16string& path : paths) {
        if (path.empty() || path.find(u'\0') != std::u16string::npos) {
            skipped = true;
            continue;
        }
        list += SlashesToBackslashes(path);
        list += u'\0';
    }
    if (list.empty()) return static_cast<std::int32_t>(win::ERROR_INVALID_PARAMETER);
    list += u'\0';
    win::SHFILEOPSTRUCTW operation;
    operation.hwnd = nullptr;  // headless: the shell asks nothing, so no owner window is needed
    operation.wFunc = win::FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = win::FOF_ALLOWUNDO | win::FOF_NOCONFIRMATION | win::FOF_WANTNUKEWARNING;
    const std::int32_t result = win::SHFileOperationW(&operation);
    return (result == 0 && skipped) ? static_cast<std::int32_t>(win::ERROR_INVALID_PARAMETER) : result;
}

std::uint64_t FreeDiskBytes() {
    std::uint64_t available = 0;
    if (!win::GetDiskFreeSpaceExW(nullptr, &available, nullptr, nullptr)) return 0;
    return available;
}

std::uint64_t FreeDiskMegabytes() { return FreeDiskBytes() / system_queries_detail::kBytesPerMebibyte; }

bool IsAccessDenied(const std::u16string& path) { return win::_waccess_s(path.c_str(), 6) == EACCES; }

std::uint32_t ResolveHostAddress(const char* host) {
    if (host == nullptr) return system_queries_detail::kNoAddress;
    if (host[0] == '0' || host[0] == '1' || host[0] == '2') return win::inet_addr(host);
    std::uint32_t address = system_queries_detail::kNoAddress;
    if (!win::LookupHostIPv4(host, &address)) return system_queries_detail::kNoAddress;
    return address;
}
