#include "objects/gameobj_world_testutil.h"

#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "messages/game_message.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"

bool RecordingComponent::HandleMessage(GameMessage& message) {
    ++m_messages;
    Note("msg" + std::to_string(message.messageID));
    bool handled = ZatComponent::HandleMessage(message);
    if (m_onMessage) handled = m_onMessage(message) || handled;
    return handled;
}

void RecordingComponent::Update(std::uint32_t gameTimeMs, float delta) {
    ++m_updates;
    Note("update");
    ZatComponent::Update(gameTimeMs, delta);
    if (m_onUpdate) m_onUpdate();
}

void RecordingComponent::Unserialize(net::BitStream& stream, bool construction) {
    for (std::uint32_t i = 0; i < m_replicaBits; ++i) stream.ReadBit();
}

GameObjTestWorld::GameObjTestWorld()
    : m_gameObjects(ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* m) { return AnswerGameObjects(m); }),
      m_network(ZAT_MAIN_INTERFACE_NETWORK, [this](InterfaceMessage* m) { return AnswerNetwork(m); }) {}

GameObjTestWorld::~GameObjTestWorld() = default;

bool GameObjTestWorld::AnswerGameObjects(InterfaceMessage* message) {
    auto find = [this](ZatOBJID id) -> ZatGameObj* {
        auto it = m_objects.find(id);
        return it == m_objects.end() ? nullptr : it->second;
    };
    switch (message->m_id) {
        case MessageEventBase::kId: {
            auto* event = static_cast<MessageEventBase*>(message);
            m_delivered.emplace_back(event->m_target, event->GetGameMessage().messageID);
            ZatGameObj* target = find(event->m_target);
            return target != nullptr && target->HandleMessage(event->GetGameMessage()) != 0;
        }
        case GetObjectByIDRequest::kId: {
            auto* request = static_cast<GetObjectByIDRequest*>(message);
            request->m_object = find(request->m_objectId);
            return request->m_object != nullptr;
        }
        case GetControlledIDRequest::kId:
            static_cast<GetControlledIDRequest*>(message)->m_objectId = m_controlled;
            return true;
        case 5045:
        case 5046:
        case 5047: {
            auto* request = static_cast<NotificationRequest*>(message);
            ZatGameObj* object = find(message->m_id == 5047 ? request->m_requester : request->m_other);
            if (object == nullptr) return false;
            if (message->m_id == 5045)
                object->AddListener(request->m_requester, request->m_messageId, request->m_callback);
            if (message->m_id == 5046)
                object->RemoveListener(request->m_requester, request->m_messageId, request->m_callback);
            if (message->m_id == 5047)
                object->ForgetNotification(request->m_other, request->m_messageId, request->m_callback);
            return true;
        }
        default:
            return false;
    }
}

bool GameObjTestWorld::AnswerNetwork(InterfaceMessage* message) {
    if (message->m_id == SendGameMessageRequest::kId) {
        auto* request = static_cast<SendGameMessageRequest*>(message);
        m_sentToServer.push_back({request->m_message->messageID, request->m_target});
        return true;
    }
    if (message->m_id == NetworkRequest8022::kId) {
        m_released.push_back(static_cast<NetworkRequest8022*>(message)->m_objectId);
        return true;
    }
    return false;
}
