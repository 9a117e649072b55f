#pragma once
// The local player's UI component (type 115): runs the arrange operations
// through the state word and the arrange request it keeps.
#include <cstdint>

#include "components/player_ui/arrange_request.h"
#include "components/player_ui/player_ui_component_base.h"

class PlayerUIComponent : public PlayerUIComponentBase {
public:
    explicit PlayerUIComponent(ZatGameObj* owner) : PlayerUIComponentBase(owner) {}
    // The request goes first, then the base's candidate map.
    ~PlayerUIComponent() override;

    std::uint32_t GetComponentSize() const override { return sizeof(PlayerUIComponent); }

    std::uint32_t GetState() const { return m_state; }
    const ArrangeRequest& GetRequest() const { return m_request; }

protected:
    std::uint32_t m_state = 0;
    // Overwritten by each start request, zeroed when consumed.
    ArrangeRequest m_request;
};
