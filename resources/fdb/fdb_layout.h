#pragma once
// The client database file "duzozedu.fdb": one hash-table image tied
// together by 32-bit little-endian offsets from the start of the file.
//
//   root (at 0)     table count, offset of the table array
//   table entry     offset of the column header, offset of the bucket header
//   column header   column count, offset of the table name, offset of the column array
//   column          field type, offset of the column name
//   bucket header   bucket count (a power of two), offset of the bucket array
//   bucket          offset of the first row-info, or kFdbNone
//   row-info        offset of the row, offset of the next row-info or kFdbNone
//   row             field count, offset of the field array
//   field           field type, value word (an offset for the out-of-line types)
//
// A row lies in the bucket FdbBucketOf gives for its key (field 0).
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::uint32_t kFdbNone = 0xFFFFFFFFu;

// Field types whose value word is the offset of their value: a text (4, 8)
// or 8 bytes (6, 7).
inline bool FdbIsOutOfLine(std::uint32_t type) { return type == 4 || type == 8 || type == 6 || type == 7; }
inline bool FdbIsText(std::uint32_t type) { return type == 4 || type == 8; }
inline bool FdbIs64Bit(std::uint32_t type) { return type == 6 || type == 7; }

// The published SuperFastHash of a byte run (0 for an empty run).
std::uint32_t SuperFastHash(const std::uint8_t* bytes, std::size_t length);

// The bucket of a key: texts by the hash of their bytes (without the NUL),
// 64-bit values by the hash of their 8 little-endian bytes, anything else by
// the value word; masked with count - 1. 0 for a count of 0.
std::uint32_t FdbBucketOfText(std::string_view text, std::uint32_t bucketCount);
std::uint32_t FdbBucketOf64(std::uint64_t value, std::uint32_t bucketCount);
std::uint32_t FdbBucketOfWord(std::uint32_t word, std::uint32_t bucketCount);
