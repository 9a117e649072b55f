// A texture drawn straight onto the screen as a set of rectangles, each
// taking a piece of the texture at a pixel position with a colour.
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/object.h"
#include "engine/main/texture.h"

#include <cstdint>
#include <vector>

class NiScreenTexture : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    struct ScreenRect {
        std::int16_t m_sPixTop = 0;
        std::int16_t m_sPixLeft = 0;
        std::uint16_t m_usPixWidth = 0;
        std::uint16_t m_usPixHeight = 0;
        std::uint16_t m_usTexTop = 0;
        std::uint16_t m_usTexLeft = 0;
        NiColorA m_kColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);

        bool operator==(const ScreenRect& kOther) const {
            return m_sPixTop == kOther.m_sPixTop && m_sPixLeft == kOther.m_sPixLeft &&
                   m_usPixWidth == kOther.m_usPixWidth && m_usPixHeight == kOther.m_usPixHeight &&
                   m_usTexTop == kOther.m_usTexTop && m_usTexLeft == kOther.m_usTexLeft &&
                   m_kColor == kOther.m_kColor;
        }
    };

    // Bytes of one rectangle in a file: six 16-bit values and four floats.
    static constexpr std::uint32_t RECT_RECORD_BYTES = 6 * 2 + 4 * 4;

    NiScreenTexture() = default;
    explicit NiScreenTexture(NiTexture* pkTexture) : m_spTexture(pkTexture) {}
    // The renderer drops what it keeps for the screen texture.
    ~NiScreenTexture() override;

    // Appends a rectangle; its index.
    std::uint32_t AddNewScreenRect(std::int16_t sTop, std::int16_t sLeft, std::uint16_t usWidth,
                                   std::uint16_t usHeight, std::uint16_t usTexTop, std::uint16_t usTexLeft,
                                   const NiColorA& kColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    std::uint32_t GetNumScreenRects() const { return static_cast<std::uint32_t>(m_kScreenRects.size()); }
    // No bounds check.
    ScreenRect& GetScreenRect(std::uint32_t uiIndex) { return m_kScreenRects[uiIndex]; }
    void RemoveAllScreenRects() { m_kScreenRects.clear(); }

    NiTexture* GetTexture() const { return m_spTexture; }
    void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }
    std::uint16_t GetChangeFlags() const { return m_usChangeFlags; }
    void SetChangeFlags(std::uint16_t usFlags) { m_usChangeFlags = usFlags; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;

private:
    std::vector<ScreenRect> m_kScreenRects;
    NiTexturePtr m_spTexture;
    std::uint16_t m_usChangeFlags = 0;
    void* m_pvRendererData = nullptr;
};

using NiScreenTexturePtr = NiRefPtr<NiScreenTexture>;
