#pragma once
// The number of processors (GetSystemInfo's dwNumberOfProcessors), with a
// seam that tests set.
#include <cstdint>

namespace win {

struct SYSTEM_INFO {
    std::uint32_t dwPageSize = 4096;
    std::uint32_t dwNumberOfProcessors = 1;
};

// The processors this process may run on (at least 1), or the test's count.
void GetSystemInfo(SYSTEM_INFO* info);

// Test seam: a count that GetSystemInfo reports from now on; 0 restores the real one.
void SetProcessorCountOverride(std::uint32_t count);

}  // namespace win
