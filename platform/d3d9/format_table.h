// What the stand-in knows of each surface format: its name, size, block
// layout and colour channels. Memory layouts (pitches, level sizes) and the
// pixel conversions of Clear, StretchRect and screenshots all read this one
// table.
#pragma once

#include "platform/d3d9/d3d9_types.h"

#include <cstddef>

namespace d3d9 {

enum class FormatKind : std::uint8_t {
    Colour,     // channels by mask (alpha, red, green, blue)
    Luminance,  // luminance in the red mask, optional alpha
    Palette,
    Bump,
    Float,
    Depth,
    Index,
    Compressed,  // 4 x 4 blocks
};

struct FormatInfo {
    D3DFORMAT eFormat;
    const char* pcName;
    FormatKind eKind;
    // Bits per pixel; bytes per 4 x 4 block for compressed formats.
    UINT uiBits;
    DWORD uiAlphaMask;
    DWORD uiRedMask;
    DWORD uiGreenMask;
    DWORD uiBlueMask;
};

// The row of a format; null for a format the stand-in does not know.
const FormatInfo* FindFormatInfo(D3DFORMAT eFormat);
// "D3DFMT_..." of a known format; "D3DFMT_UNKNOWN" otherwise.
const char* FormatName(D3DFORMAT eFormat);
bool IsCompressedFormat(D3DFORMAT eFormat);
bool IsDepthFormat(D3DFORMAT eFormat);

// Bytes of one row of pixels (one row of blocks for compressed formats) and
// the number of such rows of a surface; 0 for an unknown format.
UINT FormatRowPitch(D3DFORMAT eFormat, UINT uiWidth);
UINT FormatRowCount(D3DFORMAT eFormat, UINT uiHeight);
// Pitch x rows, in 64 bits.
std::uint64_t FormatSurfaceBytes(D3DFORMAT eFormat, UINT uiWidth, UINT uiHeight);

// A pixel of a colour format (masks) from and to 8-bit A, R, G, B packed as
// 0xAARRGGBB. Formats without an alpha mask read as opaque. Only colour and
// luminance formats of 8 to 32 bits convert; the others answer false.
bool CanConvertPixels(D3DFORMAT eFormat);
D3DCOLOR ReadPixelARGB(D3DFORMAT eFormat, const std::uint8_t* pucPixel);
void WritePixelARGB(D3DFORMAT eFormat, D3DCOLOR uiColor, std::uint8_t* pucPixel);

}  // namespace d3d9
