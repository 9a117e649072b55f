#include "engine/dx9/dx9_renderer_statics.h"

#include "platform/d3d9/direct3d.h"

#include <cmath>
#include <cstring>
#include <iterator>

d3d9::IDirect3D9* NiDX9RendererStatics::ms_pkD3D9 = nullptr;
char NiDX9RendererStatics::ms_acLastError[LAST_ERROR_SIZE] = {};
d3d9::D3DFORMAT NiDX9RendererStatics::ms_aeDisplayFormats[MAX_DISPLAY_FORMATS] = {};
std::uint32_t NiDX9RendererStatics::ms_uiDisplayFormats = 0;
std::uint8_t NiDX9RendererStatics::ms_ucLightingFlag = 0;

namespace ni_dx9_renderer_statics {

using namespace d3d9;

// By frame-buffer format code: the Direct3D format and its display format.
struct NiDX9FrameBufferFormatRow {
    D3DFORMAT eFormat;
    D3DFORMAT eDisplay;
};
constexpr NiDX9FrameBufferFormatRow g_akDX9FrameBufferFormats[NiDX9RendererStatics::FBFMT_NUM] = {
    {D3DFMT_UNKNOWN, D3DFMT_UNKNOWN},       {D3DFMT_R8G8B8, D3DFMT_R8G8B8},
    {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8},     {D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8},
    {D3DFMT_R5G6B5, D3DFMT_R5G6B5},         {D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5},
    {D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5},     {D3DFMT_A4R4G4B4, D3DFMT_X4R4G4B4},
    {D3DFMT_R3G3B2, D3DFMT_R3G3B2},         {D3DFMT_A8, D3DFMT_UNKNOWN},
    {D3DFMT_A8R3G3B2, D3DFMT_UNKNOWN},      {D3DFMT_X4R4G4B4, D3DFMT_X4R4G4B4},
    {D3DFMT_R16F, D3DFMT_UNKNOWN},          {D3DFMT_G16R16F, D3DFMT_UNKNOWN},
    {D3DFMT_A16B16G16R16F, D3DFMT_UNKNOWN}, {D3DFMT_R32F, D3DFMT_UNKNOWN},
    {D3DFMT_G32R32F, D3DFMT_UNKNOWN},       {D3DFMT_A32B32G32R32F, D3DFMT_UNKNOWN},
};

// Presentation intervals by code 0-4.
constexpr std::uint32_t g_auiDX9PresentationIntervals[] = {
    D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_TWO,
    D3DPRESENT_INTERVAL_THREE, D3DPRESENT_INTERVAL_FOUR};

struct NiDX9DescriptionPart {
    std::uint32_t uiFlag;
    const char* pcText;
};
constexpr NiDX9DescriptionPart g_akDX9DescriptionParts[] = {
    {D3DCREATE_PUREDEVICE, "PURE"},
    {D3DCREATE_MULTITHREADED, " MT"},
    {D3DCREATE_HARDWARE_VERTEXPROCESSING, " HWVP"},
    {D3DCREATE_MIXED_VERTEXPROCESSING, " MIXVP"},
    {D3DCREATE_SOFTWARE_VERTEXPROCESSING, " SWVP"},
};

std::uint32_t DX9ColorChannel(float fValue, std::uint32_t uiShift) {
    // NaN and out-of-range channels are kept within the channel's byte.
    float fScaled = fValue * 255.0f;
    if (!(fScaled > 0.0f)) fScaled = 0.0f;
    if (fScaled > 255.0f) fScaled = 255.0f;
    return static_cast<std::uint32_t>(std::lround(fScaled)) << uiShift;
}

}  // namespace ni_dx9_renderer_statics

d3d9::IDirect3D9* NiDX9RendererStatics::CreateDirect3D() {
    if (!ms_pkD3D9) ms_pkD3D9 = d3d9::Direct3DCreate9(d3d9::D3D_SDK_VERSION);
    return ms_pkD3D9;
}

