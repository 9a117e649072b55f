#pragma once
// The pack files and their index "client.pki".
//
// Pack file: the magic "tkpk" 0x01 0xFF 0x00; the stored files one after
// another, each followed by the terminator FF 00 00 DD 00; at the table
// offset T a u32 record count N and N records of 100 bytes; then the u32
// table offset and the u32 revision as the last 8 bytes.
//
// Index: u32 version 3; u32 pack count and per pack a u32 name length and
// the name (no NUL); u32 record count and records of 20 bytes.
//
// Both record arrays are sorted by CRC; their child links make the sorted
// array an implicit balanced search tree (LinkSearchTree).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint8_t kPackMagic[7] = {'t', 'k', 'p', 'k', 0x01, 0xFF, 0x00};
inline constexpr std::uint8_t kPackBlockTerminator[5] = {0xFF, 0x00, 0x00, 0xDD, 0x00};
inline constexpr std::size_t kPackRecordSize = 100;
inline constexpr std::size_t kPackIndexRecordSize = 20;
inline constexpr std::uint32_t kPackIndexVersion = 3;
// A pack holds fewer records than this.
inline constexpr std::uint32_t kPackRecordLimit = 50000;
inline constexpr std::size_t kPackHashFieldSize = 33;

// One file in a pack.
struct PackRecord {
    std::uint32_t crc = 0;
    std::int32_t lowerChild = -1;
    std::int32_t higherChild = -1;
    std::uint32_t rawSize = 0;                      // the file's size when read
    std::array<char, kPackHashFieldSize> rawMd5{};  // 32 hexadecimal digits and a NUL
    std::uint32_t storedSize = 0;                   // the block's size when compressed
    std::array<char, kPackHashFieldSize> storedMd5{};
    std::uint32_t offset = 0;     // of the block from the pack's start
    std::uint8_t compressed = 0;  // 1: the block is an SD0 stream

    // The bytes the block takes in the pack (without its terminator).
    std::uint32_t BlockSize() const { return compressed ? storedSize : rawSize; }
};

// One file of the index: the pack it lies in.
struct PackIndexRecord {
    std::uint32_t crc = 0;
    std::int32_t lowerChild = -1;
    std::int32_t higherChild = -1;
    std::uint32_t packNumber = 0;
    std::uint8_t compressed = 0;
};

// What an index entry gives the record: two sizes with their hash texts.
struct PackRecordSource {
    std::uint32_t rawSize = 0;
    std::string rawMd5;
    std::uint32_t storedSize = 0;
    std::string storedMd5;
};

// crc, the sizes, the hash texts (at most 32 characters and a NUL), offset
// 0, the compressed flag; the child links keep their values.
void FillPackRecord(PackRecord& record, std::uint32_t crc, const PackRecordSource& entry,
                    std::uint8_t compressed);

// The 100 and 20 bytes of the file forms.
void WritePackRecord(const PackRecord& record, std::uint8_t* out);
PackRecord ReadPackRecord(const std::uint8_t* bytes);
void WritePackIndexRecord(const PackIndexRecord& record, std::uint8_t* out);
PackIndexRecord ReadPackIndexRecord(const std::uint8_t* bytes);

// Sorts by CRC (unsigned) and sets the child links of the implicit tree:
// the middle record of a range [low, high) is its root, the lower child the
// root of [low, middle), the higher child the root of [middle + 1, high).
template <class Record>
void LinkSearchTree(std::vector<Record>& records);
// The record number of the CRC (search from count / 2 along the links), or
// -1. Steps are bounded by the count, so damaged links cannot loop.
template <class Record>
std::int32_t SearchTree(const std::vector<Record>& records, std::uint32_t crc);

// The pack path of a resource path: "/" becomes "\", doubled "\" collapse,
// letters are lower-cased, and everything before "client\res\" is dropped.
std::string ToPackPath(std::string_view path);
// The key of a resource path: the CRC-32/MPEG-2 of its pack path followed by
// four zero bytes.
std::uint32_t PackCrc(std::string_view path);
// CRC-32/MPEG-2 (polynomial 0x04C11DB7, initial 0xFFFFFFFF, no reflection,
// no final XOR).
std::uint32_t Crc32Mpeg2(const std::uint8_t* bytes, std::size_t length, std::uint32_t crc = 0xFFFFFFFFu);
