// Conversions between wide (UTF-16) and narrow (byte) text.
//
// Three kinds of conversion exist and must not be mixed up:
//  - UTF-8: the narrow bytes are UTF-8 and the wide text is their UTF-16 form;
//  - widening: each byte becomes the character with the same value;
//  - narrowing: each 16-bit unit is cut to its low 8 bits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 decoding of the bytes before the NUL. Strict: any invalid sequence
// (stray or missing continuation bytes, overlong forms, encoded surrogates,
// values above U+10FFFF) fails the whole conversion and gives the empty text.
// A null pointer gives the empty text.
std::u16string Utf8ToWide(const char* text);

// The same over the full length of the bytes; a NUL byte inside becomes U+0000.
std::u16string Utf8StringToWide(std::string_view text);

// Whether the bytes are UTF-8 by the strict rules above (the empty text is).
bool IsValidUtf8(std::string_view text);

// UTF-8 encoding. A surrogate without its partner (a high one not followed by
// a low one, or a low one on its own) is written as U+FFFD, so the result is
// always valid UTF-8. A null pointer gives the empty text.
std::string WideToUtf8(std::u16string_view text);
std::string WideToUtf8(const char16_t* text);

// Each byte becomes the character with the same value (E9 -> U+00E9).
std::u16string WidenAsciiString(std::string_view text);

// Each unit is cut to its low 8 bits (U+20AC -> AC).
std::string NarrowWideString(std::u16string_view text);

// Narrowing / widening into a caller's buffer: at most capacity - 1 units are
// copied and a terminator is written; a capacity of 0 writes nothing. A null
// source is copied as the empty text. Returns the destination.
char* NarrowCopy(char* destination, std::size_t capacity, const char16_t* source);
char16_t* WidenCopy(char16_t* destination, std::size_t capacity, const char* source);
