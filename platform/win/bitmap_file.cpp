#include "platform/win/bitmap_file.h"

#include <array>

namespace win {

namespace {

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

std::uint16_t ReadLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteLe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void WriteLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    WriteLe16(out, value & 0xFFFFu);
    WriteLe16(out, value >> 16);
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct BitfieldChannel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit BitfieldChannel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0) ++bits;
    }

    std::uint32_t Extract(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t value = (pixel & mask) >> shift;
        const std::uint32_t maxValue = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(value) * 255u + maxValue / 2) /
                                          maxValue);
    }
};

struct BitmapHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // positive
    bool topDown = false;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t paletteOffset = 0;  // where the colour table starts
    std::size_t paletteEntrySize = 4;
};

bool ReadHeader(const std::uint8_t* data, std::size_t size, BitmapHeader& h) {
    if (size < kBmpFileHeaderSize + 4) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t infoSize = ReadLe32(data + kBmpFileHeaderSize);
    const std::uint8_t* info = data + kBmpFileHeaderSize;
    if (infoSize == 12) {
        if (size < kBmpFileHeaderSize + 12) return false;
        h.width = ReadLe16(info + 4);
        h.height = ReadLe16(info + 6);
        if (ReadLe16(info + 8) != 1) return false;
        h.bitCount = ReadLe16(info + 10);
        h.paletteOffset = kBmpFileHeaderSize + 12;
        h.paletteEntrySize = 3;
        return true;
    }
    if (infoSize < 40 || infoSize > 124 || size < kBmpFileHeaderSize + infoSize) return false;
    h.width = static_cast<std::int32_t>(ReadLe32(info + 4));
    const std::int64_t height = static_cast<std::int32_t>(ReadLe32(info + 8));
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    if (ReadLe16(info + 12) != 1) return false;
    h.bitCount = ReadLe16(info + 14);
    h.compression = ReadLe32(info + 16);
    h.colorsUsed = ReadLe32(info + 32);
    h.paletteOffset = kBmpFileHeaderSize + infoSize;
    if (h.compression == kBiBitfields) {
        if (infoSize >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = ReadLe32(info + 40 + 4 * i);
        } else {
            // The three masks follow the 40-byte header.
            if (size < h.paletteOffset + 12) return false;
            for (int i = 0; i < 3; ++i)
                h.masks[i] = ReadLe32(data + h.paletteOffset + 4 * static_cast<std::size_t>(i));
            h.paletteOffset += 12;
        }
    }
    return true;
}

}  // namespace

bool DecodeBitmapFile(const std::uint8_t* data, std::size_t size, DecodedBitmap& out) {
    if (data == nullptr) return false;
    BitmapHeader h;
    if (!ReadHeader(data, size, h)) return false;
    if (h.width <= 0 || h.height <= 0 || h.width > kBitmapMaxSide || h.height > kBitmapMaxSide) return false;
    if (static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(h.height) > kBitmapMaxPixels)
        return false;

    const std::uint32_t bits = h.bitCount;
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 16 && bits != 24 && bits != 32) return false;
    if (h.compression == kBiBitfields) {
        if (bits != 16 && bits != 32) return false;
    } else if (h.compression != kBiRgb) {
        return false;
    } else if (bits == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (bits == 32) {
        h.masks[0] = 0x00FF0000;
        h.masks[1] = 0x0000FF00;
        h.masks[2] = 0x000000FF;
    }

    std::array<std::uint32_t, 256> palette{};
    if (paletted) {
        const std::uint32_t most = 1u << bits;
        const std::uint32_t count = h.colorsUsed == 0 || h.colorsUsed > most ? most : h.colorsUsed;
        if (h.paletteOffset > size || (size - h.paletteOffset) / h.paletteEntrySize < count) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = data + h.paletteOffset + i * h.paletteEntrySize;
            palette[i] = 0xFF000000u | (static_cast<std::uint32_t>(e[2]) << 16) |
                         (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
        }
    }

    const std::uint32_t pixelOffset = ReadLe32(data + 10);
    const std::uint64_t stride = ((static_cast<std::uint64_t>(h.width) * bits + 31) / 32) * 4;
    if (pixelOffset > size || (size - pixelOffset) / stride < static_cast<std::uint64_t>(h.height))
        return false;

    const BitfieldChannel red(h.masks[0]);
    const BitfieldChannel green(h.masks[1]);
    const BitfieldChannel blue(h.masks[2]);
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const int fileRow = h.topDown ? row : height - 1 - row;
        const std::uint8_t* line = data + pixelOffset + static_cast<std::size_t>(fileRow) * stride;
        std::uint32_t* target =
            pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            if (paletted) {
                const std::size_t bitPos = static_cast<std::size_t>(x) * bits;
                const std::uint8_t byte = line[bitPos / 8];
                const unsigned shift = 8 - bits - static_cast<unsigned>(bitPos % 8);
                argb = palette[(byte >> shift) & ((1u << bits) - 1u)];
            } else if (bits == 24) {
                const std::uint8_t* p = line + static_cast<std::size_t>(x) * 3;
                argb = 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) |
                       (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
            } else {
                const std::uint32_t raw = bits == 16 ? ReadLe16(line + static_cast<std::size_t>(x) * 2)
                                                     : ReadLe32(line + static_cast<std::size_t>(x) * 4);
                argb = 0xFF000000u | (red.Extract(raw) << 16) | (green.Extract(raw) << 8) | blue.Extract(raw);
            }
            target[x] = argb;
        }
    }
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}

std::vector<std::uint8_t> EncodeBitmapFile(int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    const std::uint32_t stride = ((static_cast<std::uint32_t>(width) * 24 + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    WriteLe32(out, 54 + imageSize);
    WriteLe32(out, 0);
    WriteLe32(out, 54);
    WriteLe32(out, 40);
    WriteLe32(out, static_cast<std::uint32_t>(width));
    WriteLe32(out, static_cast<std::uint32_t>(height));
    WriteLe16(out, 1);
    WriteLe16(out, 24);
    WriteLe32(out, kBiRgb);
    WriteLe32(out, imageSize);
    WriteLe32(out, 2835);  // 72 dpi
    WriteLe32(out, 2835);
    WriteLe32(out, 0);
    WriteLe32(out, 0);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)];
            out.push_back(static_cast<std::uint8_t>(p));
            out.push_back(static_cast<std::uint8_t>(p >> 8));
            out.push_back(static_cast<std::uint8_t>(p >> 16));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace win
