// Number texts of NameValue values, written and read the same way whatever
// locale the process has set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace namevalue_number_text {

// Decimal texts of integers.
std::u16string FormatSigned(std::int64_t value);
std::u16string FormatUnsigned(std::uint64_t value);

// General notation with at most 6 significant digits, as printf's "%g" writes
// it in the C locale: 0.5, 100000, 1e+06, 1.23457e-05, -0, inf, nan.
std::u16string FormatGeneral(double value);

// Formatted extraction of one number from the start of a text, as a standard
// input stream reads it in the C locale: leading white space is skipped, a
// sign is allowed, reading stops at the first character that does not fit.
// - Nothing readable gives 0.
// - An integer beyond the range of its type gives the nearest limit (the
//   maximum, or the minimum of a signed type).
// - A minus sign before an unsigned number negates it modulo 2^n ("-1" gives
//   the type's maximum), as the standard stream does.
// - A floating number beyond the range gives the largest finite value of the
//   sign; a field that is not a complete number ("1e", "-") gives 0.
std::int32_t ReadInt32(std::u16string_view text);
std::uint32_t ReadUInt32(std::u16string_view text);
std::int64_t ReadInt64(std::u16string_view text);
std::uint64_t ReadUInt64(std::u16string_view text);
float ReadFloat(std::u16string_view text);
double ReadDouble(std::u16string_view text);

// The leading decimal integer of a text as the C library's wcstol with base 10
// reads it on a system whose long has 32 bits: leading white space and a sign
// allowed, reading stops at the first non-digit, no digits gives 0, a value
// beyond the 32-bit range gives the nearest limit.
std::int32_t ReadLeadingLong(std::u16string_view text);

}  // namespace namevalue_number_text
