#include "client/core/util/folder_helpers.h"

#include <cstdint>
#include <list>

#include "client/core/util/file_listing.h"
#include "platform/win/file_system.h"

namespace folder_helpers_detail {

std::uint32_t AttributesOf(const std::u16string& path) { return win::GetFileAttributesW(path.c_str()); }
std::uint32_t AttributesOf(const std::string& path) { return win::GetFileAttributesA(path.c_str()); }
bool MakeFolder(const std::u16string& path) { return win::CreateDirectoryW(path.c_str()); }
bool MakeFolder(const std::string& path) { return win::CreateDirectoryA(path.c_str()); }

template <typename Char>
bool CreateChain(const std::basic_string<Char>& path, bool pathIsFile) {
    using String = std::basic_string<Char>;
    const Char sep = Char('\\');
    String copy = path;
    for (Char& c : copy) {
        if (c == Char('/')) c = sep;
    }
    if (pathIsFile) {
        const std::size_t last = copy.rfind(sep);
        copy.erase(last == String::npos ? 0 : last);
    }
    const bool hadSomething = !path.empty();
    while (!copy.empty() && copy.back() == sep) copy.pop_back();
    // Nothing left: the root, or the working folder of a bare file name, which exist.
    if (copy.empty()) return hadSomething;

    std::size_t begin = 0;
    const std::size_t colon = copy.find(Char(':'));
    if (colon != String::npos) {
        begin = colon + 1;
    } else if (copy.size() >= 2 && copy[0] == sep && copy[1] == sep) {
        const std::size_t server = copy.find(sep, 2);
        const std::size_t share = server == String::npos ? String::npos : copy.find(sep, server + 1);
        begin = share == String::npos ? copy.size() : share;
    }

    bool result = true;
    const auto ensure = [&](const String& prefix) {
        const std::uint32_t attributes = AttributesOf(prefix);
        if (attributes == win::INVALID_FILE_ATTRIBUTES) {
            if (!MakeFolder(prefix)) result = false;
            return true;
        }
        return (attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    for (std::size_t i = begin + 1; i < copy.size(); ++i) {
        if (copy[i] == sep && !ensure(copy.substr(0, i))) return false;
    }
    if (!ensure(copy)) return false;
    return result;
}

}  // namespace folder_helpers_detail

std::u16string DirectoryOf(const std::u16string& path) {
    const std::size_t sep = path.find_last_of(u"\\/");
    return sep == std::u16string::npos ? path : path.substr(0, sep + 1);
}

bool CreateDirectories(const std::u16string& path, bool pathIsFile) {
    return folder_helpers_detail::CreateChain(path, pathIsFile);
}

bool CreateDirectories(const std::string& path, bool pathIsFile) {
    return folder_helpers_detail::CreateChain(path, pathIsFile);
}

bool DeleteFolder(const std::u16string& path, bool recurse, bool deleteFiles) {
    const std::uint32_t own = win::GetFileAttributesW(path.c_str());
    if (own != win::INVALID_FILE_ATTRIBUTES && (own & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return deleteFiles && win::RemoveDirectoryW(path.c_str());
    }
    win::WIN32_FIND_DATAW data;
    const std::u16string search = path + u"\\*";
    win::HANDLE find = win::FindFirstFileW(search.c_str(), &data);
    if (find != win::INVALID_HANDLE_VALUE) {
        do {
            const std::u16string name(data.cFileName);
            const std::u16string full = path + u"\\" + name;
            const bool isLink = (data.dwFileAttributes & win::FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            const bool isFolder = !isLink && (data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder) {
                if (recurse && name != u"." && name != u"..") DeleteFolder(full, recurse, deleteFiles);
            } else if (deleteFiles) {
                win::DeleteFileW(full.c_str());
            }
        } while (win::FindNextFileW(find, &data));
        win::FindClose(find);
    }
    return win::RemoveDirectoryW(path.c_str());
}

void MoveFolderContents(const std::u16string& source, const std::u16string& target, bool recurse,
                        const char16_t* pattern) {
    std::list<std::u16string> files;
    ListFiles(files, source.c_str(), nullptr, recurse, pattern, false);
    for (const std::u16string& file : files) {
        const std::u16string moved = target + file.substr(source.size());
        CreateDirectories(moved, true);
        win::MoveFileExW(file.c_str(), moved.c_str(),
                         win::MOVEFILE_REPLACE_EXISTING | win::MOVEFILE_COPY_ALLOWED);
    }
}
