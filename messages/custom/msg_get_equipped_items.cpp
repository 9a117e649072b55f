#include "messages/custom/msg_get_equipped_items.h"

#include "messages/message_event.h"

MsgGetEquippedItems::~MsgGetEquippedItems() = default;

MessageEvent<MsgGetEquippedItems>* MsgGetEquippedItems::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgGetEquippedItems>::Create(target);
}
