#include "messages/custom/msg_id779.h"

#include "messages/message_event.h"

MsgId779::~MsgId779() = default;

MessageEvent<MsgId779>* MsgId779::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId779>::Create(target);
}
