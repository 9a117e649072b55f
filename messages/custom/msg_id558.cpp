#include "messages/custom/msg_id558.h"

#include "messages/message_event.h"

MsgId558::~MsgId558() = default;

MessageEvent<MsgId558>* MsgId558::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId558>::Create(target);
}
