// The mapping between the engine's pixel formats and Direct3D 9 formats.
#pragma once

#include "engine/main/image/pixel_format.h"
#include "platform/d3d9/d3d9_types.h"

class NiDX9PixelFormat {
public:
    // A copy of the engine's predefined format for the Direct3D format (the
    // default format when there is none), its renderer hint set to the
    // Direct3D format.
    static NiPixelFormat FromD3DFormat(d3d9::D3DFORMAT eFormat);
    // The same, allocated for the caller.
    static NiPixelFormat* CreateFromD3DFormat(d3d9::D3DFORMAT eFormat);
    // The renderer hint when the format carries one; otherwise the Direct3D
    // format its format code, bits per pixel and channel masks describe
    // (D3DFMT_UNKNOWN when none does).
    static d3d9::D3DFORMAT ToD3DFormat(const NiPixelFormat& kFormat);
};
