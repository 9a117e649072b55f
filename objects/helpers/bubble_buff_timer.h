#pragma once
// The timed part of a bubble buff: the component that shows the bubble
// updates it each frame, and it takes the bubble off when its time is up.
#include <cstdint>

#include "objects/object_id.h"

struct BubbleBuffTimer {
    static constexpr std::uint32_t kTimedBubbleActive = 2;

    // Sets the current time (game ms) and checks the expiry.
    void Update(float now);
    void ClearEndTime() { endTime = 0.0f; }
    // Sends MsgDectivateBubbleBuff to the wearer; its result, 0 without one.
    bool Deactivate();

    std::uint32_t state = 0;
    float endTime = 0.0f;
    std::uint8_t effectShown = 0;
    float currentTime = 0.0f;
    ZatOBJID objectId = 0;
};
