// MD5 message digest (RFC 1321).
#pragma once

#include <cstdint>

struct MD5Context {
    std::uint32_t count[2];   // message length in bits modulo 2^64, low word first
    std::uint32_t state[4];   // A, B, C, D
    std::uint8_t buffer[64];  // input not yet processed
};

void MD5Init(MD5Context& context);
// Adds `length` bytes; a length of 0 or less (or a null pointer) does nothing.
void MD5Update(MD5Context& context, const void* bytes, std::int32_t length);
// Adds the fill and the length and writes the 16-byte digest.
void MD5Final(MD5Context& context, std::uint8_t digest[16]);
// The compression function over one 64-byte block.
void MD5Transform(std::uint32_t state[4], const std::uint8_t block[64]);
// Writes the digest as exactly 32 lower-case hexadecimal digits, no terminator.
void MD5ToHex(const std::uint8_t digest[16], char hex[32]);
