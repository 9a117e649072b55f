#include "zone/local_player/local_player_components.h"

#include <utility>

#include "client/core/interface/interface_manager.h"
#include "components/player_ui/player_ui_component.h"
#include "messages/message_event.h"
#include "messages/messages_0500.h"

namespace local_player_components_detail {

// Owned by a pointer before the list grows, so a failed growth frees it.
template <class Component>
void AppendLocalPlayerComponent(ZatComponentList& components, ZatGameObj* object) {
    ZatComponentPtr component(new Component(object));
    components.push_back(std::move(component));
}

}  // namespace local_player_components_detail

bool IsLocalPlayerRequest(const ResMgrRequest11005& request) {
    return request.m_flags[kLocalPlayerRequestFlag] != 0;
}

void CreateLocalPlayerComponents(ZatGameObj* object, ZatComponentList& components,
                                 const ResMgrRequest11005& request) {
    using namespace local_player_components_detail;
    if (!IsLocalPlayerRequest(request)) return;

    // The local player's components in their order. Each joins at its place as
    // its component kind is built:
    //   InteractionManagerComponent, ControlSchemeComponent, FriendsListComponent,
    //   IgnoreListComponent, FloatingTextComponent, ChatBubbleComponent,
    //   GuildComponent, PetTamingComponent, ComponentType83,
    //   AttributeDebugComponent, MissionComponent, PropertyEditorComponent,
    AppendLocalPlayerComponent<PlayerUIComponent>(components, object);
    //   TeamComponent, PlayerChatComponent, PlayerPetComponent, TradeComponent,
    //   PreconditionComponent, PlayerFlagsComponent, ItemStatTriggerComponent.

    MessageEvent<MsgSetActiveLocalCharacterID> event(request.m_objectId);
    event.m_message.playerID = request.m_objectId;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &event);
}
