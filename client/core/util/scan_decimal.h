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
