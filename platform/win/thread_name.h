// Announcing a thread's name to the debugger.
//
// On Windows a program names a thread by raising a special exception that an
// attached debugger reads; without a debugger the program catches it and goes
// on. Here the same record names the kernel thread itself (its "comm" name, as
// debuggers, ps and top show it), which the kernel limits to 15 bytes.
#pragma once

#include <cstdint>

namespace win {

// The exception code of the thread-naming announcement.
inline constexpr std::uint32_t MS_VC_EXCEPTION = 0x406D1388;

// The announcement's record.
struct THREADNAME_INFO {
    std::uint32_t dwType = 0x1000;  // must be 0x1000
    const char* szName = nullptr;   // narrow (UTF-8) name
    std::uint32_t dwThreadID = 0;   // kernel thread id; (uint32)-1 is the calling thread
    std::uint32_t dwFlags = 0;      // reserved, 0
};

// Names the thread of this process that the record designates. The name is
// cut to its first 15 bytes, never inside a UTF-8 character. A record of
// another type, a null name or a thread that is not one of this process's is
// ignored. Returns whether the thread was named.
bool RaiseThreadNameException(const THREADNAME_INFO& info);

}  // namespace win
