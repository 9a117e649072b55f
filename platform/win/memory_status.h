#pragma once
// GlobalMemoryStatusEx over /proc/meminfo.
#include <cstdint>
#include <string>

#include "platform/win/types.h"

namespace win {

struct MEMORYSTATUSEX {
    DWORD dwLength = sizeof(MEMORYSTATUSEX);
    DWORD dwMemoryLoad = 0;  // percent of physical memory in use
    std::uint64_t ullTotalPhys = 0;
    std::uint64_t ullAvailPhys = 0;
    std::uint64_t ullTotalPageFile = 0;  // physical memory plus swap
    std::uint64_t ullAvailPageFile = 0;
    std::uint64_t ullTotalVirtual = 0;  // the address space of the process
    std::uint64_t ullAvailVirtual = 0;
    std::uint64_t ullAvailExtendedVirtual = 0;
};

// False when the status is null, its dwLength is wrong, or the system gives no
// total memory.
bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

// Test seam: reads another file in the format of /proc/meminfo ("MemTotal:
// 16318412 kB" lines). An empty path restores /proc/meminfo.
void SetMemInfoSource(const std::string& path);

}  // namespace win
