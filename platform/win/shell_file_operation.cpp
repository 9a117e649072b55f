#include "platform/win/shell_file_operation.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"

namespace win {
namespace {

std::string TrashDataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return dataHome;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/.local/share";
}

bool TrashIsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool TrashEnsureFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return TrashIsFolder(path);
    return false;
}

// The absolute form of a host path, without following its last part.
std::string TrashAbsolute(const std::string& host) {
    if (!host.empty() && host[0] == '/') return host;
    std::string cwd(4096, '\0');
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return host;
    cwd.resize(std::char_traits<char>::length(cwd.c_str()));
    return cwd + "/" + host;
}

// The Path= value of a .trashinfo file: the path with bytes outside the unreserved
// set and "/" percent-escaped (RFC 2396 style, as the freedesktop.org trash rules ask).
std::string TrashEscapePath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool TrashWriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Moves one entry into the trash. Returns 0, or the errno that stopped it;
// EXDEV when the entry lies on another file system than the trash.
int TrashMoveInto(const std::string& trash, const std::string& host) {
    const std::string files = trash + "/files";
    const std::string info = trash + "/info";
    if (!TrashEnsureFolder(files) || !TrashEnsureFolder(info)) return EACCES;
    struct stat entryStat {
    }, trashStat{};
    if (::lstat(host.c_str(), &entryStat) != 0) return errno;
    if (::stat(files.c_str(), &trashStat) != 0) return errno;
    if (entryStat.st_dev != trashStat.st_dev) return EXDEV;

    std::string absolute = TrashAbsolute(host);
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    std::string base = absolute.substr(absolute.find_last_of('/') + 1);
    if (base.empty() || base == "." || base == "..") return EINVAL;

    char date[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string infoText =
        "[Trash Info]\nPath=" + TrashEscapePath(absolute) + "\nDeletionDate=" + date + "\n";

    // Claim a free name by creating its info file exclusively, then move the entry.
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const std::string infoPath = info + "/" + name + ".trashinfo";
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        const bool written = TrashWriteAll(fd, infoText);
        ::close(fd);
        if (!written) {
            ::unlink(infoPath.c_str());
            return EIO;
        }
        const std::string target = files + "/" + name;
        if (::renameat2(AT_FDCWD, host.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
        const int err = errno;
        ::unlink(infoPath.c_str());
        if (err == EEXIST) continue;
        return err;
    }
    return EEXIST;
}

// Deletes an entry for good; folders are emptied first, links removed, never followed.
int TrashDeleteForGood(const std::string& host) {
    struct stat own {};
    if (::lstat(host.c_str(), &own) != 0) return errno;
    if (!S_ISDIR(own.st_mode)) return ::unlink(host.c_str()) == 0 ? 0 : errno;
    int firstError = 0;
    if (DIR* dir = ::opendir(host.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const int err = TrashDeleteForGood(host + "/" + name);
            if (firstError == 0) firstError = err;
        }
        ::closedir(dir);
    } else {
        firstError = errno;
    }
    if (::rmdir(host.c_str()) != 0 && firstError == 0) firstError = errno;
    return firstError;
}

}  // namespace

int SHFileOperationW(SHFILEOPSTRUCTW* operation) {
    if (operation == nullptr || operation->wFunc != FO_DELETE || operation->pFrom == nullptr) {
        return static_cast<int>(ERROR_INVALID_PARAMETER);
    }
    operation->fAnyOperationsAborted = false;
    const std::string dataHome = TrashDataHome();
    const std::string trash = dataHome.empty() ? std::string() : dataHome + "/Trash";
    const bool useTrash = (operation->fFlags & FOF_ALLOWUNDO) != 0 && !trash.empty() && TrashIsFolder(trash);

    int firstError = 0;
    for (const char16_t* path = operation->pFrom; *path != u'\0';) {
        const std::u16string_view one(path);
        path += one.size() + 1;
        std::string host = HostPath(one);
        while (host.size() > 1 && host.back() == '/') host.pop_back();
        int err = host.empty() ? ENOENT : EXDEV;
        if (!host.empty() && useTrash) err = TrashMoveInto(trash, host);
        if (err == EXDEV) err = TrashDeleteForGood(host);
        if (err != 0 && firstError == 0) firstError = static_cast<int>(ErrorFromErrno(err));
    }
    return firstError;
}

}  // namespace win
