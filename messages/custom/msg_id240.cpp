#include "messages/custom/msg_id240.h"

#include "messages/message_event.h"

MsgId240::~MsgId240() = default;

MessageEvent<MsgId240>* MsgId240::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId240>::Create(target);
}
