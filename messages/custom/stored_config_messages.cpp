#include "messages/custom/stored_config_messages.h"

#include "messages/message_event.h"

MsgSetStoredConfigData::~MsgSetStoredConfigData() = default;
MessageEvent<MsgSetStoredConfigData>* MsgSetStoredConfigData::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgSetStoredConfigData>::Create(target);
}
