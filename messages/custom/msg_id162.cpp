#include "messages/custom/msg_id162.h"

#include "messages/message_event.h"

MsgId162::~MsgId162() = default;

MessageEvent<MsgId162>* MsgId162::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId162>::Create(target);
}
