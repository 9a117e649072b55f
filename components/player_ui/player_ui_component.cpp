#include "components/player_ui/player_ui_component.h"

PlayerUIComponent::~PlayerUIComponent() = default;

void PlayerUIComponent::SetUIMode(std::uint32_t mode) {
    if (m_modeHandlerId != 0) {
        RemoveSubHandler(m_modeHandlerId);
        m_modeHandlerId = 0;
    }
    switch (mode) {
        case 2:
            if (AddSubHandler(m_modeHandler2)) m_modeHandlerId = PlayerUIModeHandler2::kSubHandlerId;
            break;
        case 4:
        case 32:
            if (AddSubHandler(m_modeHandler4)) m_modeHandlerId = PlayerUIModeHandler4::kSubHandlerId;
            break;
        case 8:
        case 16:
            if (AddSubHandler(m_modeHandler8)) m_modeHandlerId = PlayerUIModeHandler8::kSubHandlerId;
            break;
        default:
            break;
    }
}
