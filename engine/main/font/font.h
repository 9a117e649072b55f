// Bitmap fonts for simple on-screen text (debug read-outs, counters, labels):
// glyph tables and one or more font textures, loaded from an ".nff" file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/source_texture.h"

class NiBinaryStream;
class NiRenderer;
class NiViewerStringsArray;

class NiFont : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;
    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }

    // Last error codes.
    static constexpr std::uint32_t ERR_OK = 0;
    static constexpr std::uint32_t ERR_BADFILE = 0x80000001;     // missing, unreadable or not a font file
    static constexpr std::uint32_t ERR_BADVERSION = 0x80000002;  // newer than this reader knows

    static constexpr std::uint32_t MAGIC = 0x0046464E;  // "NFF\0"
    static constexpr std::uint32_t CURRENT_VERSION = 3;
    static constexpr std::size_t NAME_SIZE = 128;
    static constexpr std::size_t MAX_PATH_SIZE = 260;

    // Text directions.
    enum Direction : std::uint8_t {
        NIFONT_LEFT_TO_RIGHT = 0,
        NIFONT_RIGHT_TO_LEFT = 1,
        NIFONT_TOP_TO_BOTTOM = 2,
        NIFONT_BOTTOM_TO_TOP = 3,
    };

    // Pixel coordinates of a glyph on its texture.
    struct GlyphRect {
        std::uint16_t m_usLeft = 0;
        std::uint16_t m_usTop = 0;
        std::uint16_t m_usRight = 0;
        std::uint16_t m_usBottom = 0;
    };

    explicit NiFont(NiRenderer* pkRenderer);
    ~NiFont() override;

    // A font on the renderer loaded from the file; null when it does not load.
    static NiFont* Create(NiRenderer* pkRenderer, const char* pcPath);

    // Reads the font through the engine's file-open hook. False, with the
    // last error code set, when the file is missing, unreadable, not a font
    // file or of a newer version; the font then has no glyphs. A path of 260
    // characters or more is refused, never cut.
    bool Load(const char* pcPath);
    // Reads a font file's bytes from a stream (byte swapping off); false with
    // the last error code set when they are not a font this reader accepts.
    bool LoadFromStream(NiBinaryStream& kStream);

    // The glyph of a character; a character without one is glyph 0.
    std::uint16_t GetGlyphIndex(std::uint16_t usCode) const;

    // Width and height of a text by the measuring rule; a narrow text's bytes
    // are widened with sign extension (0xE9 reads as 0xFFE9).
    void GetTextExtent(std::u16string_view kText, float& fWidth, float& fHeight,
                       std::uint8_t ucDirection = NIFONT_LEFT_TO_RIGHT) const;
    void GetTextExtent(std::string_view kText, float& fWidth, float& fHeight,
                       std::uint8_t ucDirection = NIFONT_LEFT_TO_RIGHT) const;
    // The same up to the first line break.
    void GetTextLineExtent(std::u16string_view kText, float& fWidth, float& fHeight,
                           std::uint8_t ucDirection = NIFONT_LEFT_TO_RIGHT) const;
    void GetTextLineExtent(std::string_view kText, float& fWidth, float& fHeight,
                           std::uint8_t ucDirection = NIFONT_LEFT_TO_RIGHT) const;
    // The first uiCount characters of a narrow text (at most its length).
    void GetTextRangeExtent(std::string_view kText, std::uint32_t uiCount, float& fWidth, float& fHeight,
                            std::uint8_t ucDirection = NIFONT_LEFT_TO_RIGHT) const;

    GlyphRect GetCharRect(std::uint16_t usCode) const;
    // Right - left and bottom - top.
    void GetCharExtent(std::uint16_t usCode, float& fWidth, float& fHeight) const;
    // The glyph's rectangle divided by its texture's size (left, top, right,
    // bottom), with that size; nothing happens when pfTexCoords is null.
    void GetCharTexCoords(std::uint16_t usCode, float* pfTexCoords, std::uint32_t& uiTexWidth,
                          std::uint32_t& uiTexHeight) const;

    // The texture a glyph lies on (0 for fonts without per-glyph textures).
    std::uint32_t GetGlyphTexture(std::uint16_t usGlyph) const;

    const char* GetName() const { return m_acName.data(); }
    std::uint32_t GetHeight() const { return m_uiHeight; }
    std::uint32_t GetCharHeight() const { return m_uiCharHeight; }
    std::uint16_t GetColumnWidth() const { return m_usColumnWidth; }
    std::uint16_t GetCellMetric() const { return m_usCellMetric; }
    std::uint32_t GetFlags() const { return m_uiFlags; }
    std::uint32_t GetGlyphCount() const { return m_uiGlyphCount; }
    std::uint32_t GetTextureCount() const { return static_cast<std::uint32_t>(m_kTextures.size()); }
    NiSourceTexture* GetTexture(std::uint32_t uiIndex) const {
        return uiIndex < m_kTextures.size() ? m_kTextures[uiIndex].Get() : nullptr;
    }
    std::uint32_t GetLastError() const { return m_uiLastError; }
    NiRenderer* GetRenderer() const { return m_spRenderer.Get(); }

    virtual void GetViewerStrings(NiViewerStringsArray* pkStrings) const;

private:
    struct GlyphEntry {
        std::uint16_t m_usCode = 0;
        std::uint16_t m_usIndex = 0;
    };
    static constexpr std::size_t GLYPH_BUCKETS = 37;

    void Reset();
    bool Fail(std::uint32_t uiError);
    void MapGlyph(std::uint16_t usCode, std::uint16_t usIndex);
    bool ReadCurrent(NiBinaryStream& kStream);
    bool ReadOld(NiBinaryStream& kStream, std::uint32_t uiVersion);
    bool ReadTextureBlock(NiBinaryStream& kStream, std::uint32_t uiIndex);
    bool GlyphsAreSound() const;
    // Width and height counters of the measuring rule over a wide text.
    void Measure(std::u16string_view kText, std::uint8_t ucDirection, float& fWidth, float& fHeight) const;

    NiRefPtr<NiRenderer> m_spRenderer;
    std::array<char, NAME_SIZE> m_acName{};
    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiCharHeight = 0;
    std::uint16_t m_usCellMetric = 0;
    std::uint16_t m_usColumnWidth = 0;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiGlyphCount = 0;
    // Code -> glyph: a new code goes to the head of bucket code mod 37.
    std::array<std::vector<GlyphEntry>, GLYPH_BUCKETS> m_akGlyphMap;
    std::vector<std::uint8_t> m_kGlyphTexture;  // empty for old files (all on texture 0)
    std::vector<GlyphRect> m_kGlyphRects;
    std::vector<NiRefPtr<NiSourceTexture>> m_kTextures;
    std::uint32_t m_uiLastError = ERR_OK;
};

using NiFontPtr = NiRefPtr<NiFont>;

// The sign-extending widening that narrow texts and old font files get.
inline char16_t NiFontWiden(char c) {
    return static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(c)));
}
