#include "engine/main/font/screen_font_string.h"

#include <algorithm>

#include "engine/main/alpha_property.h"
#include "engine/main/renderer.h"
#include "engine/main/texturing_property.h"
#include "engine/main/vertex_color_property.h"
#include "engine/main/zbuffer_property.h"

namespace {

constexpr std::uint16_t kScreenFontAlphaFlags = 0x00ED;  // blending, SRCALPHA / INVSRCALPHA
constexpr std::uint16_t kScreenFontVertexColorFlags = 0x0018;
constexpr std::uint16_t kScreenFontZBufferFlags = 0x000C;  // no depth test or write
// Vertices of one overlay are counted in 16 bits: 4 per character.
constexpr std::uint32_t kScreenFontMaxQuads = 0xFFFF / 4;

}  // namespace

NiScreenFontString::NiScreenFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                                       const char16_t* pkString, const NiColorA& kColor, std::uint16_t usX,
                                       std::uint16_t usY, std::uint8_t ucDirection, std::uint16_t usPointSize,
                                       NiRenderTargetGroup* pkTarget)
    : NiFontString(pkFont, uiFlags, uiMaxStringLen, pkString, kColor, ucDirection),
      m_usPointSize(usPointSize),
      m_spRenderTarget(pkTarget) {
    SetPosition(usX, usY);
    CreateScreenElements();
}

NiScreenFontString::NiScreenFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                                       const char* pcString, const NiColorA& kColor, std::uint16_t usX,
                                       std::uint16_t usY, std::uint8_t ucDirection, std::uint16_t usPointSize,
                                       NiRenderTargetGroup* pkTarget)
    : NiFontString(pkFont, uiFlags, uiMaxStringLen, pcString, kColor, ucDirection),
      m_usPointSize(usPointSize),
      m_spRenderTarget(pkTarget) {
    SetPosition(usX, usY);
    CreateScreenElements();
}

NiScreenFontString::~NiScreenFontString() = default;

void NiScreenFontString::SetPosition(std::uint16_t usX, std::uint16_t usY) {
    if (usX == m_usX && usY == m_usY) return;
    m_usX = usX;
    m_usY = usY;
    m_bModified = true;
}

float NiScreenFontString::GetScale() const {
    // A font of height 0 draws its glyphs as they are.
    if (m_usPointSize == 0 || !m_spFont || m_spFont->GetHeight() == 0) return 1.0f;
    return static_cast<float>(m_usPointSize) / static_cast<float>(m_spFont->GetHeight());
}

void NiScreenFontString::GetScaledExtent(float& fWidth, float& fHeight) const {
    const float fScale = GetScale();
    fWidth = m_fStringWidth * fScale;
    fHeight = m_fStringHeight * fScale;
}

void NiScreenFontString::CreateScreenElements() {
    m_kElements.clear();
    const std::uint32_t uiTextures = m_spFont ? m_spFont->GetTextureCount() : 0;
    if (m_uiStringLen == 0) {
        m_kElements.resize(uiTextures);
        return;
    }
    const std::int32_t iQuads = static_cast<std::int32_t>(std::min(m_uiMaxStringLen, kScreenFontMaxQuads));
    for (std::uint32_t i = 0; i < uiTextures; ++i) {
        NiScreenElementsData* pkData =
            new NiScreenElementsData(true, true, 1, iQuads, 20, 4 * iQuads, 80, 2 * iQuads, 40);
        NiScreenElements* pkElement = new NiScreenElements(pkData);
        m_kElements.emplace_back(pkElement);
        NiTexturingProperty* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetBaseTexture(m_spFont->GetTexture(i));
        pkElement->AttachProperty(pkTexturing);
    }
    NiAlphaProperty* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(kScreenFontAlphaFlags);
    NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetFlags(kScreenFontVertexColorFlags);
    NiZBufferProperty* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetFlags(kScreenFontZBufferFlags);
    NiRefPtr<NiProperty> aspShared[] = {pkAlpha, pkVertexColor, pkZBuffer};
    for (const NiScreenElementsPtr& spElement : m_kElements) {
        for (const NiRefPtr<NiProperty>& spProperty : aspShared) spElement->AttachProperty(spProperty);
        spElement->UpdateProperties();
        spElement->Update(0.0f);
    }
}

