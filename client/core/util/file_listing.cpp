#include "client/core/util/file_listing.h"

#include <vector>

#include "client/core/log/logger.h"
#include "platform/win/file_system.h"
#include "platform/win/last_error.h"
#include "platform/win/shell_folders.h"

namespace file_listing_detail {

constexpr std::size_t kMaxPathChars = 259;
constexpr std::size_t kMaxExtensionChars = 31;

}  // namespace file_listing_detail

void ListFiles(std::list<std::u16string>& out, const char16_t* folder, const char16_t* extension,
               bool recurse, const char16_t* pattern, bool sort) {
    if (folder != nullptr) {
        const std::u16string base(folder);
        const std::u16string search = base + u"\\" + (pattern != nullptr ? std::u16string(pattern) : u"*.*");
        win::WIN32_FIND_DATAW data;
        win::HANDLE find = win::INVALID_HANDLE_VALUE;
        if (search.size() <= file_listing_detail::kMaxPathChars) {
            find = win::FindFirstFileW(search.c_str(), &data);
        } else {
            Logger::Get()->Log(3, u"Folder path too long to list, skipped: %s", base.c_str());
        }
        if (find != win::INVALID_HANDLE_VALUE) {
            do {
                const std::u16string name(data.cFileName);
                const std::u16string full = base + u"\\" + name;
                if (full.size() > file_listing_detail::kMaxPathChars) {
                    Logger::Get()->Log(3, u"Path too long to list, skipped: %s", full.c_str());
                    continue;
                }
                const std::uint32_t attributes = win::GetFileAttributesW(full.c_str());
                const bool unreadable = attributes == win::INVALID_FILE_ATTRIBUTES;
                const bool isFolder = unreadable || (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
                const bool isLink = !unreadable && (attributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0;
                if (!isFolder) {
                    if (ExtensionMatches(full.c_str(), extension)) out.push_back(full);
                } else if (recurse && !isLink && name != u"." && name != u"..") {
                    ListFiles(out, full.c_str(), extension, recurse, nullptr, false);
                }
            } while (win::FindNextFileW(find, &data));
            win::FindClose(find);
        }
    }
    if (sort) out.sort();  // std::u16string compares its units as unsigned numbers
}

bool ExtensionMatches(const char16_t* path, const char16_t* extension) {
    if (extension == nullptr) return true;
    const std::u16string_view text(path == nullptr ? u"" : path);
    const std::size_t dot = text.rfind(u'.');
    const std::u16string_view own =
        dot == std::u16string_view::npos ? std::u16string_view() : text.substr(dot + 1);
    if (own.size() > file_listing_detail::kMaxExtensionChars) return false;
    return own == std::u16string_view(extension);
}

std::uint64_t FolderSize(const char16_t* folder) {
    if (folder == nullptr) return 0;
    const std::u16string base(folder);
    const std::u16string search = base + u"/*";
    win::WIN32_FIND_DATAW data;
    win::HANDLE find = win::FindFirstFileW(search.c_str(), &data);
    if (find == win::INVALID_HANDLE_VALUE) return 0;
    std::uint64_t total = 0;
    std::vector<std::u16string> subfolders;
    do {
        const bool isFolder = (data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (data.dwFileAttributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        const std::u16string name(data.cFileName);
        if (!isFolder) {
            total += (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        } else if (!isLink && name != u"." && name != u"..") {
            subfolders.push_back(base + u"/" + name);
        }
    } while (win::FindNextFileW(find, &data));
    const bool complete = win::GetLastError() == win::ERROR_NO_MORE_FILES;
    win::FindClose(find);
    if (!complete) return 0;
    for (const std::u16string& sub : subfolders) total += FolderSize(sub.c_str());
    return total;
}

std::uint64_t InstallFolderSizeMB(std::uint32_t which) {
    char16_t buffer[win::MAX_PATH] = {};
    const std::uint32_t len = win::GetCurrentDirectoryW(win::MAX_PATH, buffer);
    if (len == 0 || len >= win::MAX_PATH) return 0;
    std::u16string folder(buffer, len);
    const std::size_t sep = folder.rfind(u'\\');
    const std::size_t lastStart = sep == std::u16string::npos ? 0 : sep + 1;
    const std::u16string last = folder.substr(lastStart);
    if (last.find(u"client") == std::u16string::npos) {
        if (last.find(u"patcher") == std::u16string::npos && last.find(u"src") == std::u16string::npos)
            return 0;
        folder = folder.substr(0, lastStart) + u"client";
    }
    if (which == 1) folder += u"/res/brickmodels/usermade";
    return FolderSize(folder.c_str()) / 1048576;
}
