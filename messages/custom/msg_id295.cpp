#include "messages/custom/msg_id295.h"

#include "messages/message_event.h"

MsgId295::~MsgId295() = default;

MessageEvent<MsgId295>* MsgId295::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId295>::Create(target);
}
