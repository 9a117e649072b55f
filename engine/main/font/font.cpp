#include "engine/main/font/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/main/image/pixel_data.h"
#include "engine/main/image/pixel_format.h"
#include "engine/main/renderer.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/binary_stream.h"
#include "engine/system/file_stream.h"
#include "engine/system/path.h"

NiImplementRootRTTI(NiFont);

namespace {

// Little-endian fields with a sticky failure: a short read fails every read
// after it and yields zeros.
class NiFontFileCursor {
public:
    explicit NiFontFileCursor(NiBinaryStream& kStream) : m_kStream(kStream) {}

    bool Bytes(void* pvOut, std::uint32_t uiBytes) {
        if (m_bFailed || m_kStream.GetRemainingBytes() < uiBytes ||
            m_kStream.Read(pvOut, uiBytes) != uiBytes) {
            m_bFailed = true;
            std::memset(pvOut, 0, uiBytes);
            return false;
        }
        return true;
    }
    std::uint32_t U32() {
        std::uint8_t b[4];
        Bytes(b, 4);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    std::uint16_t U16() {
        std::uint8_t b[2];
        Bytes(b, 2);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint8_t U8() {
        std::uint8_t b = 0;
        Bytes(&b, 1);
        return b;
    }
    float F32() {
        const std::uint32_t uiBits = U32();
        float f;
        std::memcpy(&f, &uiBits, 4);
        return f;
    }
    // Whether a table of uiCount records of uiRecordBytes each can still be
    // read (in 64 bits, before anything is allocated for it).
    bool Holds(std::uint64_t uiCount, std::uint64_t uiRecordBytes) const {
        return !m_bFailed && uiCount * uiRecordBytes <= m_kStream.GetRemainingBytes();
    }
    bool Failed() const { return m_bFailed; }

private:
    NiBinaryStream& m_kStream;
    bool m_bFailed = false;
};

// An old file's normalised coordinate as a pixel value: NaN and values
// below 0 give 0, values past the 16-bit range give 65535.
std::uint16_t NiFontOldCoordinate(float fNormalised, std::uint32_t uiSize) {
    const double dPixels = static_cast<double>(fNormalised) * uiSize;
    if (!(dPixels > 0.0)) return 0;
    if (dPixels >= 65535.0) return 65535;
    return static_cast<std::uint16_t>(dPixels);
}

}  // namespace

NiFont::NiFont(NiRenderer* pkRenderer) : m_spRenderer(pkRenderer) {}

NiFont::~NiFont() = default;

NiFont* NiFont::Create(NiRenderer* pkRenderer, const char* pcPath) {
    NiFont* pkFont = new NiFont(pkRenderer);
    if (!pkFont->Load(pcPath)) {
        delete pkFont;
        return nullptr;
    }
    return pkFont;
}

void NiFont::Reset() {
    m_acName.fill('\0');
    m_uiHeight = 0;
    m_uiCharHeight = 0;
    m_usCellMetric = 0;
    m_usColumnWidth = 0;
    m_uiFlags = 0;
    m_uiGlyphCount = 0;
    for (auto& kBucket : m_akGlyphMap) kBucket.clear();
    m_kGlyphTexture.clear();
    m_kGlyphRects.clear();
    m_kTextures.clear();
}

bool NiFont::Fail(std::uint32_t uiError) {
    Reset();
    m_uiLastError = uiError;
    return false;
}

bool NiFont::Load(const char* pcPath) {
    if (pcPath == nullptr || std::strlen(pcPath) >= MAX_PATH_SIZE) return Fail(ERR_BADFILE);
    char acPath[MAX_PATH_SIZE];
    std::strcpy(acPath, pcPath);
    NiStandardizePath(acPath);
    std::unique_ptr<NiBinaryStream> pkFile(
        NiFileStream::Open(acPath, NiFileStream::READ_ONLY, NiFileStream::DEFAULT_BUFFER_SIZE));
    if (!pkFile || !pkFile->IsUsable()) return Fail(ERR_BADFILE);
    return LoadFromStream(*pkFile);
}

bool NiFont::LoadFromStream(NiBinaryStream& kStream) {
    Reset();
    m_uiLastError = ERR_OK;
    kStream.SetEndianSwap(false);
    NiFontFileCursor kCursor(kStream);
    if (kCursor.U32() != MAGIC || kCursor.Failed()) return Fail(ERR_BADFILE);
    const std::uint32_t uiVersion = kCursor.U32();
    if (kCursor.Failed()) return Fail(ERR_BADFILE);
    if (uiVersion > CURRENT_VERSION) return Fail(ERR_BADVERSION);
    const bool bRead = uiVersion == CURRENT_VERSION ? ReadCurrent(kStream) : ReadOld(kStream, uiVersion);
    if (!bRead || !GlyphsAreSound()) return Fail(ERR_BADFILE);
    return true;
}

void NiFont::MapGlyph(std::uint16_t usCode, std::uint16_t usIndex) {
    std::vector<GlyphEntry>& kBucket = m_akGlyphMap[usCode % GLYPH_BUCKETS];
    for (GlyphEntry& kEntry : kBucket) {
        if (kEntry.m_usCode == usCode) {
            kEntry.m_usIndex = usIndex;
            return;
        }
    }
    kBucket.insert(kBucket.begin(), GlyphEntry{usCode, usIndex});
}

bool NiFont::ReadCurrent(NiBinaryStream& kStream) {
    NiFontFileCursor kCursor(kStream);
    // The name with its terminator must fit the name field.
    const std::uint32_t uiNameLength = kCursor.U32();
    if (kCursor.Failed() || uiNameLength >= NAME_SIZE) return false;
    kCursor.Bytes(m_acName.data(), uiNameLength + 1);
    m_acName[NAME_SIZE - 1] = '\0';
    m_acName[uiNameLength] = '\0';
    m_uiHeight = kCursor.U32();
    m_uiCharHeight = kCursor.U32();
    m_usColumnWidth = kCursor.U16();
    m_usCellMetric = kCursor.U16();
    m_uiFlags = kCursor.U32();
    m_uiGlyphCount = kCursor.U32();
    // Each glyph has a code, a texture index and a rectangle.
    if (!kCursor.Holds(m_uiGlyphCount, 2 + 1 + 8) || m_uiGlyphCount > 0x10000) return false;

    std::vector<std::uint16_t> kCodes(m_uiGlyphCount);
    for (std::uint16_t& usCode : kCodes) usCode = kCursor.U16();
    m_kGlyphTexture.resize(m_uiGlyphCount);
    for (std::uint8_t& ucTexture : m_kGlyphTexture) ucTexture = kCursor.U8();
    m_kGlyphRects.resize(m_uiGlyphCount);
    for (GlyphRect& kRect : m_kGlyphRects) {
        kRect.m_usLeft = kCursor.U16();
        kRect.m_usTop = kCursor.U16();
        kRect.m_usRight = kCursor.U16();
        kRect.m_usBottom = kCursor.U16();
    }
    const std::uint32_t uiTextures = kCursor.U32();
    // Every block holds at least its three size fields.
    if (!kCursor.Holds(uiTextures, 12)) return false;
    for (std::uint32_t i = 0; i < m_uiGlyphCount; ++i) MapGlyph(kCodes[i], static_cast<std::uint16_t>(i));
    m_kTextures.resize(uiTextures);
    for (std::uint32_t i = 0; i < uiTextures; ++i) {
        if (!ReadTextureBlock(kStream, i)) return false;
    }
    return true;
}

bool NiFont::ReadOld(NiBinaryStream& kStream, std::uint32_t uiVersion) {
    NiFontFileCursor kCursor(kStream);
    if (uiVersion == 0) {
        char acSkipped[128];
        kCursor.Bytes(acSkipped, sizeof acSkipped);
    }
    m_uiHeight = kCursor.U32();
    m_uiCharHeight = kCursor.U32();
    m_usCellMetric = static_cast<std::uint16_t>(m_uiCharHeight);
    m_usColumnWidth = static_cast<std::uint16_t>(m_uiCharHeight);
    m_uiFlags = kCursor.U32();
    m_uiGlyphCount = kCursor.U32();
    // Each glyph has a code byte and four coordinates.
    if (!kCursor.Holds(m_uiGlyphCount, 1 + 16) || m_uiGlyphCount > 0x10000) return false;
    std::vector<std::uint16_t> kCodes(m_uiGlyphCount);
    for (std::uint16_t& usCode : kCodes) usCode = NiFontWiden(static_cast<char>(kCursor.U8()));
    const std::uint32_t uiTexWidth = kCursor.U32();
    const std::uint32_t uiTexHeight = kCursor.U32();
    kCursor.U32();  // not used
    m_kGlyphRects.resize(m_uiGlyphCount);
    for (GlyphRect& kRect : m_kGlyphRects) {
        kRect.m_usLeft = NiFontOldCoordinate(kCursor.F32(), uiTexWidth);
        kRect.m_usTop = NiFontOldCoordinate(kCursor.F32(), uiTexHeight);
        kRect.m_usRight = NiFontOldCoordinate(kCursor.F32(), uiTexWidth);
        kRect.m_usBottom = NiFontOldCoordinate(kCursor.F32(), uiTexHeight);
    }
    if (uiVersion < 2) {
        for (int i = 0; i < 4; ++i) kCursor.F32();  // not used
    }
    if (kCursor.Failed()) return false;
    for (std::uint32_t i = 0; i < m_uiGlyphCount; ++i) MapGlyph(kCodes[i], static_cast<std::uint16_t>(i));
    m_kTextures.resize(1);
    return ReadTextureBlock(kStream, 0);
}

bool NiFont::ReadTextureBlock(NiBinaryStream& kStream, std::uint32_t uiIndex) {
    NiFontFileCursor kCursor(kStream);
    const std::uint32_t uiWidth = kCursor.U32();
    const std::uint32_t uiHeight = kCursor.U32();
    const std::uint32_t uiBitsPerPixel = kCursor.U32();
    // The stored texture is 32-bit RGBA: other pixel sizes would under- or
    // overfill it.
    if (kCursor.Failed() || uiBitsPerPixel != 32 || uiWidth == 0 || uiHeight == 0) return false;
    const std::uint64_t uiBytes = static_cast<std::uint64_t>(uiWidth) * uiHeight * 4;
    if (uiBytes > 0x7FFFFFFF || !kCursor.Holds(uiBytes, 1)) return false;
    NiPixelData* pkPixels = new NiPixelData(uiWidth, uiHeight, NiPixelFormat::RGBA32);
    NiRefPtr<NiPixelData> spPixels(pkPixels);
    if (!kCursor.Bytes(pkPixels->GetPixels(), static_cast<std::uint32_t>(uiBytes))) return false;
    m_kTextures[uiIndex] = NiSourceTexture::Create(pkPixels, NiTexture::FormatPrefs());
    return true;
}

bool NiFont::GlyphsAreSound() const {
    // Characters without a glyph are drawn as glyph 0, so it must exist.
    if (m_uiGlyphCount == 0) return false;
    for (const GlyphRect& kRect : m_kGlyphRects) {
        if (kRect.m_usRight < kRect.m_usLeft || kRect.m_usBottom < kRect.m_usTop) return false;
    }
    for (std::uint8_t ucTexture : m_kGlyphTexture) {
        if (ucTexture >= m_kTextures.size()) return false;
    }
    return true;
}

std::uint16_t NiFont::GetGlyphIndex(std::uint16_t usCode) const {
    for (const GlyphEntry& kEntry : m_akGlyphMap[usCode % GLYPH_BUCKETS]) {
        if (kEntry.m_usCode == usCode) return kEntry.m_usIndex;
    }
    return 0;
}

std::uint32_t NiFont::GetGlyphTexture(std::uint16_t usGlyph) const {
    return usGlyph < m_kGlyphTexture.size() ? m_kGlyphTexture[usGlyph] : 0;
}

void NiFont::Measure(std::u16string_view kText, std::uint8_t ucDirection, float& fWidth,
                     float& fHeight) const {
    const std::uint16_t usLine = static_cast<std::uint16_t>(m_uiCharHeight);
    const bool bVertical = ucDirection >= NIFONT_TOP_TO_BOTTOM;
    std::uint16_t usWidth = bVertical ? usLine : 0;
    std::uint16_t usHeight = bVertical ? 0 : usLine;
    std::uint16_t usPen = 0;
    for (char16_t c : kText) {
        if (bVertical) {
            if (c == u'\n') {
                usPen = 0;
                usWidth = static_cast<std::uint16_t>(usWidth + usLine);
            } else {
                usPen = static_cast<std::uint16_t>(usPen + usLine);
                usHeight = std::max(usHeight, usPen);
            }
        } else if (c == u'\n') {
            usPen = 0;
            usHeight = static_cast<std::uint16_t>(usHeight + usLine);
        } else {
            const GlyphRect kRect = GetCharRect(c);
            usPen = static_cast<std::uint16_t>(usPen + (kRect.m_usRight - kRect.m_usLeft));
            usWidth = std::max(usWidth, usPen);
        }
    }
    fWidth = usWidth;
    fHeight = usHeight;
}

namespace {

std::u16string NiFontWidenText(std::string_view kText) {
    std::u16string kWide(kText.size(), u'\0');
    std::transform(kText.begin(), kText.end(), kWide.begin(), NiFontWiden);
    return kWide;
}

template <class View>
View NiFontFirstLine(View kText) {
    const std::size_t uiBreak = kText.find(static_cast<typename View::value_type>('\n'));
    return uiBreak == View::npos ? kText : kText.substr(0, uiBreak);
}

}  // namespace

void NiFont::GetTextExtent(std::u16string_view kText, float& fWidth, float& fHeight,
                           std::uint8_t ucDirection) const {
    Measure(kText, ucDirection, fWidth, fHeight);
}

void NiFont::GetTextExtent(std::string_view kText, float& fWidth, float& fHeight,
                           std::uint8_t ucDirection) const {
    Measure(NiFontWidenText(kText), ucDirection, fWidth, fHeight);
}

void NiFont::GetTextLineExtent(std::u16string_view kText, float& fWidth, float& fHeight,
                               std::uint8_t ucDirection) const {
    Measure(NiFontFirstLine(kText), ucDirection, fWidth, fHeight);
}

void NiFont::GetTextLineExtent(std::string_view kText, float& fWidth, float& fHeight,
                               std::uint8_t ucDirection) const {
    Measure(NiFontWidenText(NiFontFirstLine(kText)), ucDirection, fWidth, fHeight);
}

void NiFont::GetTextRangeExtent(std::string_view kText, std::uint32_t uiCount, float& fWidth, float& fHeight,
                                std::uint8_t ucDirection) const {
    Measure(NiFontWidenText(kText.substr(0, uiCount)), ucDirection, fWidth, fHeight);
}

NiFont::GlyphRect NiFont::GetCharRect(std::uint16_t usCode) const {
    const std::uint16_t usGlyph = GetGlyphIndex(usCode);
    return usGlyph < m_kGlyphRects.size() ? m_kGlyphRects[usGlyph] : GlyphRect{};
}

void NiFont::GetCharExtent(std::uint16_t usCode, float& fWidth, float& fHeight) const {
    const GlyphRect kRect = GetCharRect(usCode);
    fWidth = static_cast<float>(kRect.m_usRight - kRect.m_usLeft);
    fHeight = static_cast<float>(kRect.m_usBottom - kRect.m_usTop);
}

void NiFont::GetCharTexCoords(std::uint16_t usCode, float* pfTexCoords, std::uint32_t& uiTexWidth,
                              std::uint32_t& uiTexHeight) const {
    if (pfTexCoords == nullptr) return;
    const std::uint16_t usGlyph = GetGlyphIndex(usCode);
    const NiSourceTexture* pkTexture = GetTexture(GetGlyphTexture(usGlyph));
    uiTexWidth = pkTexture ? pkTexture->GetWidth() : 0;
    uiTexHeight = pkTexture ? pkTexture->GetHeight() : 0;
    const GlyphRect kRect = GetCharRect(usCode);
    // A font whose texture could not be made has no coordinates to give.
    const float fW = uiTexWidth ? static_cast<float>(uiTexWidth) : 0.0f;
    const float fH = uiTexHeight ? static_cast<float>(uiTexHeight) : 0.0f;
    pfTexCoords[0] = fW != 0.0f ? kRect.m_usLeft / fW : 0.0f;
    pfTexCoords[1] = fH != 0.0f ? kRect.m_usTop / fH : 0.0f;
    pfTexCoords[2] = fW != 0.0f ? kRect.m_usRight / fW : 0.0f;
    pfTexCoords[3] = fH != 0.0f ? kRect.m_usBottom / fH : 0.0f;
}

void NiFont::GetViewerStrings(NiViewerStringsArray* pkStrings) const {
    pkStrings->Add(NiGetViewerStringHeader("NiFont"));
    pkStrings->Add(NiGetViewerStringText("m_acName", m_acName.data()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiHeight", m_uiHeight));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiCharHeight", m_uiCharHeight));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiFlags", m_uiFlags));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiGlyphCount", m_uiGlyphCount));
    std::uint32_t uiTextures = 0;
    for (const auto& spTexture : m_kTextures) uiTextures += spTexture ? 1 : 0;
    pkStrings->Add(NiGetViewerStringUnsigned("Num Textures", uiTextures));
}
