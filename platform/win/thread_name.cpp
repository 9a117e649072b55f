#include "platform/win/thread_name.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win/time.h"

namespace win {
namespace win_thread_name_detail {

// The kernel keeps 15 bytes and a terminator.
constexpr std::size_t kMaxNameBytes = 15;

// Length of the longest prefix of at most kMaxNameBytes bytes that does not
// end inside a UTF-8 sequence.
std::size_t CutLength(const char* name) {
    std::size_t length = std::strlen(name);
    if (length <= kMaxNameBytes) return length;
    length = kMaxNameBytes;
    // Step back over continuation bytes to the start of the cut character.
    std::size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) --start;
    return start;
}

}  // namespace win_thread_name_detail

bool RaiseThreadNameException(const THREADNAME_INFO& info) {
    using namespace win_thread_name_detail;
    if (info.dwType != 0x1000 || info.szName == nullptr) return false;
    char name[kMaxNameBytes + 1] = {};
    std::memcpy(name, info.szName, CutLength(info.szName));

    const std::uint32_t self = GetCurrentThreadId();
    if (info.dwThreadID == 0xFFFFFFFFu || info.dwThreadID == self) {
        return prctl(PR_SET_NAME, name, 0, 0, 0) == 0;
    }
    // Another thread of this process: its name is a file of the process's task list.
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%u/comm", info.dwThreadID);
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const std::size_t length = std::strlen(name);
    ssize_t written;
    do {
        written = write(fd, name, length);
    } while (written < 0 && errno == EINTR);
    close(fd);
    return written == static_cast<ssize_t>(length);
}

}  // namespace win
