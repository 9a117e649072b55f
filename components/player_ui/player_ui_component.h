#pragma once
// The local player's UI component (type 115): runs the arrange operations
// through the state word and the arrange request it keeps.
#include <cstdint>

#include "components/player_ui/arrange_request.h"
#include "components/player_ui/player_ui_component_base.h"
#include "components/player_ui/player_ui_mode_handlers.h"

class PlayerUIComponent : public PlayerUIComponentBase {
public:
    explicit PlayerUIComponent(ZatGameObj* owner) : PlayerUIComponentBase(owner) {}
    // The request goes first, then the base's candidate map.
    ~PlayerUIComponent() override;

    std::uint32_t GetComponentSize() const override { return sizeof(PlayerUIComponent); }

    std::uint32_t GetState() const { return m_state; }
    const ArrangeRequest& GetRequest() const { return m_request; }

    // A new mode value: removes the current mode handler, then adds the one
    // of the value (2; 4 or 32; 8 or 16); any other value leaves none.
    void SetUIMode(std::uint32_t mode);
    // The sub-handler id of the current mode handler; 0 when none.
    std::int32_t GetModeHandlerId() const { return m_modeHandlerId; }

protected:
    std::uint32_t m_state = 0;
    // Overwritten by each start request, zeroed when consumed.
    ArrangeRequest m_request;
    std::int32_t m_modeHandlerId = 0;
    PlayerUIModeHandler2* m_modeHandler2 = nullptr;
    PlayerUIModeHandler4* m_modeHandler4 = nullptr;
    PlayerUIModeHandler8* m_modeHandler8 = nullptr;
};
