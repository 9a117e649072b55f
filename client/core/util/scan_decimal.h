// Reading a decimal integer the way scanf's "%d" does, without its undefined
// behaviour on overflow.
#pragma once

#include <cstddef>
#include <cstdint>

// Skips white space (space, \t, \n, \v, \f, \r), takes an optional sign and
// then at least one decimal digit. On success stores the value, saturated to
// the range of int64, and the number of characters used, and returns true.
// Returns false for a null text or when no digit follows.
bool ScanDecimalInt(const char* text, std::int64_t& value, std::size_t& consumed);

// The C library's atoi without its undefined behaviour: white space, a sign,
// digits; no digit gives 0, a value beyond 32 bits the nearest limit.
std::int32_t DecimalToInt32(const char* text);
// An unsigned 32-bit count as "%u" writes it: 0 to 4294967295 read back
// exactly, larger values give 4294967295; a negative number gives what
// DecimalToInt32 gives, converted; no digit gives 0.
std::uint32_t DecimalToUInt32(const char* text);
