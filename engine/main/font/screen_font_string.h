// A font string drawn on the screen: one overlay (NiScreenElements) per font
// texture, holding a textured quad per character.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/main/font/font_string.h"
#include "engine/main/render_target_group.h"
#include "engine/main/screen_elements.h"

class NiRenderer;

class NiScreenFontString : public NiFontString {
public:
    NiScreenFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                       const char16_t* pkString, const NiColorA& kColor, std::uint16_t usX, std::uint16_t usY,
                       std::uint8_t ucDirection = NiFont::NIFONT_LEFT_TO_RIGHT, std::uint16_t usPointSize = 0,
                       NiRenderTargetGroup* pkTarget = nullptr);
    NiScreenFontString(NiFont* pkFont, std::uint32_t uiFlags, std::uint32_t uiMaxStringLen,
                       const char* pcString, const NiColorA& kColor, std::uint16_t usX, std::uint16_t usY,
                       std::uint8_t ucDirection = NiFont::NIFONT_LEFT_TO_RIGHT, std::uint16_t usPointSize = 0,
                       NiRenderTargetGroup* pkTarget = nullptr);
    ~NiScreenFontString() override;

    // Builds the overlays when they are missing, else rebuilds the quads of a
    // changed string, then draws every overlay at once.
    void Draw(NiRenderer* pkRenderer);

    void SetPosition(std::uint16_t usX, std::uint16_t usY);
    std::uint16_t GetX() const { return m_usX; }
    std::uint16_t GetY() const { return m_usY; }
    std::uint16_t GetPointSize() const { return m_usPointSize; }
    // Point size / font height; 1 without a point size or font height.
    float GetScale() const;
    void GetScaledExtent(float& fWidth, float& fHeight) const;

    std::uint32_t GetElementCount() const { return static_cast<std::uint32_t>(m_kElements.size()); }
    NiScreenElements* GetElement(std::uint32_t uiIndex) const {
        return uiIndex < m_kElements.size() ? m_kElements[uiIndex].Get() : nullptr;
    }

    void CreateScreenElements();
    // Rebuilds the quads when the string changed.
    void UpdateGeometry(NiRenderer* pkRenderer);

protected:
    // One character's quad: its texture, normalised rectangle and size on
    // the screen at the given scale.
    struct GlyphQuad {
        std::uint32_t m_uiTexture = 0;
        float m_afTexCoords[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        std::int32_t m_iWidth = 0;
        std::int32_t m_iHeight = 0;
    };
    GlyphQuad GetGlyphQuad(char16_t cCode, float fScale) const;
    void AddGlyphQuad(const GlyphQuad& kQuad, std::int32_t iX, std::int32_t iY, float fScreenWidth,
                      float fScreenHeight, const NiColorA& kColor);
    // Width or height of the line that starts at a character, scaled.
    std::int32_t ScaledLineExtent(std::uint32_t uiStart, bool bHeight, float fScale) const;

    std::uint16_t m_usPointSize = 0;
    std::uint16_t m_usX = 0;
    std::uint16_t m_usY = 0;
    std::vector<NiScreenElementsPtr> m_kElements;
    NiRefPtr<NiRenderTargetGroup> m_spRenderTarget;  // the renderer's default when null
};

using NiScreenFontStringPtr = NiRefPtr<NiScreenFontString>;
