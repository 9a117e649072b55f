#pragma once
// Windows bitmap files (".bmp"): the reader behind LoadImageW and the writer
// that tests, fuzz seeds and screenshots use.
//
// Read: the file header "BM", an information header of 12 (core) or 40 to 124
// bytes, 1, 4, 8 (with a colour table), 16, 24 or 32 bits per pixel,
// uncompressed or with bit fields; rows bottom-up or (negative height)
// top-down. Compressed forms (RLE, JPEG, PNG) are refused. Every size is
// checked against the bytes present before anything is read or allocated.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace win {

struct DecodedBitmap {
    int width = 0;
    int height = 0;
    // 0xFFRRGGBB, rows top to bottom.
    std::vector<std::uint32_t> pixels;
};

// The largest picture accepted: each side and the pixel count.
inline constexpr int kBitmapMaxSide = 16384;
inline constexpr std::size_t kBitmapMaxPixels = std::size_t{32} * 1024 * 1024;

// False (out untouched) for anything that is not a complete bitmap of the
// forms above.
bool DecodeBitmapFile(const std::uint8_t* data, std::size_t size, DecodedBitmap& out);

// A 24-bit bottom-up bitmap file of the pixels (0x..RRGGBB, rows top to
// bottom; alpha is dropped). Empty for a size that is negative or does not
// match the pixel count.
std::vector<std::uint8_t> EncodeBitmapFile(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace win
