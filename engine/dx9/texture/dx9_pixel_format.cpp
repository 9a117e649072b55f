#include "engine/dx9/texture/dx9_pixel_format.h"

namespace {

using PF = NiPixelFormat;

struct DX9PredefinedFormat {
    d3d9::D3DFORMAT eFormat;
    const NiPixelFormat* pkFormat;
};

const DX9PredefinedFormat g_akDX9Predefined[] = {
    {d3d9::D3DFMT_R8G8B8, &PF::BGR24},
    {d3d9::D3DFMT_A8R8G8B8, &PF::BGRA32},
    {d3d9::D3DFMT_X8R8G8B8, &PF::BGRX32},
    {d3d9::D3DFMT_R5G6B5, &PF::BGR565},
    {d3d9::D3DFMT_X1R5G5B5, &PF::BGRX5551},
    {d3d9::D3DFMT_A1R5G5B5, &PF::BGRA5551},
    {d3d9::D3DFMT_A4R4G4B4, &PF::BGRA4444},
    {d3d9::D3DFMT_X4R4G4B4, &PF::BGRX4444},
    {d3d9::D3DFMT_A8R3G3B2, &PF::BGR233A8},
    {d3d9::D3DFMT_A8, &PF::A8},
    {d3d9::D3DFMT_A2B10G10R10, &PF::RGBA1010102},
    {d3d9::D3DFMT_A8B8G8R8, &PF::RGBA32},
    {d3d9::D3DFMT_X8B8G8R8, &PF::RGBX32},
    {d3d9::D3DFMT_G16R16, &PF::GR1616},
    {d3d9::D3DFMT_A2R10G10B10, &PF::BGRA1010102},
    {d3d9::D3DFMT_A8P8, &PF::PALA88},
    {d3d9::D3DFMT_P8, &PF::PAL8},
    {d3d9::D3DFMT_L8, &PF::L8},
    {d3d9::D3DFMT_A8L8, &PF::LA88},
    {d3d9::D3DFMT_A4L4, &PF::LA44},
    {d3d9::D3DFMT_L16, &PF::L16},
    {d3d9::D3DFMT_V8U8, &PF::BUMP16},
    {d3d9::D3DFMT_L6V5U5, &PF::BUMPLUMA556},
    {d3d9::D3DFMT_X8L8V8U8, &PF::BUMPLUMA32},
    {d3d9::D3DFMT_Q8W8V8U8, &PF::UVWQ8888},
    {d3d9::D3DFMT_V16U16, &PF::UV1616},
    {d3d9::D3DFMT_A2W10V10U10, &PF::UVWA1010102},
    {d3d9::D3DFMT_D16_LOCKABLE, &PF::D16},
    {d3d9::D3DFMT_D32, &PF::D32},
    {d3d9::D3DFMT_D15S1, &PF::D15S1},
    {d3d9::D3DFMT_D24S8, &PF::D24S8},
    {d3d9::D3DFMT_D24X8, &PF::D24X8},
    {d3d9::D3DFMT_D24X4S4, &PF::D24X4S4},
    {d3d9::D3DFMT_D16, &PF::D16},
    {d3d9::D3DFMT_R16F, &PF::R16H},
    {d3d9::D3DFMT_G16R16F, &PF::RG32H},
    {d3d9::D3DFMT_A16B16G16R16F, &PF::RGBA64H},
    {d3d9::D3DFMT_R32F, &PF::R32F},
    {d3d9::D3DFMT_G32R32F, &PF::RG64F},
    {d3d9::D3DFMT_A32B32G32R32F, &PF::RGBA128F},
    {d3d9::D3DFMT_DXT1, &PF::DXT1},
    {d3d9::D3DFMT_DXT3, &PF::DXT3},
    {d3d9::D3DFMT_DXT5, &PF::DXT5},
};

// One row of the description table: format code, bits (0: any), the
// component whose mask decides (COMP_EMPTY: none), that mask (0: the
// component is absent), and the Direct3D format.
struct DX9FormatRule {
    std::uint32_t uiCode;
    std::uint32_t uiBits;
    std::uint32_t eComponent;
    std::uint32_t uiMask;
    d3d9::D3DFORMAT eFormat;
};

constexpr std::uint32_t DX9_ANY_MASK = 0xFFFFFFFFu;

const DX9FormatRule g_akDX9FormatRules[] = {
    {PF::FORMAT_RGB, 8, PF::COMP_RED, 0xE0, d3d9::D3DFMT_R3G3B2},
    {PF::FORMAT_RGB, 8, PF::COMP_RED, 0, d3d9::D3DFMT_L8},
    {PF::FORMAT_RGB, 16, PF::COMP_RED, 0xF800, d3d9::D3DFMT_R5G6B5},
    {PF::FORMAT_RGB, 16, PF::COMP_RED, 0x7C00, d3d9::D3DFMT_X1R5G5B5},
    {PF::FORMAT_RGB, 16, PF::COMP_RED, 0x0F00, d3d9::D3DFMT_X4R4G4B4},
    {PF::FORMAT_RGB, 16, PF::COMP_RED, 0, d3d9::D3DFMT_L16},
    {PF::FORMAT_RGB, 24, PF::COMP_EMPTY, 0, d3d9::D3DFMT_R8G8B8},
    {PF::FORMAT_RGB, 32, PF::COMP_RED, 0xFF0000, d3d9::D3DFMT_X8R8G8B8},
    {PF::FORMAT_RGB, 32, PF::COMP_RED, 0xFF, d3d9::D3DFMT_X8B8G8R8},
    {PF::FORMAT_RGB, 32, PF::COMP_RED, 0xFFFF0000, d3d9::D3DFMT_G16R16},
    {PF::FORMAT_RGBA, 8, PF::COMP_LUMA, 0, d3d9::D3DFMT_A8},
    {PF::FORMAT_RGBA, 8, PF::COMP_LUMA, 0x0F, d3d9::D3DFMT_A4L4},
    {PF::FORMAT_RGBA, 16, PF::COMP_RED, 0x7C00, d3d9::D3DFMT_A1R5G5B5},
    {PF::FORMAT_RGBA, 16, PF::COMP_RED, 0x0F00, d3d9::D3DFMT_A4R4G4B4},
    {PF::FORMAT_RGBA, 16, PF::COMP_RED, 0xE0, d3d9::D3DFMT_A8R3G3B2},
    {PF::FORMAT_RGBA, 16, PF::COMP_RED, 0, d3d9::D3DFMT_A8L8},
    {PF::FORMAT_RGBA, 32, PF::COMP_RED, 0xFF0000, d3d9::D3DFMT_A8R8G8B8},
    {PF::FORMAT_RGBA, 32, PF::COMP_RED, 0x3FF, d3d9::D3DFMT_A2B10G10R10},
    {PF::FORMAT_RGBA, 32, PF::COMP_RED, 0xFF, d3d9::D3DFMT_A8B8G8R8},
    {PF::FORMAT_RGBA, 32, PF::COMP_RED, 0x3FF00000, d3d9::D3DFMT_A2R10G10B10},
    {PF::FORMAT_RGBA, 64, PF::COMP_EMPTY, 0, d3d9::D3DFMT_A16B16G16R16F},
    {PF::FORMAT_RGBA, 128, PF::COMP_EMPTY, 0, d3d9::D3DFMT_A32B32G32R32F},
    {PF::FORMAT_PAL, 0, PF::COMP_EMPTY, 0, d3d9::D3DFMT_P8},
    {PF::FORMAT_DXT1, 0, PF::COMP_EMPTY, 0, d3d9::D3DFMT_DXT1},
    {PF::FORMAT_DXT3, 0, PF::COMP_EMPTY, 0, d3d9::D3DFMT_DXT3},
    {PF::FORMAT_DXT5, 0, PF::COMP_EMPTY, 0, d3d9::D3DFMT_DXT5},
    {PF::FORMAT_BUMP, 0, PF::COMP_EMPTY, 0, d3d9::D3DFMT_V8U8},
    {PF::FORMAT_BUMPLUMA, 16, PF::COMP_EMPTY, 0, d3d9::D3DFMT_L6V5U5},
    {PF::FORMAT_BUMPLUMA, 32, PF::COMP_EMPTY, 0, d3d9::D3DFMT_X8L8V8U8},
    {PF::FORMAT_ONE_CHANNEL, 8, PF::COMP_ALPHA, DX9_ANY_MASK, d3d9::D3DFMT_A8},
    {PF::FORMAT_ONE_CHANNEL, 8, PF::COMP_ALPHA, 0, d3d9::D3DFMT_L8},
    {PF::FORMAT_ONE_CHANNEL, 16, PF::COMP_EMPTY, 0, d3d9::D3DFMT_R16F},
    {PF::FORMAT_ONE_CHANNEL, 32, PF::COMP_EMPTY, 0, d3d9::D3DFMT_R32F},
    {PF::FORMAT_TWO_CHANNEL, 16, PF::COMP_EMPTY, 0, d3d9::D3DFMT_A8L8},
    {PF::FORMAT_TWO_CHANNEL, 32, PF::COMP_EMPTY, 0, d3d9::D3DFMT_G16R16F},
    {PF::FORMAT_TWO_CHANNEL, 64, PF::COMP_EMPTY, 0, d3d9::D3DFMT_G32R32F},
    {14, 32, PF::COMP_EMPTY, 0, d3d9::D3DFMT_A8R8G8B8},
    {14, 64, PF::COMP_EMPTY, 0, d3d9::D3DFMT_A16B16G16R16F},
    {14, 128, PF::COMP_EMPTY, 0, d3d9::D3DFMT_A32B32G32R32F},
};

bool DX9RuleMatches(const DX9FormatRule& kRule, const NiPixelFormat& kFormat) {
    if (kRule.uiCode != kFormat.GetFormat()) return false;
    if (kRule.uiBits != 0 && kRule.uiBits != kFormat.GetBitsPerPixel()) return false;
    if (kRule.eComponent == PF::COMP_EMPTY) return true;
    const std::uint32_t uiMask = kFormat.GetMask(kRule.eComponent);
    if (kRule.uiMask == DX9_ANY_MASK) return uiMask != 0;
    return uiMask == kRule.uiMask;
}

d3d9::D3DFORMAT DX9DepthFormat(const NiPixelFormat& kFormat) {
    const std::uint32_t uiStencil = kFormat.GetBits(PF::COMP_STENCIL);
    if (kFormat.GetBitsPerPixel() == 16) return uiStencil == 1 ? d3d9::D3DFMT_D15S1 : d3d9::D3DFMT_D16;
    if (kFormat.GetBitsPerPixel() != 32) return d3d9::D3DFMT_UNKNOWN;
    if (uiStencil == 4) return d3d9::D3DFMT_D24X4S4;
    if (uiStencil == 8) return d3d9::D3DFMT_D24S8;
    return kFormat.GetBits(PF::COMP_DEPTH) == 24 ? d3d9::D3DFMT_D24X8 : d3d9::D3DFMT_D32;
}

}  // namespace

