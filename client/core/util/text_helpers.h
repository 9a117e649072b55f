// Small helpers over wide text: ASCII case and classes, trimming, control
// characters and chat command arguments.
#pragma once

#include <string>
#include <string_view>

// Letters A to Z become a to z; nothing else changes.
std::u16string ToLowerAscii(std::u16string_view text);
std::string ToLowerAscii(std::string_view text);
// A to Z or a to z.
bool IsAsciiLetter(char16_t c);
// Tab, line feed, carriage return or space, nothing else.
bool IsAsciiSpace(char16_t c);
// Without leading and trailing IsAsciiSpace characters.
std::u16string TrimWhitespace(std::u16string_view text);
// Without the characters 0-31, 127, 128-159, U+2028 and U+2029.
std::u16string StripControlChars(std::u16string_view text);
// The text after the first space and the spaces that follow it; empty when
// there is no space or nothing but spaces after it ("/w   x y" -> "x y").
std::u16string ArgumentsAfterFirstWord(std::u16string_view text);
