// The members of the Direct3D 9 renderer that need no renderer object: the
// process-wide Direct3D object and last error text, the format and mode
// tables, the display-format candidates, the device description, the clear
// colour layout and the conversion of engine transforms into Direct3D
// matrices. The renderer class derives from this, so they are reached as
// NiDX9Renderer::GetFrameBufferFormat and so on.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point3.h"
#include "platform/d3d9/d3d9_types.h"

#include <cstdint>

namespace d3d9 {
class IDirect3D9;
}

class NiDX9RendererStatics {
public:
    // Engine frame-buffer format codes.
    enum FrameBufferFormat : std::uint32_t {
        FBFMT_UNKNOWN = 0,
        FBFMT_R8G8B8,
        FBFMT_A8R8G8B8,
        FBFMT_X8R8G8B8,
        FBFMT_R5G6B5,
        FBFMT_X1R5G5B5,
        FBFMT_A1R5G5B5,
        FBFMT_A4R4G4B4,
        FBFMT_R3G3B2,
        FBFMT_A8,
        FBFMT_A8R3G3B2,
        FBFMT_X4R4G4B4,
        FBFMT_R16F,
        FBFMT_G16R16F,
        FBFMT_A16B16G16R16F,
        FBFMT_R32F,
        FBFMT_G32R32F,
        FBFMT_A32B32G32R32F,
        FBFMT_NUM,
    };

    static constexpr std::uint32_t LAST_ERROR_SIZE = 256;
    static constexpr std::uint32_t DEVICE_DESCRIPTION_SIZE = 32;
    static constexpr std::uint32_t MAX_DISPLAY_FORMATS = 16;

    // The process-wide Direct3D object: made once, released at shut-down.
    static d3d9::IDirect3D9* GetDirect3D() { return ms_pkD3D9; }
    static d3d9::IDirect3D9* CreateDirect3D();
    static void ReleaseDirect3D();

    // At most 255 characters are kept; null empties the text.
    static void SetLastErrorString(const char* pcText);
    static const char* GetLastErrorString() { return ms_acLastError; }

    // FBFMT_UNKNOWN for a format outside the table.
    static std::uint32_t GetFrameBufferFormat(d3d9::D3DFORMAT eFormat);
    // The display format of a frame-buffer format; D3DFMT_UNKNOWN when none.
    static d3d9::D3DFORMAT GetDisplayFormat(std::uint32_t uiFrameBufferFormat);
    // The inverse of GetFrameBufferFormat; D3DFMT_UNKNOWN outside 1-17.
    static d3d9::D3DFORMAT GetD3DFormat(std::uint32_t uiFrameBufferFormat);
    // 0 immediate, 1-4 one to four vertical blanks; else the default.
    static std::uint32_t GetPresentationInterval(std::uint32_t uiCode);
    static d3d9::D3DMULTISAMPLE_TYPE GetMultiSampleType(std::uint32_t uiMode);

    // Candidate display formats for the adapter and mode enumeration.
    static void AddDisplayFormat(d3d9::D3DFORMAT eFormat);
    static std::uint32_t GetDisplayFormatCount() { return ms_uiDisplayFormats; }
    static d3d9::D3DFORMAT GetDisplayFormatAt(std::uint32_t uiIndex);
    static void RemoveAllDisplayFormats() { ms_uiDisplayFormats = 0; }

    // 0 for a request of 0 (or no rates); otherwise the nearest listed rate,
    // the earlier one on a tie.
    static std::uint32_t GetClosestRefreshRate(const std::uint32_t* puiRates, std::uint32_t uiRateCount,
                                               std::uint32_t uiRequest);

    // "PURE", " MT", " HWVP", " MIXVP", " SWVP" for the behaviour flags set,
    // bounded by the 32-character buffer; returns the buffer.
    static const char* BuildDeviceDescription(std::uint32_t uiBehaviorFlags,
                                              char (&acText)[DEVICE_DESCRIPTION_SIZE]);

    // Clear colour in Direct3D layout (alpha 24-31, red, green, blue 0-7):
    // each channel times 255, rounded, kept within 0-255.
    static std::uint32_t PackBackgroundColor(const NiColorA& kColor);
    static NiColorA UnpackBackgroundColor(std::uint32_t uiColor);

    // Row-vector world matrix: rows 1-3 are s times R's columns, row 4 is T.
    static void ConvertToD3DMatrix(const NiMatrix3& kRotate, const NiPoint3& kTranslate, float fScale,
                                   d3d9::D3DMATRIX& kD3DMatrix);
    static void ConvertToD3DMatrixTransposed(const NiMatrix3& kRotate, const NiPoint3& kTranslate,
                                             float fScale, d3d9::D3DMATRIX& kD3DMatrix);

    // The process-wide flag byte the light code reads.
    static void SetLightingFlag(bool bFlag) { ms_ucLightingFlag = bFlag ? 1 : 0; }
    static bool GetLightingFlag() { return ms_ucLightingFlag != 0; }

private:
    static d3d9::IDirect3D9* ms_pkD3D9;
    static char ms_acLastError[LAST_ERROR_SIZE];
    static d3d9::D3DFORMAT ms_aeDisplayFormats[MAX_DISPLAY_FORMATS];
    static std::uint32_t ms_uiDisplayFormats;
    static std::uint8_t ms_ucLightingFlag;
};
