#include "platform/win/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> BitmapTestBytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BitmapFile, WrittenFilesReadBackTopRowFirst) {
    const std::vector<std::uint32_t> pixels = {0xFF0000u, 0x00FF00u, 0x0000FFu,
                                               0x123456u, 0xFFFFFFu, 0x000000u};
    const auto file = win::EncodeBitmapFile(3, 2, pixels);
    ASSERT_EQ(file.size(), 54u + 2 * 12);  // rows padded to 12 bytes
    win::DecodedBitmap bitmap;
    ASSERT_TRUE(win::DecodeBitmapFile(file.data(), file.size(), bitmap));
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(bitmap.pixels[i], pixels[i] | 0xFF000000u) << i;
}

TEST(BitmapFile, PalettedTopDownBitmapsRead) {
    // 2 x 2, 8 bits, top-down, two colours.
    std::vector<std::uint8_t> file(14 + 40 + 8 + 8, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, 14 + 40 + 8);
    Put32(file, 14, 40);
    Put32(file, 18, 2);
    Put32(file, 22, static_cast<std::uint32_t>(-2));
    file[26] = 1;
    file[28] = 8;
    Put32(file, 46, 2);                                                                // colours used
    const auto palette = BitmapTestBytes({0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0});  // red, blue
    std::copy(palette.begin(), palette.end(), file.begin() + 54);
    file[62] = 0;
    file[63] = 1;
    file[66] = 1;
    file[67] = 0;
    win::DecodedBitmap bitmap;
    ASSERT_TRUE(win::DecodeBitmapFile(file.data(), file.size(), bitmap));
    EXPECT_EQ(bitmap.pixels,
              (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u}));
}

TEST(BitmapFile, DamagedOrUnsupportedFilesAreRefused) {
    const auto good = win::EncodeBitmapFile(4, 4, std::vector<std::uint32_t>(16, 0x808080u));
    win::DecodedBitmap bitmap;
    // Cut short: the pixel rows are not all there.
    EXPECT_FALSE(win::DecodeBitmapFile(good.data(), good.size() - 1, bitmap));
    EXPECT_FALSE(win::DecodeBitmapFile(good.data(), 20, bitmap));
    EXPECT_FALSE(win::DecodeBitmapFile(nullptr, 0, bitmap));

    auto notBm = good;
    notBm[0] = 'X';
    EXPECT_FALSE(win::DecodeBitmapFile(notBm.data(), notBm.size(), bitmap));

    auto rle = good;
    Put32(rle, 30, 1);  // RLE8
    EXPECT_FALSE(win::DecodeBitmapFile(rle.data(), rle.size(), bitmap));

    auto huge = good;
    Put32(huge, 18, 100000);  // wider than any accepted picture
    EXPECT_FALSE(win::DecodeBitmapFile(huge.data(), huge.size(), bitmap));

    auto offset = good;
    Put32(offset, 10, 0xFFFFFFF0u);  // pixels beyond the end
    EXPECT_FALSE(win::DecodeBitmapFile(offset.data(), offset.size(), bitmap));
    EXPECT_EQ(bitmap.width, 0);  // untouched by every refusal
}

}  // namespace
