#pragma once
// The record of one file in a pack's trailer (100 bytes in the file, written
// by the pack format's code), as the pack writer fills it from an index entry.
#include <array>
#include <cstdint>
#include <string>

inline constexpr std::size_t kPackHashFieldSize = 33;

struct PackFileRecord {
    std::uint32_t crc = 0;
    std::uint32_t word1 = 0;  // the pack format's; FillPackRecord keeps it
    std::uint32_t word2 = 0;  // the pack format's; FillPackRecord keeps it
    std::uint32_t size1 = 0;
    std::array<char, kPackHashFieldSize> hash1{};
    std::uint32_t size2 = 0;
    std::array<char, kPackHashFieldSize> hash2{};
    std::uint32_t word3 = 0;
    std::uint8_t compressed = 0;
};

// What an index entry gives the record: two sizes with their hash texts.
struct PackRecordSource {
    std::uint32_t size1 = 0;
    std::string hash1;
    std::uint32_t size2 = 0;
    std::string hash2;
};

// crc, size1, hash1 (at most 32 characters and a NUL), size2, hash2, word3 =
// 0, the compressed flag; word1 and word2 keep their values.
void FillPackRecord(PackFileRecord& record, std::uint32_t crc, const PackRecordSource& entry, std::uint8_t compressed);

