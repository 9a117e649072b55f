#include "client/core/log/log_file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

LogFileStream::~LogFileStream() { (void)Close(); }

bool LogFileStream::OpenForAppend(const std::string& hostPath) {
    if (IsOpen() || hostPath.empty()) return false;
    int fd;
    do {
        fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // Advisory only: a file system without locks still gets its log.
    (void)flock(fd, LOCK_SH | LOCK_NB);
    m_fd = fd;
    return true;
}

bool LogFileStream::Write(std::string_view bytes) {
    if (!IsOpen()) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(m_fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool LogFileStream::Close() {
    if (!IsOpen()) return true;
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is released even when close reports an error; retrying
    // could close a descriptor another thread has just been given.
    return close(fd) == 0;
}

std::int64_t LogFileStream::Position() const {
    if (!IsOpen()) return -1;
    return static_cast<std::int64_t>(lseek(m_fd, 0, SEEK_END));
}

bool IsLogFileInUse(const std::string& hostPath) {
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool inUse = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);  // also drops the lock when it was taken
    return inUse;
}
