#include "platform/d3d9/format_table.h"

#include <bit>

namespace d3d9 {

namespace {

constexpr FormatInfo g_akD3D9Formats[] = {
    {D3DFMT_R8G8B8, "D3DFMT_R8G8B8", FormatKind::Colour, 24, 0, 0xFF0000, 0xFF00, 0xFF},
    {D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8", FormatKind::Colour, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF},
    {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8", FormatKind::Colour, 32, 0, 0xFF0000, 0xFF00, 0xFF},
    {D3DFMT_R5G6B5, "D3DFMT_R5G6B5", FormatKind::Colour, 16, 0, 0xF800, 0x07E0, 0x001F},
    {D3DFMT_X1R5G5B5, "D3DFMT_X1R5G5B5", FormatKind::Colour, 16, 0, 0x7C00, 0x03E0, 0x001F},
    {D3DFMT_A1R5G5B5, "D3DFMT_A1R5G5B5", FormatKind::Colour, 16, 0x8000, 0x7C00, 0x03E0, 0x001F},
    {D3DFMT_A4R4G4B4, "D3DFMT_A4R4G4B4", FormatKind::Colour, 16, 0xF000, 0x0F00, 0x00F0, 0x000F},
    {D3DFMT_R3G3B2, "D3DFMT_R3G3B2", FormatKind::Colour, 8, 0, 0xE0, 0x1C, 0x03},
    {D3DFMT_A8, "D3DFMT_A8", FormatKind::Colour, 8, 0xFF, 0, 0, 0},
    {D3DFMT_A8R3G3B2, "D3DFMT_A8R3G3B2", FormatKind::Colour, 16, 0xFF00, 0xE0, 0x1C, 0x03},
    {D3DFMT_X4R4G4B4, "D3DFMT_X4R4G4B4", FormatKind::Colour, 16, 0, 0x0F00, 0x00F0, 0x000F},
    {D3DFMT_A2B10G10R10, "D3DFMT_A2B10G10R10", FormatKind::Colour, 32, 0xC0000000, 0x3FF, 0xFFC00,
     0x3FF00000},
    {D3DFMT_A8B8G8R8, "D3DFMT_A8B8G8R8", FormatKind::Colour, 32, 0xFF000000, 0xFF, 0xFF00, 0xFF0000},
    {D3DFMT_X8B8G8R8, "D3DFMT_X8B8G8R8", FormatKind::Colour, 32, 0, 0xFF, 0xFF00, 0xFF0000},
    {D3DFMT_G16R16, "D3DFMT_G16R16", FormatKind::Colour, 32, 0, 0xFFFF, 0xFFFF0000, 0},
    {D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10", FormatKind::Colour, 32, 0xC0000000, 0x3FF00000, 0xFFC00,
     0x3FF},
    {D3DFMT_A16B16G16R16, "D3DFMT_A16B16G16R16", FormatKind::Float, 64, 0, 0, 0, 0},
    {D3DFMT_A8P8, "D3DFMT_A8P8", FormatKind::Palette, 16, 0, 0, 0, 0},
    {D3DFMT_P8, "D3DFMT_P8", FormatKind::Palette, 8, 0, 0, 0, 0},
    {D3DFMT_L8, "D3DFMT_L8", FormatKind::Luminance, 8, 0, 0xFF, 0, 0},
    {D3DFMT_A8L8, "D3DFMT_A8L8", FormatKind::Luminance, 16, 0xFF00, 0xFF, 0, 0},
    {D3DFMT_A4L4, "D3DFMT_A4L4", FormatKind::Luminance, 8, 0xF0, 0x0F, 0, 0},
    {D3DFMT_L16, "D3DFMT_L16", FormatKind::Luminance, 16, 0, 0xFFFF, 0, 0},
    {D3DFMT_V8U8, "D3DFMT_V8U8", FormatKind::Bump, 16, 0, 0, 0, 0},
    {D3DFMT_L6V5U5, "D3DFMT_L6V5U5", FormatKind::Bump, 16, 0, 0, 0, 0},
    {D3DFMT_X8L8V8U8, "D3DFMT_X8L8V8U8", FormatKind::Bump, 32, 0, 0, 0, 0},
    {D3DFMT_Q8W8V8U8, "D3DFMT_Q8W8V8U8", FormatKind::Bump, 32, 0, 0, 0, 0},
    {D3DFMT_V16U16, "D3DFMT_V16U16", FormatKind::Bump, 32, 0, 0, 0, 0},
    {D3DFMT_A2W10V10U10, "D3DFMT_A2W10V10U10", FormatKind::Bump, 32, 0, 0, 0, 0},
    {D3DFMT_Q16W16V16U16, "D3DFMT_Q16W16V16U16", FormatKind::Bump, 64, 0, 0, 0, 0},
    {D3DFMT_CxV8U8, "D3DFMT_CxV8U8", FormatKind::Bump, 16, 0, 0, 0, 0},
    {D3DFMT_D16_LOCKABLE, "D3DFMT_D16_LOCKABLE", FormatKind::Depth, 16, 0, 0, 0, 0},
    {D3DFMT_D32, "D3DFMT_D32", FormatKind::Depth, 32, 0, 0, 0, 0},
    {D3DFMT_D15S1, "D3DFMT_D15S1", FormatKind::Depth, 16, 0, 0, 0, 0},
    {D3DFMT_D24S8, "D3DFMT_D24S8", FormatKind::Depth, 32, 0, 0, 0, 0},
    {D3DFMT_D24X8, "D3DFMT_D24X8", FormatKind::Depth, 32, 0, 0, 0, 0},
    {D3DFMT_D24X4S4, "D3DFMT_D24X4S4", FormatKind::Depth, 32, 0, 0, 0, 0},
    {D3DFMT_D16, "D3DFMT_D16", FormatKind::Depth, 16, 0, 0, 0, 0},
    {D3DFMT_INDEX16, "D3DFMT_INDEX16", FormatKind::Index, 16, 0, 0, 0, 0},
    {D3DFMT_INDEX32, "D3DFMT_INDEX32", FormatKind::Index, 32, 0, 0, 0, 0},
    {D3DFMT_R16F, "D3DFMT_R16F", FormatKind::Float, 16, 0, 0, 0, 0},
    {D3DFMT_G16R16F, "D3DFMT_G16R16F", FormatKind::Float, 32, 0, 0, 0, 0},
    {D3DFMT_A16B16G16R16F, "D3DFMT_A16B16G16R16F", FormatKind::Float, 64, 0, 0, 0, 0},
    {D3DFMT_R32F, "D3DFMT_R32F", FormatKind::Float, 32, 0, 0, 0, 0},
    {D3DFMT_G32R32F, "D3DFMT_G32R32F", FormatKind::Float, 64, 0, 0, 0, 0},
    {D3DFMT_A32B32G32R32F, "D3DFMT_A32B32G32R32F", FormatKind::Float, 128, 0, 0, 0, 0},
    {D3DFMT_DXT1, "D3DFMT_DXT1", FormatKind::Compressed, 8, 0, 0, 0, 0},
    {D3DFMT_DXT2, "D3DFMT_DXT2", FormatKind::Compressed, 16, 0, 0, 0, 0},
    {D3DFMT_DXT3, "D3DFMT_DXT3", FormatKind::Compressed, 16, 0, 0, 0, 0},
    {D3DFMT_DXT4, "D3DFMT_DXT4", FormatKind::Compressed, 16, 0, 0, 0, 0},
    {D3DFMT_DXT5, "D3DFMT_DXT5", FormatKind::Compressed, 16, 0, 0, 0, 0},
};

// A channel of uiPixel under a mask, scaled to 8 bits.
std::uint32_t ReadD3D9Channel(std::uint32_t uiPixel, DWORD uiMask, std::uint32_t uiDefault) {
    if (uiMask == 0) return uiDefault;
    const int iShift = std::countr_zero(uiMask);
    const int iBits = std::popcount(uiMask);
    const std::uint64_t uiValue = (uiPixel & uiMask) >> iShift;
    const std::uint64_t uiMax = (std::uint64_t{1} << iBits) - 1;
    return static_cast<std::uint32_t>((uiValue * 255 + uiMax / 2) / uiMax);
}

std::uint32_t WriteD3D9Channel(std::uint32_t uiValue8, DWORD uiMask) {
    if (uiMask == 0) return 0;
    const int iShift = std::countr_zero(uiMask);
    const int iBits = std::popcount(uiMask);
    const std::uint64_t uiMax = (std::uint64_t{1} << iBits) - 1;
    const std::uint64_t uiValue = (uiValue8 * uiMax + 127) / 255;
    return static_cast<std::uint32_t>((uiValue << iShift) & uiMask);
}

}  // namespace

const FormatInfo* FindFormatInfo(D3DFORMAT eFormat) {
    for (const FormatInfo& kInfo : g_akD3D9Formats) {
        if (kInfo.eFormat == eFormat) return &kInfo;
    }
    return nullptr;
}

const char* FormatName(D3DFORMAT eFormat) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    return pkInfo ? pkInfo->pcName : "D3DFMT_UNKNOWN";
}

bool IsCompressedFormat(D3DFORMAT eFormat) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    return pkInfo && pkInfo->eKind == FormatKind::Compressed;
}

bool IsDepthFormat(D3DFORMAT eFormat) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    return pkInfo && pkInfo->eKind == FormatKind::Depth;
}