NiScreenFontString::GlyphQuad NiScreenFontString::GetGlyphQuad(char16_t cCode, float fScale) const {
    GlyphQuad kQuad;
    std::uint32_t uiTexWidth = 0;
    std::uint32_t uiTexHeight = 0;
    m_spFont->GetCharTexCoords(cCode, kQuad.m_afTexCoords, uiTexWidth, uiTexHeight);
    kQuad.m_uiTexture = m_spFont->GetGlyphTexture(m_spFont->GetGlyphIndex(cCode));
    kQuad.m_iWidth = static_cast<std::int32_t>((kQuad.m_afTexCoords[2] - kQuad.m_afTexCoords[0]) *
                                               static_cast<float>(uiTexWidth) * fScale);
    kQuad.m_iHeight = static_cast<std::int32_t>((kQuad.m_afTexCoords[3] - kQuad.m_afTexCoords[1]) *
                                                static_cast<float>(uiTexHeight) * fScale);
    return kQuad;
}

void NiScreenFontString::AddGlyphQuad(const GlyphQuad& kQuad, std::int32_t iX, std::int32_t iY,
                                      float fScreenWidth, float fScreenHeight, const NiColorA& kColor) {
    NiScreenElements* pkElement = GetElement(kQuad.m_uiTexture);
    NiScreenElementsData* pkData = pkElement ? pkElement->GetElementsData() : nullptr;
    if (pkData == nullptr) return;
    const int iPolygon = pkData->Insert(4);
    if (iPolygon < 0) return;
    pkData->SetRectangle(iPolygon, iX / fScreenWidth, iY / fScreenHeight, kQuad.m_iWidth / fScreenWidth,
                         kQuad.m_iHeight / fScreenHeight);
    const NiPoint3 kNormal(0.0f, 0.0f, -1.0f);
    pkData->SetNormals(iPolygon, kNormal, kNormal, kNormal, kNormal);
    pkData->SetColors(iPolygon, kColor, kColor, kColor, kColor);
    pkData->SetTextures(iPolygon, 0, kQuad.m_afTexCoords[0], kQuad.m_afTexCoords[1], kQuad.m_afTexCoords[2],
                        kQuad.m_afTexCoords[3]);
}

std::int32_t NiScreenFontString::ScaledLineExtent(std::uint32_t uiStart, bool bHeight, float fScale) const {
    const std::u16string_view kText = GetText();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    m_spFont->GetTextLineExtent(kText.substr(std::min<std::size_t>(uiStart, kText.size())), fWidth, fHeight,
                                m_ucDirection);
    return static_cast<std::int32_t>((bHeight ? fHeight : fWidth) * fScale);
}

