// The placeholder images: small checkerboards whose colours tell why a
// texture could not be made, cached per reason and built in one format.
#include "engine/main/texture.h"

#include <algorithm>
#include <cstring>

namespace ni_texture_placeholder {

struct Color {
    float m_fRed;
    float m_fGreen;
    float m_fBlue;
    float m_fAlpha;
};

constexpr Color MAGENTA = {1, 0, 1, 1};
constexpr Color BLUE = {0, 0, 1, 1};
constexpr Color YELLOW = {1, 1, 0, 1};
constexpr Color GREEN = {0, 1, 0, 1};
constexpr Color RED = {1, 0, 0, 1};
constexpr Color CYAN = {0, 1, 1, 1};

struct Entry {
    const char* m_pcReason;
    std::uint32_t m_uiFaces;
    Color m_kA;
    Color m_kB;
};

// Indexed by the low bits of the reason code.
const Entry g_akEntries[NiTexture::NUM_PLACEHOLDERS] = {
    {"Generic", 1, MAGENTA, MAGENTA},
    {"No 2D match", 1, BLUE, YELLOW},
    {"No CubeMap match", 6, GREEN, RED},
    {"No converter", 1, CYAN, YELLOW},
    {"Failed convert", 1, RED, YELLOW},
    {"File not found", 1, MAGENTA, MAGENTA},
    {"Bad dimensions", 1, CYAN, CYAN},
    {"Cube map failed convert", 6, GREEN, YELLOW},
    {"Cube map file not found", 6, GREEN, MAGENTA},
    {"Cube map bad dimensions", 6, GREEN, CYAN},
};

// Counted by hand: these outlive no engine shut-down.
NiPixelData* g_apkCache[NiTexture::NUM_PLACEHOLDERS] = {};
NiPixelFormat g_kFormat = NiPixelFormat::RGBA32;
NiTexture::PlaceholderFunction g_pfnHook = nullptr;

std::uint32_t PackColor(const Color& kColor, const NiPixelFormat& kFormat) {
    NiPixelChannelMasks kMasks;
    kFormat.GetChannelMasks(kMasks);
    const float afValues[4] = {kColor.m_fRed, kColor.m_fGreen, kColor.m_fBlue, kColor.m_fAlpha};
    std::uint32_t uiPixel = 0;
    for (std::uint32_t c = 0; c < 4; ++c) {
        std::uint32_t uiValue = static_cast<std::uint32_t>(static_cast<std::int32_t>(afValues[c] * 255.0f));
        std::uint32_t uiShift = kMasks.m_aucShift[c];
        uiPixel |= (uiShift < 32 ? uiValue << uiShift : 0) & kMasks.m_auiMask[c];
    }
    return uiPixel;
}

NiPixelData* Build(std::uint32_t uiIndex, const Entry& kEntry) {
    NiPixelData* pkImage = new NiPixelData(NiTexture::PLACEHOLDER_SIZE, NiTexture::PLACEHOLDER_SIZE,
                                           g_kFormat, 1, kEntry.m_uiFaces);
    std::uint32_t uiA = PackColor(kEntry.m_kA, g_kFormat);
    std::uint32_t uiB = PackColor(kEntry.m_kB, g_kFormat);
    std::uint32_t uiBytes = std::min(4u, g_kFormat.GetBitsPerPixel() / 8u);
    std::uint8_t aucA[4] = {std::uint8_t(uiA), std::uint8_t(uiA >> 8), std::uint8_t(uiA >> 16),
                            std::uint8_t(uiA >> 24)};
    std::uint8_t aucB[4] = {std::uint8_t(uiB), std::uint8_t(uiB >> 8), std::uint8_t(uiB >> 16),
                            std::uint8_t(uiB >> 24)};
    std::uint32_t uiStride = pkImage->GetBytesPerPixel();
    for (std::uint32_t f = 0; f < kEntry.m_uiFaces; ++f) {
        std::uint8_t* puc = pkImage->GetPixels(0, f);
        for (std::uint32_t y = 0; y < NiTexture::PLACEHOLDER_SIZE; ++y) {
            for (std::uint32_t x = 0; x < NiTexture::PLACEHOLDER_SIZE; ++x) {
                const std::uint8_t* pucColor = (y / 16 == x / 16) ? aucA : aucB;
                std::memcpy(puc + (y * NiTexture::PLACEHOLDER_SIZE + x) * uiStride, pucColor,
                            std::min(uiBytes, uiStride));
            }
        }
    }
    pkImage->IncRefCount();
    g_apkCache[uiIndex] = pkImage;
    return pkImage;
}

}  // namespace ni_texture_placeholder

NiPixelData* NiTexture::GetPlaceholderPixelData(NiTexture*, std::uint32_t uiReasonCode) {
    using namespace ni_texture_placeholder;
    std::uint32_t uiIndex = uiReasonCode & 0x7FFFFFFFu;
    if (uiIndex >= NUM_PLACEHOLDERS) {
        return nullptr;
    }
    if (g_apkCache[uiIndex]) {
        return g_apkCache[uiIndex];
    }
    const Entry& kEntry = (uiReasonCode & 0x80000000u) ? g_akEntries[uiIndex] : g_akEntries[0];
    return Build(uiIndex, kEntry);
}

const char* NiTexture::GetPlaceholderReasonText(std::uint32_t uiReasonCode) {
    std::uint32_t uiIndex = uiReasonCode & 0x7FFFFFFFu;
    return uiIndex < NUM_PLACEHOLDERS ? ni_texture_placeholder::g_akEntries[uiIndex].m_pcReason : nullptr;
}

void NiTexture::SetPlaceholderFormat(const NiPixelFormat& kFormat) {
    ni_texture_placeholder::g_kFormat = kFormat;
    ReleasePlaceholders();
}

const NiPixelFormat& NiTexture::GetPlaceholderFormat() { return ni_texture_placeholder::g_kFormat; }

void NiTexture::ReleasePlaceholders() {
    for (NiPixelData*& pkImage : ni_texture_placeholder::g_apkCache) {
        if (pkImage) {
            NiPixelData* pkOld = pkImage;
            pkImage = nullptr;
            pkOld->DecRefCount();
        }
    }
}

void NiTexture::SetPlaceholderHook(PlaceholderFunction pfnHook) {
    ni_texture_placeholder::g_pfnHook = pfnHook;
}

NiTexture::PlaceholderFunction NiTexture::GetPlaceholderHook() { return ni_texture_placeholder::g_pfnHook; }

NiPixelData* NiTexture::CallPlaceholderHook(NiTexture* pkTexture, std::uint32_t uiReasonCode) {
    if (!ni_texture_placeholder::g_pfnHook) {
        ni_texture_placeholder::g_pfnHook = &NiTexture::GetPlaceholderPixelData;
    }
    return ni_texture_placeholder::g_pfnHook(pkTexture, uiReasonCode);
}

void NiTexture::InitClassData() {
    SetPlaceholderFormat(NiPixelFormat::RGBA32);
    SetPlaceholderHook(&NiTexture::GetPlaceholderPixelData);
}

void NiTexture::ShutdownClassData() { ReleasePlaceholders(); }
