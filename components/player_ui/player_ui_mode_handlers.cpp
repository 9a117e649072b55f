#include "components/player_ui/player_ui_mode_handlers.h"

#include "messages/game_messages.h"
#include "objects/zat_component.h"

bool PlayerUIModeHandler::HandleMessage(GameMessage& message) {
    switch (message.messageID) {
        case MsgId1064::kId:
            return OnMessage1064(message);
        case MsgId1065::kId:
            return OnMessage1065(message);
        case MsgId1066::kId:
            return OnMessage1066(message);
        default:
            return false;
    }
}

bool PlayerUIModeHandler::Attach(ZatGameObj* owner, ZatComponent* component) {
    if (!ComponentSubHandler::Attach(owner, component)) return false;
    const MsgId1064 first;
    const MsgId1065 second;
    const MsgId1066 third;
    for (const GameMessage* prototype :
         {static_cast<const GameMessage*>(&first), static_cast<const GameMessage*>(&second),
          static_cast<const GameMessage*>(&third)}) {
        component->RegisterMessageHandler(prototype, nullptr, true, false);
    }
    return true;
}

void PlayerUIModeHandler::Detach() {
    if (m_component == nullptr) return;
    for (std::uint32_t id : {MsgId1064::kId, MsgId1065::kId, MsgId1066::kId})
        m_component->UnregisterMessageHandler(id);
}