UINT FormatBytesPerPixel(D3DFORMAT eFormat) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    if (!pkInfo || pkInfo->eKind == FormatKind::Compressed) return 0;
    return pkInfo->uiBits / 8;
}

UINT FormatRowPitch(D3DFORMAT eFormat, UINT uiWidth) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    if (!pkInfo) return 0;
    const std::uint64_t uiPitch = pkInfo->eKind == FormatKind::Compressed
                                      ? (std::uint64_t{uiWidth} + 3) / 4 * pkInfo->uiBits
                                      : std::uint64_t{uiWidth} * (pkInfo->uiBits / 8);
    return uiPitch > 0x7FFFFFFF ? 0 : static_cast<UINT>(uiPitch);
}

UINT FormatRowCount(D3DFORMAT eFormat, UINT uiHeight) {
    if (!FindFormatInfo(eFormat)) return 0;
    return IsCompressedFormat(eFormat) ? static_cast<UINT>((std::uint64_t{uiHeight} + 3) / 4) : uiHeight;
}

std::uint64_t FormatSurfaceBytes(D3DFORMAT eFormat, UINT uiWidth, UINT uiHeight) {
    return std::uint64_t{FormatRowPitch(eFormat, uiWidth)} * FormatRowCount(eFormat, uiHeight);
}

