#include "messages/message_event.h"

#include "client/core/interface/interface_manager.h"

MessageEventBase::~MessageEventBase() = default;

bool SendToGameObject(MessageEventBase& event) {
    return ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &event);
}
