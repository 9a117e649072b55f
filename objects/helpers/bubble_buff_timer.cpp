#include "objects/helpers/bubble_buff_timer.h"

#include "messages/game_messages.h"
#include "messages/message_event.h"

void BubbleBuffTimer::Update(float now) {
    currentTime = now;
    if (state != kTimedBubbleActive) {
        ClearEndTime();
        return;
    }
    if (currentTime >= endTime) {
        ClearEndTime();
        Deactivate();
    }
}

bool BubbleBuffTimer::Deactivate() {
    if (objectId == 0) return false;
    MessageEvent<MsgDectivateBubbleBuff> event(objectId);
    return SendToGameObject(event);
}
