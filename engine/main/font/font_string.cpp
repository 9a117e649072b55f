#include "engine/main/font/font_string.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

NiImplementRootRTTI(NiFontString);

namespace {

std::size_t NiFontStringLength(const char* pcText) { return std::strlen(pcText); }
std::size_t NiFontStringLength(const char16_t* pkText) { return std::char_traits<char16_t>::length(pkText); }

}  // namespace

NiFontString::NiFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                           const char16_t* pkString, const NiColorA& kColor, std::uint8_t ucDirection)
    : m_spFont(pkFont), m_uiFlags(uiFlags), m_uiMaxStringLen(uiMaxStringLen), m_ucDirection(ucDirection) {
    SetText(pkString, uiFlags);
    m_kColor = kColor;
}

NiFontString::NiFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                           const char* pcString, const NiColorA& kColor, std::uint8_t ucDirection)
    : m_spFont(pkFont), m_uiFlags(uiFlags), m_uiMaxStringLen(uiMaxStringLen), m_ucDirection(ucDirection) {
    SetText(pcString, uiFlags);
    m_kColor = kColor;
}

NiFontString::~NiFontString() = default;

std::u16string_view NiFontString::GetText() const {
    if (m_uiStringLen == 0 || m_kWide.empty()) return {};
    return std::u16string_view(m_kWide.data(), m_uiStringLen - 1);
}

template <class Char>
void NiFontString::ApplyText(const Char* pkText, std::uint32_t uiFlags) {
    constexpr bool bNarrow = std::is_same_v<Char, char>;
    if (uiFlags != KEEP_FLAGS) m_uiFlags = uiFlags;
    if (pkText == nullptr) return;
    const std::size_t uiChars = NiFontStringLength(pkText);
    const std::uint32_t uiNewLen = static_cast<std::uint32_t>(uiChars + 1);

    if (!m_kWide.empty()) {
        // The buffer of the text's own width: the narrow one counts only
        // while it holds the text (a wide text empties it).
        bool bSame;
        if constexpr (bNarrow) {
            bSame = m_bNarrowHeld && std::strcmp(m_kNarrow.data(), pkText) == 0;
        } else {
            bSame = uiNewLen <= m_kWide.size() &&
                    std::char_traits<char16_t>::compare(m_kWide.data(), pkText, uiNewLen) == 0;
        }
        if (bSame) return;
        if (m_uiMaxStringLen <= uiNewLen) {
            m_kWide.clear();
            m_kNarrow.clear();
            m_uiMaxStringLen = uiNewLen + 1;
        }
    }
    if (m_kWide.empty()) {
        m_uiMaxStringLen = std::max(m_uiMaxStringLen, uiNewLen);
        m_kWide.assign(m_uiMaxStringLen, u'\0');
        m_kNarrow.assign(m_uiMaxStringLen, '\0');
    }
    if constexpr (bNarrow) {
        std::memcpy(m_kNarrow.data(), pkText, uiNewLen);
        std::transform(pkText, pkText + uiNewLen, m_kWide.begin(), NiFontWiden);
        m_bNarrowHeld = true;
    } else {
        std::copy(pkText, pkText + uiNewLen, m_kWide.begin());
        m_kNarrow[0] = '\0';
        m_bNarrowHeld = false;
    }
    m_uiStringLen = uiNewLen;
    m_bModified = true;
    UpdateExtent();
}

void NiFontString::SetText(const char16_t* pkString, std::uint32_t uiFlags) { ApplyText(pkString, uiFlags); }

void NiFontString::SetText(const char* pcString, std::uint32_t uiFlags) { ApplyText(pcString, uiFlags); }

void NiFontString::SetTextFormat(const char* pcFormat, ...) {
    char acBuffer[FORMAT_BUFFER_SIZE];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acBuffer, sizeof acBuffer, pcFormat, kArgs);
    va_end(kArgs);
    acBuffer[FORMAT_BUFFER_SIZE - 1] = '\0';
    SetText(acBuffer, KEEP_FLAGS);
}

void NiFontString::SetFont(NiFont* pkFont) {
    if (m_spFont.Get() == pkFont) return;
    m_spFont = pkFont;
    m_bModified = true;
}

void NiFontString::SetColor(const NiColorA& kColor) {
    if (m_kColor == kColor) return;
    m_kColor = kColor;
    m_bModified = true;
}

void NiFontString::UpdateExtent() {
    if (m_uiStringLen == 0 || m_kWide.empty()) return;
    char16_t* pkText = m_kWide.data();
    const std::uint32_t uiChars = m_uiStringLen - 1;
    const std::uint32_t uiLines = 1 + static_cast<std::uint32_t>(std::count(pkText, pkText + uiChars, u'\n'));
    if (m_kLineWidths.size() < uiLines) m_kLineWidths.resize(uiLines);
    m_uiStringCount = uiLines;

    float fWidth = 0.0f;
    float fHeight = 0.0f;
    if (uiLines == 1) {
        if (m_spFont)
            m_spFont->GetTextExtent(std::u16string_view(pkText, uiChars), fWidth, fHeight, m_ucDirection);
        m_fStringWidth = fWidth;
        m_fStringHeight = fHeight;
        m_kLineWidths[0] = fWidth;
        return;
    }

    // Each line is measured on its own (however long); the height grows by
    // one line height per line, whatever the line measured.
    m_fStringWidth = 0.0f;
    m_fStringHeight = 0.0f;
    const float fLineHeight = m_spFont ? static_cast<float>(m_spFont->GetCharHeight()) : 0.0f;
    std::uint32_t uiLine = 0;
    std::uint32_t uiStart = 0;
    for (std::uint32_t i = 0; i <= uiChars; ++i) {
        if (i < uiChars && pkText[i] == u'\r') pkText[i] = u' ';
        if (i < uiChars && pkText[i] != u'\n') continue;
        fWidth = 0.0f;
        if (m_spFont) {
            m_spFont->GetTextExtent(std::u16string_view(pkText + uiStart, i - uiStart), fWidth, fHeight,
                                    m_ucDirection);
        }
        m_kLineWidths[uiLine++] = fWidth;
        m_fStringWidth = std::max(m_fStringWidth, fWidth);
        m_fStringHeight += fLineHeight;
        uiStart = i + 1;
    }
}