void NiDX9RendererStatics::ReleaseDirect3D() { d3d9::SafeRelease(ms_pkD3D9); }

void NiDX9RendererStatics::SetLastErrorString(const char* pcText) {
    if (!pcText) {
        ms_acLastError[0] = '\0';
        return;
    }
    std::size_t stLength = std::strlen(pcText);
    if (stLength > LAST_ERROR_SIZE - 1) stLength = LAST_ERROR_SIZE - 1;
    std::memcpy(ms_acLastError, pcText, stLength);
    ms_acLastError[stLength] = '\0';
}

std::uint32_t NiDX9RendererStatics::GetFrameBufferFormat(d3d9::D3DFORMAT eFormat) {
    if (eFormat == d3d9::D3DFMT_UNKNOWN) return FBFMT_UNKNOWN;
    for (std::uint32_t i = 1; i < FBFMT_NUM; ++i) {
        if (ni_dx9_renderer_statics::g_akDX9FrameBufferFormats[i].eFormat == eFormat) return i;
    }
    return FBFMT_UNKNOWN;
}

d3d9::D3DFORMAT NiDX9RendererStatics::GetDisplayFormat(std::uint32_t uiFrameBufferFormat) {
    return uiFrameBufferFormat < FBFMT_NUM
               ? ni_dx9_renderer_statics::g_akDX9FrameBufferFormats[uiFrameBufferFormat].eDisplay
               : d3d9::D3DFMT_UNKNOWN;
}

d3d9::D3DFORMAT NiDX9RendererStatics::GetD3DFormat(std::uint32_t uiFrameBufferFormat) {
    return uiFrameBufferFormat < FBFMT_NUM
               ? ni_dx9_renderer_statics::g_akDX9FrameBufferFormats[uiFrameBufferFormat].eFormat
               : d3d9::D3DFMT_UNKNOWN;
}

std::uint32_t NiDX9RendererStatics::GetPresentationInterval(std::uint32_t uiCode) {
    return uiCode < std::size(ni_dx9_renderer_statics::g_auiDX9PresentationIntervals)
               ? ni_dx9_renderer_statics::g_auiDX9PresentationIntervals[uiCode]
               : d3d9::D3DPRESENT_INTERVAL_DEFAULT;
}

d3d9::D3DMULTISAMPLE_TYPE NiDX9RendererStatics::GetMultiSampleType(std::uint32_t uiMode) {
    if (uiMode == 0x80000000u) return d3d9::D3DMULTISAMPLE_NONMASKABLE;
    const std::uint32_t uiSamples = uiMode >> 16;
    if (uiSamples >= 1 && uiSamples <= 15) return static_cast<d3d9::D3DMULTISAMPLE_TYPE>(uiSamples + 1);
    return d3d9::D3DMULTISAMPLE_NONE;
}

void NiDX9RendererStatics::AddDisplayFormat(d3d9::D3DFORMAT eFormat) {
    for (std::uint32_t i = 0; i < ms_uiDisplayFormats; ++i) {
        if (ms_aeDisplayFormats[i] == eFormat) return;
    }
    if (ms_uiDisplayFormats < MAX_DISPLAY_FORMATS) ms_aeDisplayFormats[ms_uiDisplayFormats++] = eFormat;
}

d3d9::D3DFORMAT NiDX9RendererStatics::GetDisplayFormatAt(std::uint32_t uiIndex) {
    return uiIndex < ms_uiDisplayFormats ? ms_aeDisplayFormats[uiIndex] : d3d9::D3DFMT_UNKNOWN;
}

