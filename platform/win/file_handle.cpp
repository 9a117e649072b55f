#include "platform/win/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/win/host_path.h"
#include "platform/win/last_error.h"
#include "platform/win/utf.h"

namespace win {
namespace {

struct FileObject {
    int fd = -1;
};

// The file handles that are open, so that a stale or foreign handle is refused.
std::mutex& FilesLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_set<HANDLE>& OpenFiles() {
    static std::unordered_set<HANDLE> files;
    return files;
}

int FileDescriptor(HANDLE handle) {
    std::lock_guard<std::mutex> guard(FilesLock());
    if (OpenFiles().count(handle) == 0) return -1;
    return static_cast<FileObject*>(handle)->fd;
}

HANDLE OpenHostPath(const std::string& hostPath, std::uint32_t access, std::uint32_t creation) {
    int flags = O_CLOEXEC;
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    flags |= (read && write) ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    switch (creation) {
        case CREATE_NEW:
            flags |= O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            flags |= O_CREAT | O_TRUNC;
            break;
        case OPEN_EXISTING:
            break;
        case OPEN_ALWAYS:
            flags |= O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            if (!write) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return INVALID_HANDLE_VALUE;
            }
            flags |= O_TRUNC;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
    }
    struct stat before {};
    const bool existed = ::stat(hostPath.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = ::open(hostPath.c_str(), flags, 0666);
    if (fd < 0) {
        const int err = errno;
        SetLastError(err == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(err));
        return INVALID_HANDLE_VALUE;
    }
    auto* file = new FileObject{fd};
    {
        std::lock_guard<std::mutex> guard(FilesLock());
        OpenFiles().insert(file);
    }
    const bool reportsExisting = existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS);
    SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return file;
}

}  // namespace

HANDLE CreateFileW(const char16_t* path, std::uint32_t access, std::uint32_t, void*, std::uint32_t creation,
                   std::uint32_t, HANDLE) {
    if (path == nullptr || *path == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return OpenHostPath(HostPath(path), access, creation);
}

HANDLE CreateFileA(const char* path, std::uint32_t access, std::uint32_t share, void* security,
                   std::uint32_t creation, std::uint32_t flags, HANDLE templateFile) {
    if (path == nullptr) return CreateFileW(nullptr, access, share, security, creation, flags, templateFile);
    const std::u16string wide = utf::FromUtf8(path);
    return CreateFileW(wide.c_str(), access, share, security, creation, flags, templateFile);
}

bool ReadFile(HANDLE file, void* buffer, std::uint32_t size, std::uint32_t* bytesRead, void*) {
    if (bytesRead != nullptr) *bytesRead = 0;
    const int fd = FileDescriptor(file);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    std::uint32_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastError(ErrorFromErrno(errno));
            if (bytesRead != nullptr) *bytesRead = done;
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    if (bytesRead != nullptr) *bytesRead = done;
    return true;
}

bool WriteFile(HANDLE file, const void* data, std::uint32_t size, std::uint32_t* bytesWritten, void*) {
    if (bytesWritten != nullptr) *bytesWritten = 0;
    const int fd = FileDescriptor(file);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    std::uint32_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, static_cast<const char*>(data) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetLastError(n < 0 ? ErrorFromErrno(errno) : ERROR_WRITE_FAULT);
            if (bytesWritten != nullptr) *bytesWritten = done;
            return false;
        }
        done += static_cast<std::uint32_t>(n);
    }
    if (bytesWritten != nullptr) *bytesWritten = done;
    return true;
}

bool FlushFileBuffers(HANDLE file) {
    const int fd = FileDescriptor(file);
    if (fd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (::fdatasync(fd) != 0 && errno != EINVAL) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool IsFileHandle(HANDLE handle) { return FileDescriptor(handle) >= 0; }

bool CloseFileHandle(HANDLE handle) {
    FileObject* file = nullptr;
    {
        std::lock_guard<std::mutex> guard(FilesLock());
        if (OpenFiles().erase(handle) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        file = static_cast<FileObject*>(handle);
    }
    const bool closed = ::close(file->fd) == 0;
    delete file;
    return closed;
}

}  // namespace win
