#pragma once
// Facts about the machine that the crash report names, gathered in advance
// (none of these calls is safe inside a signal handler), and the clock the
// crash path reads.
#include <cstddef>
#include <cstdint>

namespace crashsys {

// The machine's host name (at most capacity - 1 characters).
bool QueryHostName(char* buffer, std::size_t capacity);
// Logical processors online.
std::uint32_t QueryProcessorCount();
// The processor type number the report prints (8664 for x86-64).
std::uint32_t QueryProcessorType();

// The local zone's offset from UTC in seconds, now.
std::int64_t QueryUtcOffsetSeconds();

struct SafeDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// The current time shifted by `utcOffsetSeconds` (async-signal-safe).
SafeDateTime SafeNow(std::int64_t utcOffsetSeconds);
// Seconds since 1970 (async-signal-safe).
std::int64_t SafeUnixTime();
// Calendar fields of seconds since 1970 (no time zone).
SafeDateTime CivilFromUnix(std::int64_t seconds);

}  // namespace crashsys
