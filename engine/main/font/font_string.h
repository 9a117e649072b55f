// A text measured with a bitmap font: the text (kept wide, and narrow too
// when it was given narrow), its colour, direction, line widths and extent.
#pragma once

#include <cstdint>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/main/font/font.h"
#include "engine/main/ni_color.h"

class NiFontString : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;
    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }

    // Flag bits.
    static constexpr std::uint32_t COLORED = 0x1;   // draw in the string's colour, else white
    static constexpr std::uint32_t CENTERED = 0x2;  // centre each line on the position
    static constexpr std::uint32_t KEEP_FLAGS = 0xFFFFFFFF;
    static constexpr std::size_t FORMAT_BUFFER_SIZE = 2048;

    NiFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                 const char16_t* pkString, const NiColorA& kColor,
                 std::uint8_t ucDirection = NiFont::NIFONT_LEFT_TO_RIGHT);
    NiFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen, const char* pcString,
                 const NiColorA& kColor, std::uint8_t ucDirection = NiFont::NIFONT_LEFT_TO_RIGHT);
    ~NiFontString() override;

    // Replaces the text (a null text keeps the current one) and, unless they
    // are KEEP_FLAGS, the flags. The same text again changes nothing.
    void SetText(const char16_t* pkString, std::uint32_t uiFlags = KEEP_FLAGS);
    void SetText(const char* pcString, std::uint32_t uiFlags = KEEP_FLAGS);
    // printf-style, into a 2048-character buffer, with the current flags.
    void SetTextFormat(const char* pcFormat, ...);

    void SetFont(NiFont* pkFont);
    void SetColor(const NiColorA& kColor);

    NiFont* GetFont() const { return m_spFont; }
    std::uint32_t GetFlags() const { return m_uiFlags; }
    std::uint32_t GetCapacity() const { return m_uiMaxStringLen; }
    // Characters including the terminator; 0 while no text was ever given.
    std::uint32_t GetLength() const { return m_uiStringLen; }
    // The text (empty while none was given).
    std::u16string_view GetText() const;
    const NiColorA& GetColor() const { return m_kColor; }
    std::uint8_t GetDirection() const { return m_ucDirection; }
    std::uint32_t GetLineCount() const { return m_uiStringCount; }
    float GetLineWidth(std::uint32_t uiLine) const {
        return uiLine < m_kLineWidths.size() ? m_kLineWidths[uiLine] : 0.0f;
    }
    void GetTextExtent(float& fWidth, float& fHeight) const {
        fWidth = m_fStringWidth;
        fHeight = m_fStringHeight;
    }
    bool IsModified() const { return m_bModified; }

protected:
    // Line count, line widths and extent of the current text.
    void UpdateExtent();
    // Applies one of the text setters once the buffers are known to differ.
    template <class Char>
    void ApplyText(const Char* pkText, std::uint32_t uiFlags);

    NiFontPtr m_spFont;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiMaxStringLen = 0;
    std::uint32_t m_uiStringLen = 0;
    // Both hold m_uiMaxStringLen units once a text was given; the narrow one
    // holds the text only when it was given narrow.
    std::vector<char16_t> m_kWide;
    std::vector<char> m_kNarrow;
    bool m_bNarrowHeld = false;
    NiColorA m_kColor;
    std::uint8_t m_ucDirection = NiFont::NIFONT_LEFT_TO_RIGHT;
    std::uint32_t m_uiStringCount = 0;
    std::vector<float> m_kLineWidths;
    float m_fStringWidth = 0.0f;
    float m_fStringHeight = 0.0f;
    bool m_bModified = false;
};

using NiFontStringPtr = NiRefPtr<NiFontString>;
