#include "platform/crash/proc_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/crash/safe_text.h"

namespace crashsys {

namespace {

constexpr std::uint64_t kUserAddressSpace = 0x800000000000ull;  // 47-bit user space

std::uint32_t ReadProcFile(const char* path, char* buffer, std::uint32_t capacity) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::uint32_t total = 0;
    while (total + 1 < capacity) {
        const ssize_t n = ::read(fd, buffer + total, capacity - 1 - total);
        if (n <= 0) break;
        total += static_cast<std::uint32_t>(n);
    }
    ::close(fd);
    buffer[total] = '\0';
    return total;
}

}  // namespace

bool FindProcKilobytes(const char* text, std::uint32_t length, const char* key, std::uint64_t& bytes) {
    const std::size_t keyLength = SafeLength(key);
    for (std::uint32_t i = 0; i + keyLength < length; ++i) {
        if (i != 0 && text[i - 1] != '\n') continue;
        bool match = true;
        for (std::size_t k = 0; k < keyLength; ++k) {
            if (text[i + k] != key[k]) {
                match = false;
                break;
            }
        }
        if (!match || text[i + keyLength] != ':') continue;
        std::uint32_t p = i + static_cast<std::uint32_t>(keyLength) + 1;
        while (p < length && (text[p] == ' ' || text[p] == '\t')) ++p;
        if (p >= length || text[p] < '0' || text[p] > '9') return false;
        std::uint64_t value = 0;
        while (p < length && text[p] >= '0' && text[p] <= '9') {
            if (value > (~0ull / 10) / 1024) return false;  // kB that would not fit as bytes
            value = value * 10 + static_cast<std::uint64_t>(text[p] - '0');
            ++p;
        }
        bytes = value * 1024;
        return true;
    }
    return false;
}

bool ReadMemoryFigures(MemoryFigures& out) {
    out = MemoryFigures{};
    char buffer[8192];
    bool any = false;

    std::uint32_t n = ReadProcFile("/proc/self/status", buffer, sizeof(buffer));
    if (n > 0) {
        any = true;
        FindProcKilobytes(buffer, n, "VmRSS", out.workingSet);
        FindProcKilobytes(buffer, n, "VmSize", out.pagefileUsage);
        FindProcKilobytes(buffer, n, "VmHWM", out.peakWorkingSet);
        FindProcKilobytes(buffer, n, "VmPeak", out.peakPagefileUsage);
    }

    n = ReadProcFile("/proc/meminfo", buffer, sizeof(buffer));
    if (n > 0) {
        any = true;
        std::uint64_t committed = 0;
        FindProcKilobytes(buffer, n, "MemTotal", out.totalPhysical);
        if (!FindProcKilobytes(buffer, n, "MemAvailable", out.availablePhysical)) {
            FindProcKilobytes(buffer, n, "MemFree", out.availablePhysical);
        }
        FindProcKilobytes(buffer, n, "CommitLimit", out.totalPageFile);
        FindProcKilobytes(buffer, n, "Committed_AS", committed);
        out.availablePageFile = out.totalPageFile > committed ? out.totalPageFile - committed : 0;
        if (out.totalPhysical > 0 && out.availablePhysical <= out.totalPhysical) {
            out.memoryLoad = static_cast<std::uint32_t>((out.totalPhysical - out.availablePhysical) * 100 /
                                                        out.totalPhysical);
        }
    }
    out.totalVirtual = kUserAddressSpace;
    out.availableVirtual = out.pagefileUsage < kUserAddressSpace ? kUserAddressSpace - out.pagefileUsage : 0;
    return any;
}

}  // namespace crashsys
