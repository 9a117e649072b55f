#include "engine/dx9/dx9_render_target_group.h"

NiImplementRTTI(NiDX9RenderTargetGroup, NiRenderTargetGroup);

NiDX9RenderTargetGroup::NiDX9RenderTargetGroup(std::uint32_t uiWidth, std::uint32_t uiHeight, bool bOnscreen)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_bOnscreen(bOnscreen) {}
