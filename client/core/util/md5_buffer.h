// One-shot MD5 digests of a whole buffer.
#pragma once

#include <cstdint>
#include <string>

// Sets the digest to 16 zero bytes; then, for a non-null buffer of a length
// above 0, computes its MD5 into it and returns true. Otherwise false.
bool MD5OfBuffer(const void* bytes, std::int32_t length, std::uint8_t digest[16]);

// The MD5 as 32 lower-case hexadecimal digits. A null buffer or a length of 0
// or less gives the digest of the empty input ("d41d8cd98f00b204e9800998ecf8427e")
// and false.
bool MD5HexOfBuffer(const void* bytes, std::int32_t length, std::string& out);
