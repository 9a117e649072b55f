#pragma once
// The checksum document kept beside a downloaded file: a root "Checksum"
// with "MD5" (32 hexadecimal digits, either case) and "Filesize" (a decimal
// byte count).
#include <array>
#include <cstdint>
#include <string>

struct ChecksumRecord {
    bool valid = false;  // both children present and well-formed
    std::uint32_t fileSize = 0;
    std::array<std::uint8_t, 16> md5{};
};

ChecksumRecord ReadChecksum(const std::string& text);
// 0-9, A-F and a-f give 0 to 15; anything else is false.
bool HexDigitValue(char character, std::uint8_t& value);