NiPixelFormat NiDX9PixelFormat::FromD3DFormat(d3d9::D3DFORMAT eFormat) {
    NiPixelFormat kFormat;
    for (const DX9PredefinedFormat& kEntry : g_akDX9Predefined) {
        if (kEntry.eFormat == eFormat) {
            kFormat = *kEntry.pkFormat;
            break;
        }
    }
    kFormat.SetRendererHint(eFormat);
    return kFormat;
}

NiPixelFormat* NiDX9PixelFormat::CreateFromD3DFormat(d3d9::D3DFORMAT eFormat) {
    return new NiPixelFormat(FromD3DFormat(eFormat));
}

d3d9::D3DFORMAT NiDX9PixelFormat::ToD3DFormat(const NiPixelFormat& kFormat) {
    if (kFormat.GetRendererHint() != NiPixelFormat::NO_RENDERER_HINT) {
        return static_cast<d3d9::D3DFORMAT>(kFormat.GetRendererHint());
    }
    if (kFormat.GetFormat() == PF::FORMAT_DEPTH_STENCIL) return DX9DepthFormat(kFormat);
    for (const DX9FormatRule& kRule : g_akDX9FormatRules) {
        if (DX9RuleMatches(kRule, kFormat)) return kRule.eFormat;
    }
    return d3d9::D3DFMT_UNKNOWN;
}
