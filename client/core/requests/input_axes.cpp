#include "client/core/requests/input_axes.h"

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_6000.h"

void MouseAxes::Fetch() {
    InputMessage6010 request;
    // The answer fields keep their defaults (0) when nobody answers.
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &request);
    m_x = static_cast<float>(request.m_mouseX);
    m_y = static_cast<float>(request.m_mouseY);
    m_wheel = static_cast<float>(request.m_mouseWheel);
}

void PadAxes::Fetch() {
    InputMessage6013 request;
    m_valid = ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_INPUT, &request);
    static constexpr int kFromSlot[6] = {0, 2, 1, 3, 4, 5};
    for (int i = 0; i < 6; ++i) m_axes[i] = request.m_padAxes[kFromSlot[i]];
}
