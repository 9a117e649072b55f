#pragma once
// Memory figures of the process and the machine from /proc, in place of the
// process-memory and global-memory-status calls. Async-signal-safe (open,
// read, close into stack buffers).
#include <cstdint>

namespace crashsys {

struct MemoryFigures {
    // The process (bytes): resident set, virtual size, and their peaks.
    std::uint64_t workingSet = 0;
    std::uint64_t pagefileUsage = 0;
    std::uint64_t peakWorkingSet = 0;
    std::uint64_t peakPagefileUsage = 0;
    // The machine (bytes); memoryLoad in percent of physical memory in use.
    std::uint32_t memoryLoad = 0;
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalPageFile = 0;      // commit limit
    std::uint64_t availablePageFile = 0;  // commit limit less what is committed
    std::uint64_t totalVirtual = 0;       // the user address space
    std::uint64_t availableVirtual = 0;
};

// False when /proc could not be read (the figures then stay 0).
bool ReadMemoryFigures(MemoryFigures& out);

// The value in kB of "key:" in /proc-style text ("VmRSS:   123 kB"), as bytes;
// false when absent. Exposed for tests.
bool FindProcKilobytes(const char* text, std::uint32_t length, const char* key, std::uint64_t& bytes);

}  // namespace crashsys
