#include "platform/win/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"
#include "platform/win/utf.h"

namespace win {
namespace {

bool FailWithErrno(int err) {
    SetLastError(ErrorFromErrno(err));
    return false;
}

std::u16string FsWideOf(const char* path) { return utf::FromUtf8(path == nullptr ? "" : path); }

std::u16string_view FsViewOf(const char16_t* path) {
    return path == nullptr ? std::u16string_view() : std::u16string_view(path);
}

// Attributes for an entry whose own (not followed) status is `own`; `followedIsDir`
// tells whether a link leads to a folder.
std::uint32_t FsAttributesOf(const struct stat& own, bool followedIsDir) {
    std::uint32_t attributes = 0;
    if (S_ISLNK(own.st_mode)) {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        if (followedIsDir) attributes |= FILE_ATTRIBUTE_DIRECTORY;
        return attributes;
    }
    if (S_ISDIR(own.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((own.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

std::uint32_t FsAttributesOfHostPath(const std::string& host) {
    struct stat own {};
    if (host.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (::lstat(host.c_str(), &own) != 0) {
        FailWithErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat followed {};
    const bool followedIsDir =
        S_ISLNK(own.st_mode) && ::stat(host.c_str(), &followed) == 0 && S_ISDIR(followed.st_mode);
    return FsAttributesOf(own, followedIsDir);
}

// 100-nanosecond intervals since 1601 (times before 1601 give 0).
FILETIME FsFileTimeOf(const struct timespec& time) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    const std::int64_t seconds = static_cast<std::int64_t>(time.tv_sec) + kSecondsFrom1601To1970;
    const std::uint64_t ticks = seconds < 0 ? 0
                                            : static_cast<std::uint64_t>(seconds) * 10000000u +
                                                  static_cast<std::uint64_t>(time.tv_nsec / 100);
    FILETIME out;
    out.dwLowDateTime = static_cast<std::uint32_t>(ticks);
    out.dwHighDateTime = static_cast<std::uint32_t>(ticks >> 32);
    return out;
}

// Wildcard match of UTF-16 names: "*" any run, "?" one unit, ASCII case folded.
char16_t FsFoldUnit(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool FsMatchWildcard(std::u16string_view pattern, std::u16string_view name) {
    if (pattern == u"*.*") return true;
    std::size_t p = 0, n = 0;
    std::size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || FsFoldUnit(pattern[p]) == FsFoldUnit(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

bool FsNameLess(const std::u16string& a, const std::u16string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t fa = FsFoldUnit(a[i]), fb = FsFoldUnit(b[i]);
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

struct FsFoundEntry {
    std::u16string name;
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
};

struct FsSearch {
    std::vector<FsFoundEntry> entries;
    std::size_t next = 0;
    std::uint32_t endError = ERROR_NO_MORE_FILES;  // what the search reports after its last entry
};

void FsFill(const FsFoundEntry& entry, WIN32_FIND_DATAW* data) {
    if (data == nullptr) return;
    data->dwFileAttributes = entry.attributes;
    data->nFileSizeHigh = static_cast<std::uint32_t>(entry.size >> 32);
    data->nFileSizeLow = static_cast<std::uint32_t>(entry.size);
    const std::size_t n = std::min<std::size_t>(entry.name.size(), MAX_PATH - 1);
    std::copy_n(entry.name.data(), n, data->cFileName);
    data->cFileName[n] = u'\0';
}

// Copies a regular file to a temporary file beside `to`, then renames it into place.
bool FsCopyFileAcross(const std::string& from, const struct stat& fromStat, const std::string& to,
                      bool replace) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailWithErrno(errno);
    std::string temp = to + ".moveXXXXXX";
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return FailWithErrno(err);
    }
    int err = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (got == 0) break;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += put;
        }
        if (err != 0) break;
    }
    if (err == 0 && ::fchmod(out, fromStat.st_mode & 07777) != 0) err = errno;
    if (::close(out) != 0 && err == 0) err = errno;
    ::close(in);
    if (err == 0) {
        const int renamed = replace
                                ? ::rename(temp.c_str(), to.c_str())
                                : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (renamed != 0) err = errno;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return FailWithErrno(err);
    }
    return true;
}

bool FsCopyLinkAcross(const std::string& from, const std::string& to, bool replace) {
    std::string target(4096, '\0');
    const ssize_t len = ::readlink(from.c_str(), target.data(), target.size());
    if (len < 0 || static_cast<std::size_t>(len) >= target.size())
        return FailWithErrno(len < 0 ? errno : ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(len));
    if (replace) {
        struct stat existing {};
        if (::lstat(to.c_str(), &existing) == 0) {
            if (S_ISDIR(existing.st_mode)) return FailWithErrno(EISDIR);
            if (::unlink(to.c_str()) != 0) return FailWithErrno(errno);
        }
    }
    if (::symlink(target.c_str(), to.c_str()) != 0) return FailWithErrno(errno);
    return true;
}

// Rename without replacing; file systems without that call fall back to a check first.
int FsRenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::uint32_t GetFileAttributesW(const char16_t* path) {
    return FsAttributesOfHostPath(HostPath(FsViewOf(path)));
}

std::uint32_t GetFileAttributesA(const char* path) { return GetFileAttributesW(FsWideOf(path).c_str()); }

bool GetFileAttributesExW(const char16_t* path, GET_FILEEX_INFO_LEVELS level,
                          WIN32_FILE_ATTRIBUTE_DATA* data) {
    if (level != GetFileExInfoStandard || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::string host = HostPath(FsViewOf(path));
    const std::uint32_t attributes = FsAttributesOfHostPath(host);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    struct stat own {};
    if (::lstat(host.c_str(), &own) != 0) return FailWithErrno(errno);
    data->dwFileAttributes = attributes;
    data->ftCreationTime = FsFileTimeOf(own.st_ctim);
    data->ftLastAccessTime = FsFileTimeOf(own.st_atim);
    data->ftLastWriteTime = FsFileTimeOf(own.st_mtim);
    const std::uint64_t size = S_ISREG(own.st_mode) ? static_cast<std::uint64_t>(own.st_size) : 0;
    data->nFileSizeHigh = static_cast<std::uint32_t>(size >> 32);
    data->nFileSizeLow = static_cast<std::uint32_t>(size);
    return true;
}

bool GetFileAttributesExA(const char* path, GET_FILEEX_INFO_LEVELS level, WIN32_FILE_ATTRIBUTE_DATA* data) {
    return GetFileAttributesExW(FsWideOf(path).c_str(), level, data);
}

bool CreateDirectoryW(const char16_t* path) {
    const std::string host = HostPath(FsViewOf(path));
    if (host.empty()) return FailWithErrno(ENOENT);
    if (::mkdir(host.c_str(), 0777) != 0) {
        if (errno != ENOENT) return FailWithErrno(errno);
        SetLastError(ERROR_PATH_NOT_FOUND);  // the parent is missing
        return false;
    }
    return true;
}

bool CreateDirectoryA(const char* path) { return CreateDirectoryW(FsWideOf(path).c_str()); }

bool RemoveDirectoryW(const char16_t* path) {
    std::string host = HostPath(FsViewOf(path));
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    struct stat own {};
    if (host.empty() || ::lstat(host.c_str(), &own) != 0) return FailWithErrno(host.empty() ? ENOENT : errno);
    if (S_ISLNK(own.st_mode)) {
        struct stat followed {};
        if (::stat(host.c_str(), &followed) != 0 || !S_ISDIR(followed.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return false;
        }
        if (::unlink(host.c_str()) != 0) return FailWithErrno(errno);
        return true;
    }
    if (!S_ISDIR(own.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }
    if (::rmdir(host.c_str()) != 0) return FailWithErrno(errno == EEXIST ? ENOTEMPTY : errno);
    return true;
}

bool DeleteFileW(const char16_t* path) {
    const std::string host = HostPath(FsViewOf(path));
    struct stat own {};
    if (host.empty() || ::lstat(host.c_str(), &own) != 0) return FailWithErrno(host.empty() ? ENOENT : errno);
    if (S_ISDIR(own.st_mode)) return FailWithErrno(EACCES);
    if (::unlink(host.c_str()) != 0) return FailWithErrno(errno);
    return true;
}

bool MoveFileExW(const char16_t* from, const char16_t* to, std::uint32_t flags) {
    const std::string source = HostPath(FsViewOf(from));
    std::string target = HostPath(FsViewOf(to));
    struct stat sourceStat {};
    if (source.empty() || ::lstat(source.c_str(), &sourceStat) != 0)
        return FailWithErrno(source.empty() ? ENOENT : errno);
    if (target.empty()) return FailWithErrno(ENOENT);

    // A target that is the source under another case is a rename of the case:
    // use the name as written.
    struct stat targetStat {};
    if (::lstat(target.c_str(), &targetStat) == 0 && targetStat.st_dev == sourceStat.st_dev &&
        targetStat.st_ino == sourceStat.st_ino) {
        const std::string written = HostPathText(FsViewOf(to));
        const std::size_t slash = written.find_last_of('/');
        const std::size_t targetSlash = target.find_last_of('/');
        target = (targetSlash == std::string::npos ? std::string() : target.substr(0, targetSlash + 1)) +
                 (slash == std::string::npos ? written : written.substr(slash + 1));
        if (target == source) return true;
        if (::rename(source.c_str(), target.c_str()) != 0) return FailWithErrno(errno);
        return true;
    }

    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (replace && S_ISDIR(sourceStat.st_mode) && ::lstat(target.c_str(), &targetStat) == 0) {
        return FailWithErrno(EACCES);  // a folder never replaces an existing entry
    }
    const int err = replace ? (::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno)
                            : FsRenameNoReplace(source, target);
    if (err == 0) return true;
    if (err != EXDEV || (flags & MOVEFILE_COPY_ALLOWED) == 0 || S_ISDIR(sourceStat.st_mode)) {
        return FailWithErrno(err);
    }
    const bool copied = S_ISLNK(sourceStat.st_mode)   ? FsCopyLinkAcross(source, target, replace)
                        : S_ISREG(sourceStat.st_mode) ? FsCopyFileAcross(source, sourceStat, target, replace)
                                                      : FailWithErrno(EXDEV);
    if (!copied) return false;
    // As on Windows, a source that cannot be deleted after the copy leaves the move successful.
    ::unlink(source.c_str());
    return true;
}

HANDLE FindFirstFileW(const char16_t* pattern, WIN32_FIND_DATAW* data) {
    const std::u16string_view text = FsViewOf(pattern);
    const std::size_t sep = text.find_last_of(u"\\/");
    std::u16string folder;
    std::u16string_view namePattern = text;
    if (sep != std::u16string_view::npos) {
        folder = std::u16string(text.substr(0, sep == 0 ? 1 : sep));
        namePattern = text.substr(sep + 1);
    } else if (text.size() >= 2 && text[1] == u':') {
        folder = std::u16string(text.substr(0, 2));
        namePattern = text.substr(2);
    }
    if (namePattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string host = folder.empty() ? std::string(".") : HostPath(folder);
    const int dirFd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int err = errno;
        SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(err));
        return INVALID_HANDLE_VALUE;
    }
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        const int err = errno;
        ::close(dirFd);
        FailWithErrno(err);
        return INVALID_HANDLE_VALUE;
    }
    auto* search = new FsSearch;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) search->endError = ErrorFromErrno(errno);
            break;
        }
        const std::string_view rawName(entry->d_name);
        if (rawName == "." || rawName == "..") continue;
        std::u16string name = utf::FromUtf8(rawName);
        if (!FsMatchWildcard(namePattern, name)) continue;
        struct stat own {};
        if (::fstatat(dirFd, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        struct stat followed {};
        const bool followedIsDir = S_ISLNK(own.st_mode) &&
                                   ::fstatat(dirFd, entry->d_name, &followed, 0) == 0 &&
                                   S_ISDIR(followed.st_mode);
        FsFoundEntry found;
        found.name = std::move(name);
        found.attributes = FsAttributesOf(own, followedIsDir);
        found.size = S_ISREG(own.st_mode) ? static_cast<std::uint64_t>(own.st_size) : 0;
        search->entries.push_back(std::move(found));
    }
    ::closedir(dir);
    if (search->entries.empty()) {
        SetLastError(search->endError == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : search->endError);
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    std::sort(search->entries.begin(), search->entries.end(),
              [](const FsFoundEntry& a, const FsFoundEntry& b) { return FsNameLess(a.name, b.name); });
    FsFill(search->entries[0], data);
    search->next = 1;
    SetLastError(ERROR_SUCCESS);
    return search;
}

bool FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    auto* search = static_cast<FsSearch*>(handle);
    if (search->next >= search->entries.size()) {
        SetLastError(search->endError);
        return false;
    }
    FsFill(search->entries[search->next++], data);
    return true;
}

bool FindClose(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    delete static_cast<FsSearch*>(handle);
    return true;
}

bool GetDiskFreeSpaceExW(const char16_t* folder, std::uint64_t* freeBytesAvailableToCaller,
                         std::uint64_t* totalBytes, std::uint64_t* totalFreeBytes) {
    const std::string host = folder == nullptr ? std::string(".") : HostPath(folder);
    struct statvfs info {};
    if (host.empty() || ::statvfs(host.c_str(), &info) != 0)
        return FailWithErrno(host.empty() ? ENOENT : errno);
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    if (freeBytesAvailableToCaller != nullptr)
        *freeBytesAvailableToCaller = std::uint64_t(info.f_bavail) * unit;
    if (totalBytes != nullptr) *totalBytes = std::uint64_t(info.f_blocks) * unit;
    if (totalFreeBytes != nullptr) *totalFreeBytes = std::uint64_t(info.f_bfree) * unit;
    return true;
}

int _waccess_s(const char16_t* path, int mode) {
    const std::string host = HostPath(FsViewOf(path));
    struct stat info {};
    if (host.empty() || ::stat(host.c_str(), &info) != 0) return host.empty() ? ENOENT : errno;
    if ((mode & 2) != 0 && !S_ISDIR(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    int wanted = 0;
    if ((mode & 2) != 0) wanted |= W_OK;
    if ((mode & 4) != 0) wanted |= R_OK;
    if (wanted == 0) return 0;
    return ::access(host.c_str(), wanted) == 0 ? 0 : errno;
}

}  // namespace win
