#include "client/core/requests/cursor_scaling.h"

#include <cstdint>
#include <limits>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_6000.h"

namespace {

std::int32_t ScaleCursorAxis(std::int32_t value, std::uint32_t windowSize, std::uint32_t renderSize) {
    float scaled =
        static_cast<float>(value) / static_cast<float>(windowSize) * static_cast<float>(renderSize);
    // Sizes no renderer reports could carry the result beyond 32 bits.
    if (scaled >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (scaled <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

}  // namespace

void ScaleCursorToRender(InputMessage6011& request) {
    if (!request.m_scaled) return;
    RenderRequest10041 window;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &window);
    RenderMessage10039 render;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &render);
    if (window.m_width == 0 || window.m_height == 0) return;
    request.m_cursorX = ScaleCursorAxis(request.m_cursorX, window.m_width, render.m_width);
    request.m_cursorY = ScaleCursorAxis(request.m_cursorY, window.m_height, render.m_height);
}
