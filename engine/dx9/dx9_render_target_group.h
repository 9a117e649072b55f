// The Direct3D 9 renderer's render-target group: the size of its first
// buffer (the back buffer of the device's implicit swap chain for the
// renderer's default group) and whether it is shown on screen.
#pragma once

#include "engine/main/render_target_group.h"

#include <cstdint>

class NiDX9RenderTargetGroup : public NiRenderTargetGroup {
    NiDeclareRTTI;

public:
    NiDX9RenderTargetGroup(std::uint32_t uiWidth, std::uint32_t uiHeight, bool bOnscreen);

    // Buffer 0 only; 0 for any other index.
    std::uint32_t GetWidth(std::uint32_t uiIndex) const override { return uiIndex == 0 ? m_uiWidth : 0; }
    std::uint32_t GetHeight(std::uint32_t uiIndex) const override { return uiIndex == 0 ? m_uiHeight : 0; }
    bool IsOnscreen() const { return m_bOnscreen; }

private:
    std::uint32_t m_uiWidth;
    std::uint32_t m_uiHeight;
    bool m_bOnscreen;
};

using NiDX9RenderTargetGroupPtr = NiRefPtr<NiDX9RenderTargetGroup>;
