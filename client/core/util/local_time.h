// Local calendar time as text.
#pragma once

#include <cstdint>

// Formats `time` (seconds since 1970-01-01 UTC) as local time with the C
// library's wcsftime conversions into `buffer` (capacity in characters,
// terminator included). False when the buffer or format is null, the capacity
// is 0, the time is negative or after the end of the year 3000, or the result
// is empty or does not fit (the buffer then holds the empty text). Surrogate
// pairs of the format and the result are kept whole.
bool FormatLocalTime(std::int64_t time, char16_t* buffer, std::uint32_t capacity, const char16_t* format);
