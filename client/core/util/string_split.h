// Splitting of texts at separator characters.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

// Empties `out` and fills it with the parts of `text` between separators, in
// order. Each character of `separators` separates on its own (a null or empty
// separator text splits nothing). Empty parts are kept only with `keepEmpty`;
// an empty text gives no part at all. Returns the number of parts.
//   "a||b" -> a, b   (a, "", b with keepEmpty)
//   "|a|"  -> a      ("", a, "" with keepEmpty)
std::uint32_t SplitWString(std::list<std::u16string>& out, std::u16string_view text,
                           const char16_t* separators, bool keepEmpty);
std::uint32_t SplitString(std::list<std::string>& out, std::string_view text, const char* separators,
                          bool keepEmpty);
