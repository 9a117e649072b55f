#include "engine/dx9/texture/dx9_pixel_format.h"
#include "platform/d3d9/format_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PF = NiPixelFormat;

NiPixelFormat WithoutHint(NiPixelFormat kFormat) {
    kFormat.SetRendererHint(PF::NO_RENDERER_HINT);
    return kFormat;
}

TEST(DX9PixelFormat, EngineFormatsDescribeTheirDirect3DFormats) {
    const struct {
        const NiPixelFormat* pkFormat;
        d3d9::D3DFORMAT eFormat;
    } akCases[] = {
        {&PF::BGRX32, d3d9::D3DFMT_X8R8G8B8},  // red mask 0xFF0000 at 32 bits
        {&PF::RGBX32, d3d9::D3DFMT_X8B8G8R8},
        {&PF::BGRA32, d3d9::D3DFMT_A8R8G8B8},
        {&PF::RGBA32, d3d9::D3DFMT_A8B8G8R8},
        {&PF::BGR24, d3d9::D3DFMT_R8G8B8},
        {&PF::BGR565, d3d9::D3DFMT_R5G6B5},
        {&PF::BGRX5551, d3d9::D3DFMT_X1R5G5B5},
        {&PF::BGRX4444, d3d9::D3DFMT_X4R4G4B4},
        {&PF::BGRA5551, d3d9::D3DFMT_A1R5G5B5},
        {&PF::BGRA4444, d3d9::D3DFMT_A4R4G4B4},
        {&PF::BGR233A8, d3d9::D3DFMT_A8R3G3B2},
        {&PF::RGBA1010102, d3d9::D3DFMT_A2B10G10R10},
        {&PF::BGRA1010102, d3d9::D3DFMT_A2R10G10B10},
        {&PF::RGBA64H, d3d9::D3DFMT_A16B16G16R16F},
        {&PF::RGBA128F, d3d9::D3DFMT_A32B32G32R32F},
        {&PF::PAL8, d3d9::D3DFMT_P8},
        {&PF::DXT1, d3d9::D3DFMT_DXT1},
        {&PF::DXT3, d3d9::D3DFMT_DXT3},
        {&PF::DXT5, d3d9::D3DFMT_DXT5},
        {&PF::BUMP16, d3d9::D3DFMT_V8U8},
        {&PF::UV1616, d3d9::D3DFMT_V8U8},  // every bump layout is V8U8
        {&PF::BUMPLUMA556, d3d9::D3DFMT_L6V5U5},
        {&PF::BUMPLUMA32, d3d9::D3DFMT_X8L8V8U8},
        {&PF::A8, d3d9::D3DFMT_A8},
        {&PF::L8, d3d9::D3DFMT_L8},
        {&PF::L16, d3d9::D3DFMT_R16F},  // one channel of 16 bits
        {&PF::R32F, d3d9::D3DFMT_R32F},
        {&PF::LA88, d3d9::D3DFMT_A8L8},
        {&PF::RG32H, d3d9::D3DFMT_G16R16F},
        {&PF::RG64F, d3d9::D3DFMT_G32R32F},
        {&PF::D16, d3d9::D3DFMT_D16},
        {&PF::D15S1, d3d9::D3DFMT_D15S1},
        {&PF::D24S8, d3d9::D3DFMT_D24S8},
        {&PF::D24X8, d3d9::D3DFMT_D24X8},
        {&PF::D24X4S4, d3d9::D3DFMT_D24X4S4},
        {&PF::D32, d3d9::D3DFMT_D32},
        {&PF::PALA8, d3d9::D3DFMT_UNKNOWN},     // palette with alpha: code 3
        {&PF::BGR233X2, d3d9::D3DFMT_UNKNOWN},  // 10 bits
    };
    for (const auto& kCase : akCases) {
        EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(WithoutHint(*kCase.pkFormat)), kCase.eFormat)
            << d3d9::FormatName(kCase.eFormat);
    }
}

TEST(DX9PixelFormat, FromD3DFormatCarriesTheFormatAsItsHint) {
    const NiPixelFormat kFormat = NiDX9PixelFormat::FromD3DFormat(d3d9::D3DFMT_A8R8G8B8);
    EXPECT_EQ(kFormat, PF::BGRA32);
    EXPECT_EQ(kFormat.GetRendererHint(), d3d9::D3DFMT_A8R8G8B8);
    EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(kFormat), d3d9::D3DFMT_A8R8G8B8);
    // A hint wins over the layout.
    NiPixelFormat kHinted = PF::BGRX32;
    kHinted.SetRendererHint(d3d9::D3DFMT_A8R8G8B8);
    EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(kHinted), d3d9::D3DFMT_A8R8G8B8);
    // Every predefined pair reads back to its Direct3D format from the layout
    // alone, but for the layouts the description table folds together.
    for (d3d9::D3DFORMAT eFormat :
         {d3d9::D3DFMT_X8R8G8B8, d3d9::D3DFMT_R5G6B5, d3d9::D3DFMT_A4R4G4B4, d3d9::D3DFMT_DXT5,
          d3d9::D3DFMT_L8, d3d9::D3DFMT_D24S8, d3d9::D3DFMT_G32R32F}) {
        EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(WithoutHint(NiDX9PixelFormat::FromD3DFormat(eFormat))),
                  eFormat)
            << d3d9::FormatName(eFormat);
    }
    std::unique_ptr<NiPixelFormat> pkUnknown(NiDX9PixelFormat::CreateFromD3DFormat(d3d9::D3DFMT_CxV8U8));
    EXPECT_EQ(WithoutHint(*pkUnknown), NiPixelFormat());
}

}  // namespace
