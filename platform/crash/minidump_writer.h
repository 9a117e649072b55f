#pragma once
// Writes a crash dump in the public minidump container format ("MDMP"
// header, stream directory, streams), in place of the debugging library's
// dump writer. Async-signal-safe: it only writes to the open file descriptor
// from caller-owned data and stack buffers.
//
// Streams written: system information (7); when registers are given, a thread
// list (3) with the faulting thread, its x86-64 context and up to 32 KiB of
// its stack above the stack pointer; when a record is given, the exception
// stream (6); then the caller's user streams in the order given.
#include <cstddef>
#include <cstdint>

#include "platform/crash/fault_context.h"

namespace crashsys {

inline constexpr std::uint32_t kMinidumpSignature = 0x504D444Du;  // "MDMP"
inline constexpr std::uint32_t kMinidumpVersion = 0xA793u;
inline constexpr std::uint32_t kThreadListStream = 3;
inline constexpr std::uint32_t kExceptionStream = 6;
inline constexpr std::uint32_t kSystemInfoStream = 7;
inline constexpr std::uint32_t kAmd64ContextSize = 1232;
inline constexpr std::size_t kMaxMinidumpStreams = 64;

struct MinidumpUserStream {
    std::uint32_t type = 0;
    const void* data = nullptr;
    std::uint32_t size = 0;
};

struct MinidumpInput {
    const FaultRecord* record = nullptr;        // no exception stream when null
    const FaultRegisters* registers = nullptr;  // no thread list when null
    std::uint32_t threadId = 0;
    // Highest address of the faulting thread's stack, 0 when unknown.
    std::uint64_t stackHigh = 0;
    const MinidumpUserStream* userStreams = nullptr;
    std::size_t userStreamCount = 0;
    std::uint32_t timeStamp = 0;  // seconds since 1970
    std::uint32_t processorCount = 0;
    std::uint64_t dumpType = 0;  // the header's flags word
};

// Writes the dump from the file's start. False when a write failed.
bool WriteMinidumpFile(int fd, const MinidumpInput& input);

}  // namespace crashsys
