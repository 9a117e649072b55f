// Base64 (RFC 4648, alphabet A-Z a-z 0-9 + /) encoding and lenient decoding.
#pragma once

#include <cstdint>
#include <string>

// Standard Base64; the last group is filled up with "=".
std::string Base64Encode(const void* bytes, std::uint32_t length);

// As Base64Encode, with every "+" written as "%2B" and every "/" as "%2F" so the
// text can go into a URL; the closing "=" characters are left as they are.
std::string Base64EncodeUrlEscaped(const void* bytes, std::uint32_t length);

// Decodes up to `length` characters, stopping at the first "=" or character
// outside the alphabet. Groups of 4 give 3 bytes; a final group of 2 or 3
// characters gives 1 or 2 bytes; a single leftover character gives nothing.
// A null text gives no bytes.
std::string Base64Decode(const char16_t* text, std::uint32_t length);
void Base64Decode(const char16_t* text, std::uint32_t length, std::string& out);
