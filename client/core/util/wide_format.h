// printf-style formatting of wide (UTF-16) format strings.
//
// The conventions are those of the wide printf family of the original
// platform, independent of the C locale:
//   %s  a wide string (const char16_t*),  %S a narrow one (const char*);
//   %c  a wide character (char16_t),      %C a narrow one (char);
//   "h" before s/S/c/C always means narrow, "l" always wide.
// Flags - + space # 0, width and precision (each may be "*"), length modifiers
// hh h l ll I64 I32 I z, conversions d i u x X o c C s S p f F e E g G and %%.
//   - "l" on an integer is 32 bits, as on the original platform: pass
//     std::int32_t / std::uint32_t for %ld / %lu / %lx, 64-bit values with %lld
//     or %I64d, sizes with %zu / %Iu.
//   - Narrow strings and characters are widened byte by byte (as the "C"
//     locale of the original platform does).
//   - Null strings print "(null)".
//   - %p prints the pointer as upper-case hexadecimal digits, zero-padded to
//     the width of a pointer, without prefix.
//   - Floating-point numbers print as the C library prints them in the "C"
//     locale (a point as decimal separator, at least two exponent digits).
//   - Width and precision above 65536 are taken as 65536.
//   - A directive that is not understood (an unknown conversion, %n, or a "%"
//     at the end) is copied to the output as it stands together with the rest
//     of the format, and no further argument is read.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

std::u16string FormatWide(const char16_t* format, ...);
std::u16string FormatWideV(const char16_t* format, va_list args);

// Bounded form: writes at most capacity - 1 characters and always terminates
// the buffer (when capacity > 0). The text is cut at the capacity without ever
// splitting a surrogate pair. Returns the number of characters written (not
// counting the terminator), or -1 when the text was cut (or capacity is 0, or
// the buffer is null).
int FormatWideN(char16_t* buffer, std::size_t capacity, const char16_t* format, ...);
int FormatWideNV(char16_t* buffer, std::size_t capacity, const char16_t* format, va_list args);

// Formats into a buffer of at least 256 characters, at most 255 of them: a
// shorter text is written with its terminator and its length returned; a text
// of exactly 255 characters returns 255, a longer one is cut after 255 and
// returns -1. In both of these the terminator goes after the 255th
// character, so that callers never read past the buffer.
int FormatWide255(char16_t* buffer, const char16_t* format, ...);
