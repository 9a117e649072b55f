// The memory request (4003) answers the total physical memory in KB in the two
// 32-bit words it shares with the processor request (4002), low word first.
#pragma once

#include <cstdint>

#include "client/core/requests/requests_4000.h"

inline std::uint64_t CFGMemoryKB(const CFGCpuInfoRequest& request) {
    return static_cast<std::uint64_t>(request.m_clockMHz) << 32 | request.m_processorCount;
}

inline void SetCFGMemoryKB(CFGCpuInfoRequest& request, std::uint64_t kilobytes) {
    request.m_processorCount = static_cast<std::uint32_t>(kilobytes);
    request.m_clockMHz = static_cast<std::uint32_t>(kilobytes >> 32);
}
