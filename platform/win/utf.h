#pragma once
// UTF-8 <-> UTF-16 conversion private to the Windows stand-in layer.
//
// The layer cannot use the client's text helpers (it sits below them), and it
// needs a conversion that survives file names that are not valid UTF-8: such a
// byte is carried as the lone surrogate U+DC80..U+DCFF and turned back into the
// same byte on the way out, so a name read from a folder always names the same
// file again.
#include <string>
#include <string_view>

namespace win {

// The conversions the window and dialog code use at its edge (console text,
// window titles): invalid input is replaced by U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace win

namespace win::utf {

// UTF-8 bytes to UTF-16. Invalid bytes become U+DC80..U+DCFF, one per byte.
std::u16string FromUtf8(std::string_view bytes);

// UTF-16 to UTF-8. A lone U+DC80..U+DCFF becomes its byte again; any other lone
// surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// True when the bytes are strict UTF-8 (no overlong forms, no encoded
// surrogates, nothing above U+10FFFF).
bool IsValid(std::string_view bytes);

// Each byte becomes the character of the same value (0x80..0xFF -> U+0080..U+00FF).
std::u16string Widen(std::string_view bytes);

}  // namespace win::utf
