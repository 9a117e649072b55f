#pragma once
// Low-level conversions between numbers and UTF-16 text, and the library's
// fixed text rules. Whatever the process locale: case folding maps exactly
// A-Z to a-z; white space is exactly tab, line feed, vertical tab, form feed,
// carriage return and space; numbers print and parse with a full stop.
#include <cstdint>

namespace Orvo {

// Room every number-to-text call below needs in its buffer (terminating zero included).
inline constexpr int kNumberTextSize = 72;

// The library's case folding: A-Z to a-z, every other unit unchanged.
constexpr char16_t FoldCase(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 32) : unit;
}
constexpr char FoldCase(char unit) {
    return (unit >= 'A' && unit <= 'Z') ? static_cast<char>(unit + 32) : unit;
}

// The library's white space: tab, line feed, vertical tab, form feed, carriage return, space.
constexpr bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= 9 && unit <= 13); }
constexpr bool IsSpace(char unit) { return unit == ' ' || (unit >= 9 && unit <= 13); }

// Digits of the value in the radix (2-36, lower-case letters above 9), written
// into `buffer` with a terminating zero; returns the buffer.
char16_t* UInt8ToText(std::uint8_t value, char16_t* buffer, int radix);
char16_t* UInt16ToText(std::uint16_t value, char16_t* buffer, int radix);
char16_t* Int32ToText(std::int32_t value, char16_t* buffer, int radix);
char16_t* UInt32ToText(std::uint32_t value, char16_t* buffer, int radix);
char16_t* UInt64ToText(std::uint64_t value, char16_t* buffer, int radix);

// The general upper-case form with `precision` significant digits (at most
// 40), a full stop as the decimal point.
char16_t* DoubleToText(double value, char16_t* buffer, int precision);
char16_t* FloatToText(float value, char16_t* buffer, int precision);

// An unsigned 64-bit number: white space, an optional sign, then digits of the
// radix (0 picks 16 after "0x", 8 after a leading 0, else 10). A "-" negates
// modulo 2^64. Overflow gives the largest value and sets `*rangeError`.
// Without digits: 0 and `*end` at the start. `end` and `rangeError` may be null.
std::uint64_t TextToUInt64(const char16_t* text, const char16_t** end, int radix, bool* rangeError = nullptr);

// A float: white space, an optional sign, digits with an optional full stop,
// an optional exponent. A value past the largest float, or one the conversion
// cannot represent, sets `*rangeError`. Without digits: 0 and `*end` at the start.
float TextToFloat(const char16_t* text, const char16_t** end, bool* rangeError = nullptr);

// Compares at most `n` units after folding, stopping after the first end of
// text or difference; the difference of the folded units where it stopped.
int CompareNoCase(const char16_t* a, const char16_t* b, std::uint32_t n);
int CompareNoCase(const char16_t* a, const char16_t* b);
inline bool EqualsNoCase(const char16_t* a, const char16_t* b, std::uint32_t n) {
    return CompareNoCase(a, b, n) == 0;
}
// The order of every case-insensitive map and set of the library.
inline bool LessNoCase(const char16_t* a, const char16_t* b) { return CompareNoCase(a, b) < 0; }

}  // namespace Orvo