void NiScreenFontString::UpdateGeometry(NiRenderer* pkRenderer) {
    if (!m_bModified || !m_spFont) return;
    NiRenderTargetGroup* pkTarget = m_spRenderTarget;
    if (pkTarget == nullptr && pkRenderer != nullptr) pkTarget = pkRenderer->GetDefaultRenderTargetGroup();
    const std::uint32_t uiScreenWidth = pkTarget ? pkTarget->GetWidth(0) : 0;
    const std::uint32_t uiScreenHeight = pkTarget ? pkTarget->GetHeight(0) : 0;

    for (const NiScreenElementsPtr& spElement : m_kElements) {
        if (NiScreenElementsData* pkData = spElement ? spElement->GetElementsData() : nullptr)
            pkData->RemoveAll();
    }
    // Nothing to place a quad on: the string stays changed and is built on a
    // later draw.
    if (uiScreenWidth == 0 || uiScreenHeight == 0) return;
    const float fScreenWidth = static_cast<float>(uiScreenWidth);
    const float fScreenHeight = static_cast<float>(uiScreenHeight);

    const NiColorA kColor = (m_uiFlags & COLORED) ? m_kColor : NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    const float fScale = GetScale();
    const std::int32_t iLineStep =
        static_cast<std::uint16_t>(static_cast<std::int32_t>(m_spFont->GetCharHeight() * fScale));
    const std::int32_t iTotalHeight = static_cast<std::int32_t>(m_spFont->GetCharHeight() * fScale) *
                                      static_cast<std::int32_t>(m_uiStringCount);
    const bool bCentered = (m_uiFlags & CENTERED) != 0;
    const std::int32_t iX = m_usX;
    const std::int32_t iY = m_usY;

    std::int32_t x = iX;
    std::int32_t y = iY;
    if (bCentered) {
        switch (m_ucDirection) {
            case NiFont::NIFONT_LEFT_TO_RIGHT:
                x = iX - ScaledLineExtent(0, false, fScale) / 2;
                y = iY - iTotalHeight / 2;
                break;
            case NiFont::NIFONT_RIGHT_TO_LEFT:
                x = iX + ScaledLineExtent(0, false, fScale) / 2;
                y = iY - iTotalHeight / 2;
                break;
            case NiFont::NIFONT_TOP_TO_BOTTOM:
                x = iX - static_cast<std::int32_t>(m_spFont->GetColumnWidth() * m_uiStringCount) / 2;
                y = iY - ScaledLineExtent(0, true, fScale) / 2;
                break;
            default:
                x = iX - static_cast<std::int32_t>(m_spFont->GetColumnWidth() * m_uiStringCount) / 2;
                y = iY + ScaledLineExtent(0, true, fScale) / 2;
                break;
        }
    }
    const std::int32_t x0 = x;
    const std::int32_t y0 = y;

    const std::u16string_view kText = GetText();
    for (std::uint32_t i = 0; i < kText.size() && kText[i] != u'\0'; ++i) {
        const char16_t c = kText[i];
        const bool bBreak = c == u'\n';
        const GlyphQuad kQuad = bBreak ? GlyphQuad{} : GetGlyphQuad(c, fScale);
        switch (m_ucDirection) {
            case NiFont::NIFONT_LEFT_TO_RIGHT:
                if (bBreak) {
                    y += iLineStep;
                    x = bCentered ? iX - ScaledLineExtent(i + 1, false, fScale) / 2 : x0;
                } else {
                    AddGlyphQuad(kQuad, x, y, fScreenWidth, fScreenHeight, kColor);
                    x += kQuad.m_iWidth;
                }
                break;
            case NiFont::NIFONT_RIGHT_TO_LEFT:
                if (bBreak) {
                    y += iLineStep;
                    x = bCentered ? iX + ScaledLineExtent(i + 1, false, fScale) / 2 : x0;
                } else {
                    x -= kQuad.m_iWidth;
                    AddGlyphQuad(kQuad, x, y, fScreenWidth, fScreenHeight, kColor);
                }
                break;
            case NiFont::NIFONT_TOP_TO_BOTTOM:
                if (bBreak) {
                    x += iLineStep;
                    y = bCentered ? iY - ScaledLineExtent(i + 1, true, fScale) / 2 : y0;
                } else {
                    AddGlyphQuad(kQuad, x, y, fScreenWidth, fScreenHeight, kColor);
                    y += iLineStep;
                }
                break;
            default:
                if (bBreak) {
                    x += iLineStep;
                    y = bCentered ? iY + ScaledLineExtent(i + 1, true, fScale) / 2 : y0;
                } else {
                    y -= iLineStep;
                    AddGlyphQuad(kQuad, x, y, fScreenWidth, fScreenHeight, kColor);
                }
                break;
        }
    }
    for (const NiScreenElementsPtr& spElement : m_kElements) {
        if (spElement) spElement->Update(0.0f);
    }
    m_bModified = false;
}

void NiScreenFontString::Draw(NiRenderer* pkRenderer) {
    if (m_kElements.empty() || !m_kElements[0]) {
        CreateScreenElements();
    } else if (m_bModified) {
        UpdateGeometry(pkRenderer);
    }
    for (const NiScreenElementsPtr& spElement : m_kElements) {
        if (spElement) spElement->Draw(pkRenderer);
    }
}
