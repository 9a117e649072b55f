// Entering and leaving scope, and the announcements between parent and
// children.
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"

void ZatGameObj::SendToObject(ZatOBJID target, GameMessage& message) const {
    // A MessageEvent holds its message by value; the generic carrier below
    // hands the caller's message through instead.
    class ForwardedEvent final : public MessageEventBase {
    public:
        ForwardedEvent(ZatOBJID to, GameMessage& carried) : MessageEventBase(to), m_carried(carried) {}
        GameMessage& GetGameMessage() override { return m_carried; }
        const GameMessage& GetGameMessage() const override { return m_carried; }

    private:
        GameMessage& m_carried;
    };
    ForwardedEvent event(target, message);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &event);
}

void ZatGameObj::AnnounceScope(bool entered) {
    for (ZatOBJID child : std::set<ZatOBJID>(m_children)) {
        if (!ObjectExists(child)) continue;
        if (entered) {
            MsgParentEnteredScope message;
            message.parentID = m_objectId;
            SendToObject(child, message);
        } else {
            MsgParentLeftScope message;
            message.parentID = m_objectId;
            SendToObject(child, message);
        }
    }
    if (m_parentId == 0 || !ObjectExists(m_parentId)) return;
    if (entered) {
        MsgChildEnteredScope message;
        message.childID = m_objectId;
        message.templateID = m_templateNumber;
        SendToObject(m_parentId, message);
    } else {
        MsgChildLeftScope message;
        message.childID = m_objectId;
        message.templateID = m_templateNumber;
        SendToObject(m_parentId, message);
    }
}

void ZatGameObj::EnterScope() {
    for (ZatComponent* component : m_components) component->OnEnterScope();
    m_inScope = true;
    AnnounceScope(true);
}

void ZatGameObj::LeaveScope() {
    for (ZatComponent* component : m_components) component->OnLeaveScope();
    m_inScope = false;
    AnnounceScope(false);
    ClearNotifications();
}

void ZatGameObj::AnnounceRemovalToChildren() {
    const std::set<ZatOBJID> children = m_children;
    for (ZatOBJID child : children) {
        if (!ObjectExists(child)) continue;
        MsgParentRemoved message;
        message.parentID = m_objectId;
        SendToObject(child, message);
    }
    m_children.clear();
}

std::map<std::uint32_t, std::uint32_t> ZatGameObj::GetTemplateComponents() const {
    if (m_templateNumber == kNoTemplate) return {};
    GameObjLookupRequest request;
    request.m_template = m_templateNumber;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    return std::map<std::uint32_t, std::uint32_t>(request.m_components.begin(), request.m_components.end());
}