std::uint32_t NiDX9RendererStatics::GetClosestRefreshRate(const std::uint32_t* puiRates,
                                                          std::uint32_t uiRateCount,
                                                          std::uint32_t uiRequest) {
    if (uiRequest == 0 || !puiRates) return 0;
    std::uint32_t uiBest = 0;
    std::uint64_t uiBestDistance = UINT64_MAX;
    for (std::uint32_t i = 0; i < uiRateCount; ++i) {
        const std::uint64_t uiDistance =
            puiRates[i] > uiRequest ? puiRates[i] - uiRequest : uiRequest - puiRates[i];
        if (uiDistance < uiBestDistance) {
            uiBestDistance = uiDistance;
            uiBest = puiRates[i];
        }
    }
    return uiBest;
}

const char* NiDX9RendererStatics::BuildDeviceDescription(std::uint32_t uiBehaviorFlags,
                                                         char (&acText)[DEVICE_DESCRIPTION_SIZE]) {
    std::size_t stUsed = 0;
    acText[0] = '\0';
    for (const ni_dx9_renderer_statics::NiDX9DescriptionPart& kPart :
         ni_dx9_renderer_statics::g_akDX9DescriptionParts) {
        if (!(uiBehaviorFlags & kPart.uiFlag)) continue;
        for (const char* pc = kPart.pcText; *pc && stUsed < DEVICE_DESCRIPTION_SIZE - 1; ++pc) {
            acText[stUsed++] = *pc;
        }
        acText[stUsed] = '\0';
    }
    return acText;
}

std::uint32_t NiDX9RendererStatics::PackBackgroundColor(const NiColorA& kColor) {
    return ni_dx9_renderer_statics::DX9ColorChannel(kColor.a, 24) |
           ni_dx9_renderer_statics::DX9ColorChannel(kColor.r, 16) |
           ni_dx9_renderer_statics::DX9ColorChannel(kColor.g, 8) |
           ni_dx9_renderer_statics::DX9ColorChannel(kColor.b, 0);
}

NiColorA NiDX9RendererStatics::UnpackBackgroundColor(std::uint32_t uiColor) {
    const float fScale = 0.003921569f;  // 1 / 255
    return NiColorA(static_cast<float>((uiColor >> 16) & 0xFF) * fScale,
                    static_cast<float>((uiColor >> 8) & 0xFF) * fScale,
                    static_cast<float>(uiColor & 0xFF) * fScale,
                    static_cast<float>((uiColor >> 24) & 0xFF) * fScale);
}

void NiDX9RendererStatics::ConvertToD3DMatrix(const NiMatrix3& kRotate, const NiPoint3& kTranslate,
                                              float fScale, d3d9::D3DMATRIX& kD3DMatrix) {
    for (std::uint32_t i = 0; i < 3; ++i) {
        for (std::uint32_t j = 0; j < 3; ++j) kD3DMatrix.m[i][j] = fScale * kRotate.GetEntry(j, i);
        kD3DMatrix.m[i][3] = 0.0f;
    }
    kD3DMatrix.m[3][0] = kTranslate.x;
    kD3DMatrix.m[3][1] = kTranslate.y;
    kD3DMatrix.m[3][2] = kTranslate.z;
    kD3DMatrix.m[3][3] = 1.0f;
}

void NiDX9RendererStatics::ConvertToD3DMatrixTransposed(const NiMatrix3& kRotate, const NiPoint3& kTranslate,
                                                        float fScale, d3d9::D3DMATRIX& kD3DMatrix) {
    const float afTranslate[3] = {kTranslate.x, kTranslate.y, kTranslate.z};
    for (std::uint32_t i = 0; i < 3; ++i) {
        for (std::uint32_t j = 0; j < 3; ++j) kD3DMatrix.m[i][j] = fScale * kRotate.GetEntry(i, j);
        kD3DMatrix.m[i][3] = afTranslate[i];
    }
    kD3DMatrix.m[3][0] = 0.0f;
    kD3DMatrix.m[3][1] = 0.0f;
    kD3DMatrix.m[3][2] = 0.0f;
    kD3DMatrix.m[3][3] = 1.0f;
}
