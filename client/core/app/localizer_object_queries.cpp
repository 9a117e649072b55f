#include "client/core/app/localizer_object_queries.h"

#include "client/core/locale/localizer.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

std::u16string AskObjectName(std::uint64_t objectId) {
    MessageEvent<MsgGetName> event(objectId);
    (void)SendToGameObject(event);
    return event.m_message.name;
}

std::uint64_t AskPlayersTargetForSelection(std::uint64_t objectId) {
    MessageEvent<MsgGetPlayersTargetForSelection> event(objectId);
    (void)SendToGameObject(event);
    return event.m_message.ID;
}

void InstallLocalizerObjectQueries() {
    Localizer::Get()->SetObjectQueries({AskObjectName, AskPlayersTargetForSelection});
}

void RemoveLocalizerObjectQueries() { Localizer::Get()->SetObjectQueries({}); }
