#include "messages/custom/msg_id1239.h"

#include "messages/message_event.h"

MsgId1239::~MsgId1239() = default;

MessageEvent<MsgId1239>* MsgId1239::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId1239>::Create(target);
}
