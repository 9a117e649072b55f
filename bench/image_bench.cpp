// Image decoding: reading a 1024 x 1024 TGA, SGI and BMP image and DXT1 and
// DXT5 DDS images (read, then decompressed to RGBA) against a plain copy of
// the decoded bytes. MB/s counts decoded bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/main/image/bitmap_image_reader.h"
#include "engine/main/image/dds_image_reader.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/image/sgi_image_reader.h"
#include "engine/main/image/targa_image_reader.h"
#include "engine/system/memory_stream.h"

namespace {

constexpr std::uint32_t kSide = 1024;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Put16BE(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
void Put32BE(Bytes& b, std::uint32_t v) {
    Put16BE(b, v >> 16);
    Put16BE(b, v & 0xFFFF);
}
std::uint8_t Pattern(std::uint32_t x, std::uint32_t y, std::uint32_t c) {
    return static_cast<std::uint8_t>((x * 3 + y * 5 + c * 71) ^ (x >> 3));
}

// Uncompressed 32-bit true-colour TGA, top-down rows.
Bytes Tga() {
    Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, kSide);
    Put16(b, kSide);
    b.push_back(32);
    b.push_back(0x28);
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x)
            for (std::uint32_t c = 0; c < 4; ++c) b.push_back(Pattern(x, y, c));
    return b;
}

// Verbatim SGI image of four 8-bit channels (one plane after another).
Bytes Sgi() {
    Bytes b;
    Put16BE(b, 474);
    b.push_back(0);  // verbatim
    b.push_back(1);  // one byte per channel
    Put16BE(b, 3);
    Put16BE(b, kSide);
    Put16BE(b, kSide);
    Put16BE(b, 4);
    Put32BE(b, 0);
    Put32BE(b, 255);
    b.resize(512, 0);
    for (std::uint32_t c = 0; c < 4; ++c)
        for (std::uint32_t y = 0; y < kSide; ++y)
            for (std::uint32_t x = 0; x < kSide; ++x) b.push_back(Pattern(x, y, c));
    return b;
}

// 24-bit bottom-up BMP with the 40-byte header.
Bytes Bmp() {
    const std::uint32_t uiRow = kSide * 3;
    Bytes b = {'B', 'M'};
    Put32(b, 54 + uiRow * kSide);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, kSide);
    Put32(b, kSide);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, uiRow * kSide);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x)
            for (std::uint32_t c = 0; c < 3; ++c) b.push_back(Pattern(x, y, c));
    return b;
}

// DDS of one level of DXT1 (8-byte blocks) or DXT5 (16-byte blocks).
Bytes Dds(bool bDxt5) {
    const std::uint32_t uiBlock = bDxt5 ? 16 : 8;
    const std::uint32_t uiBlocks = (kSide / 4) * (kSide / 4);
    Bytes b = {'D', 'D', 'S', ' '};
    Put32(b, 124);
    Put32(b, 0x1007 | 0x80000);  // caps, height, width, pixel format, linear size
    Put32(b, kSide);
    Put32(b, kSide);
    Put32(b, uiBlocks * uiBlock);
    Put32(b, 0);
    Put32(b, 0);
    for (int i = 0; i < 11; ++i) Put32(b, 0);
    Put32(b, 32);
    Put32(b, 0x4);
    b.insert(b.end(), {'D', 'X', 'T', static_cast<std::uint8_t>(bDxt5 ? '5' : '1')});
    for (int i = 0; i < 5; ++i) Put32(b, 0);
    Put32(b, 0x1000);
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    for (std::uint32_t i = 0; i < uiBlocks * uiBlock; ++i) b.push_back(Pattern(i, i >> 7, 1));
    return b;
}

// The reader's image of the bytes, decompressed to RGBA when it is DXT.
NiPixelDataPtr Decode(NiImageFileReader& kReader, const Bytes& kBytes, bool bDecompress) {
    NiMemoryStream kStream(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    NiPixelDataPtr spImage = kReader.ReadImage(kStream, nullptr);
    if (spImage && bDecompress) spImage = NiFullPixelDataConverter::DecompressBlocks(*spImage);
    return spImage;
}

template <class Reader>
void Run(benchmark::State& state, Bytes (*pfnMake)(), bool bDecompress) {
    const Bytes kBytes = pfnMake();
    Reader kReader;
    std::uint64_t uiDecoded = 0;
    for (auto _ : state) {
        NiPixelDataPtr spImage = Decode(kReader, kBytes, bDecompress);
        if (!spImage) {
            state.SkipWithError("decode failed");
            return;
        }
        uiDecoded = spImage->GetTotalSizeInBytes();
        benchmark::DoNotOptimize(spImage->GetPixels());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * uiDecoded));
}

Bytes Dxt1() { return Dds(false); }
Bytes Dxt5() { return Dds(true); }

// Copying the decoded bytes of a 32-bit 1024 x 1024 image.
void BM_Copy(benchmark::State& state) {
    const Bytes kSource(std::size_t{kSide} * kSide * 4, 0x5A);
    Bytes kCopy(kSource.size());
    for (auto _ : state) {
        std::memcpy(kCopy.data(), kSource.data(), kSource.size());
        benchmark::DoNotOptimize(kCopy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSource.size()));
}

void BM_Tga(benchmark::State& state) { Run<NiTargaImageReader>(state, &Tga, false); }
void BM_Sgi(benchmark::State& state) { Run<NiSgiImageReader>(state, &Sgi, false); }
void BM_Bmp(benchmark::State& state) { Run<NiBitmapImageReader>(state, &Bmp, false); }
void BM_Dxt1(benchmark::State& state) { Run<NiDdsImageReader>(state, &Dxt1, true); }
void BM_Dxt5(benchmark::State& state) { Run<NiDdsImageReader>(state, &Dxt5, true); }

}  // namespace

BENCHMARK(BM_Copy)->Name("image/baseline_copy_decoded_bytes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tga)->Name("image/tga")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sgi)->Name("image/sgi")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bmp)->Name("image/bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dxt1)->Name("image/dds_dxt1_decompressed")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dxt5)->Name("image/dds_dxt5_decompressed")->Unit(benchmark::kMicrosecond);
