// The local wall-clock time, in the Windows record form.
#pragma once

#include <cstdint>

namespace win {

struct SYSTEMTIME {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;      // 1 to 12
    std::uint16_t wDayOfWeek = 0;  // 0 is Sunday
    std::uint16_t wDay = 0;        // 1 to 31
    std::uint16_t wHour = 0;       // 0 to 23
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// Fills the record with the current time in the machine's time zone.
void GetLocalTime(SYSTEMTIME* time);

}  // namespace win