bool CanConvertPixels(D3DFORMAT eFormat) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    return pkInfo && (pkInfo->eKind == FormatKind::Colour || pkInfo->eKind == FormatKind::Luminance) &&
           pkInfo->uiBits >= 8 && pkInfo->uiBits <= 32;
}

D3DCOLOR ReadPixelARGB(D3DFORMAT eFormat, const std::uint8_t* pucPixel) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    if (!pkInfo || !CanConvertPixels(eFormat)) return 0;
    std::uint32_t uiPixel = 0;
    for (UINT i = 0; i < pkInfo->uiBits / 8; ++i) uiPixel |= std::uint32_t{pucPixel[i]} << (8 * i);
    const std::uint32_t uiA = ReadD3D9Channel(uiPixel, pkInfo->uiAlphaMask, 255);
    const std::uint32_t uiR = ReadD3D9Channel(uiPixel, pkInfo->uiRedMask, 0);
    if (pkInfo->eKind == FormatKind::Luminance) return (uiA << 24) | (uiR << 16) | (uiR << 8) | uiR;
    const std::uint32_t uiG = ReadD3D9Channel(uiPixel, pkInfo->uiGreenMask, 0);
    const std::uint32_t uiB = ReadD3D9Channel(uiPixel, pkInfo->uiBlueMask, 0);
    return (uiA << 24) | (uiR << 16) | (uiG << 8) | uiB;
}

void WritePixelARGB(D3DFORMAT eFormat, D3DCOLOR uiColor, std::uint8_t* pucPixel) {
    const FormatInfo* pkInfo = FindFormatInfo(eFormat);
    if (!pkInfo || !CanConvertPixels(eFormat)) return;
    const std::uint32_t uiA = uiColor >> 24;
    const std::uint32_t uiR = (uiColor >> 16) & 0xFF;
    const std::uint32_t uiG = (uiColor >> 8) & 0xFF;
    const std::uint32_t uiB = uiColor & 0xFF;
    std::uint32_t uiPixel = WriteD3D9Channel(uiA, pkInfo->uiAlphaMask);
    if (pkInfo->eKind == FormatKind::Luminance) {
        // Rec. 601 luma, as the image library computes it.
        uiPixel |= WriteD3D9Channel((uiR * 299 + uiG * 587 + uiB * 114 + 500) / 1000, pkInfo->uiRedMask);
    } else {
        uiPixel |= WriteD3D9Channel(uiR, pkInfo->uiRedMask) | WriteD3D9Channel(uiG, pkInfo->uiGreenMask) |
                   WriteD3D9Channel(uiB, pkInfo->uiBlueMask);
    }
    for (UINT i = 0; i < pkInfo->uiBits / 8; ++i) pucPixel[i] = static_cast<std::uint8_t>(uiPixel >> (8 * i));
}

}  // namespace d3d9
