#pragma once
// The small UTF-8 / UTF-16 conversions the platform layer needs at its edge
// (file names, environment, console text). Invalid input is replaced by
// U+FFFD; the game's own strict conversions live in the client core.
#include <string>
#include <string_view>

namespace win {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace win
