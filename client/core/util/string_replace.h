// Replacing every occurrence of a text inside another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Replaces every occurrence of `find` in `text` (in place) and returns the
// number of replacements. Replaced text is not searched again ("aaa" with
// "a" -> "aa" gives "aaaaaa" and 3). An empty text or `find` changes nothing.
std::int32_t ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);
std::int32_t ReplaceAll(std::u16string& text, std::u16string_view find, std::u16string_view replacement);

// Appends to `out` the text with every occurrence of `find` replaced, letters
// A-Z and a-z compared without regard to case. An empty text or `find`
// appends nothing.
void ReplaceAllNoCase(std::u16string_view text, std::u16string_view find, std::u16string_view replacement,
                      std::u16string& out);
