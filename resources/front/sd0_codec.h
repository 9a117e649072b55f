#pragma once
// The SD0 form in which the resource layer keeps whole files: the magic
// "sd0" 0x01 0xFF, then one chunk per piece of at most 0x40000 input bytes,
// each a u32 compressed length (little-endian) and a zlib stream (level 9).
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::uint8_t kSD0Magic[5] = {'s', 'd', '0', 0x01, 0xFF};
inline constexpr std::size_t kSD0MagicSize = 5;
// The largest piece of plain bytes that one chunk holds.
inline constexpr std::size_t kSD0ChunkSize = 0x40000;

// Encodes the bytes (an empty input gives the magic alone). False only when
// zlib fails; `out` is then empty.
[[nodiscard]] bool EncodeSD0(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>& out);

// Why a decode stopped.
enum class SD0DecodeResult {
    kOk,
    kBadMagic,           // the input does not start with the magic
    kTruncatedLength,    // a chunk length runs past the end
    kBadChunkLength,     // a chunk length beyond the bytes left (a length of 0 is skipped)
    kChunkDecodeFailed,  // a zlib stream that is corrupt, truncated, or plainer than 0x40000 bytes
    kTooLarge,           // the output would pass the caller's limit
};

// Decodes an SD0 stream into `out` (replaced). On failure `out` keeps the
// chunks decoded before the bad one. `outputLimit` caps the plain bytes.
SD0DecodeResult DecodeSD0(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>& out,
                          std::size_t outputLimit);

// The text of a decode result for log lines.
const char* SD0DecodeResultText(SD0DecodeResult result);
