#pragma once
// Whole-text conversions: 8-bit code pages, byte encodings of UTF-16 text and
// base64. UTF-8 goes through the Windows layer's converter; the system code
// page is UTF-8 (65001) here.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Foundation/string.h"

namespace Orvo {

// The code page of the 8-bit system calls.
inline constexpr std::uint32_t kCodePageUTF8 = 65001;
// "The system's code page" in a conversion call.
inline constexpr std::uint32_t kCodePageSystem = 0;

// The units from `start` (at most `count`, not past the end) in the code page;
// empty for an empty range or a code page this system cannot convert.
AString ToCodePage(const String& text, std::uint32_t start, std::uint32_t count, std::uint32_t codePage);
// The 8-bit text in the code page as UTF-16; empty for a code page this system
// cannot convert.
String FromCodePage(const char* bytes, std::uint32_t length, std::uint32_t codePage);

enum class TextEncoding : std::uint32_t { UTF8 = 0, UTF16BigEndian = 1, UTF16LittleEndian = 2 };

// The bytes of the units from `start` (at most `count`) in the encoding; empty
// for an unknown encoding.
AString Encode(TextEncoding encoding, const String& text, std::uint32_t start, std::uint32_t count);
// Text from bytes in the encoding. For UTF-8 `length` counts bytes; for UTF-16
// it counts units, so `bytes` holds 2 x `length` bytes (callers pass their byte
// count / 2, dropping an odd last byte). Empty for an unknown encoding or length 0.
String Decode(TextEncoding encoding, const void* bytes, std::uint32_t length);
AString ToUTF8(const String& text);

// Text length of the base64 form of `n` bytes plus one terminating zero.
std::size_t Base64EncodedSize(std::size_t n);
// Fills `out` (Base64EncodedSize(n) bytes) with the base64 form and a zero.
void Base64Encode(const void* bytes, std::size_t n, char* out);
// Appends the base64 form of the bytes; nothing for n = 0. Returns true.
bool Base64Append(const void* bytes, std::size_t n, AString& out);

}  // namespace Orvo
