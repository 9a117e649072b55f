#pragma once
// The readers through which the level-file and zone-file readers take values
// from a file held in memory. Each reads at `position`, which it advances, and
// never past `end`: a value that does not fit fails (false), leaves the
// position where it was and gives 0 or the empty text.
#include <cstdint>
#include <string>

bool MemoryStreamReadU8(std::uint8_t& out, const std::uint8_t*& position, const std::uint8_t* end);
// A u8 length n, then n bytes; advances by n + 1.
bool MemoryStreamReadShortString(std::string& out, const std::uint8_t*& position, const std::uint8_t* end);
// 8 bytes, little-endian.
bool MemoryStreamReadU64(std::uint64_t& out, const std::uint8_t*& position, const std::uint8_t* end);
