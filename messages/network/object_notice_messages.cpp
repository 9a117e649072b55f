#include "messages/network/object_notice_messages.h"

#include "client/core/interface/interface_manager.h"
#include "net/client/network_notices.h"
#include "messages/message_event.h"
#include "messages/messages_0000.h"
#include "messages/messages_0200.h"
#include "messages/messages_0900.h"

namespace {

template <class Msg>
void DeliverListMessage(std::uint64_t character, const std::uint8_t* entries, std::uint16_t count) {
    MessageEvent<Msg> event(character);
    // The entries stay the sender's, valid during this synchronous delivery.
    event.m_message.pData = const_cast<std::uint8_t*>(entries);
    event.m_message.usSize = count;
    zatnet::DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, event);
}

}  // namespace

void DeliverSocialListMessage(bool friends, std::uint64_t character, const std::uint8_t* entries,
                              std::uint16_t count) {
    if (friends) {
        DeliverListMessage<MsgId285>(character, entries, count);
    } else {
        DeliverListMessage<MsgId294>(character, entries, count);
    }
}

void DeliverModerationChangedMessage(std::uint64_t objectId, std::int64_t propertyId, std::int32_t status) {
    MessageEvent<MsgId919> event(objectId);
    event.m_message.param1 = propertyId;
    event.m_message.param2 = status;
    zatnet::DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, event);
}

void DeliverResetControlSchemeMessage(std::uint64_t character) {
    MessageEvent<MsgResetPlayerControlScheme> reset(character);
    zatnet::DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, reset);
}
