#pragma once
// Conversions of outside numbers (script values, UI values) to integer
// types: truncation toward zero; NaN gives 0; a number beyond the type's
// range, infinities included, gives the nearest limit.
#include <cstdint>

std::int32_t SaturatingTruncateToInt32(double value);
std::uint32_t SaturatingTruncateToUInt32(double value);
std::int64_t SaturatingTruncateToInt64(double value);
std::uint64_t SaturatingTruncateToUInt64(double value);

// A number cut to an integer field of any width: truncated toward zero to 64
// bits (NaN 0, beyond the range the nearest limit), of which the field keeps
// its own width of low bits (static_cast to the field's type).
inline std::int64_t CutToInteger(double value) { return SaturatingTruncateToInt64(value); }

// The nearest float; beyond the float range an infinity of the sign; NaN stays NaN.
float RoundToFloat(double value);
