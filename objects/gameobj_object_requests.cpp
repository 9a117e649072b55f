// The game-object interface's requests about its objects: existence (5015),
// a game message for one object (5003), the device-reset notice (5033) and
// the notification protocol (5045 add a listener, 5046 remove one, 5047 the
// requester forgets its request).
#include "client/core/requests/requests_5000.h"
#include "messages/message_event.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"

ZatGameObj* ZatGameObjInterface::FindObject(std::uint64_t objectId) const {
    auto it = m_objects.find(objectId);
    return it == m_objects.end() ? nullptr : it->second;
}

bool ZatGameObjInterface::HandleObjectRequest(InterfaceMessage* message, bool* handled) {
    switch (message->m_id) {
        case GetObjectByIDRequest::kId: {
            auto* request = static_cast<GetObjectByIDRequest*>(message);
            request->m_object = FindObject(request->m_objectId);
            *handled = request->m_object != nullptr;
            return true;
        }
        case MessageEventBase::kId: {
            auto* event = static_cast<MessageEventBase*>(message);
            ZatGameObj* target = FindObject(event->m_target);
            *handled = target != nullptr && target->HandleMessage(event->GetGameMessage()) != 0;
            return true;
        }
        case GameObjMessage5033::kId: {
            // A component's reset may remove objects: walk the ids of a copy.
            std::vector<std::uint64_t> ids;
            ids.reserve(m_objects.size());
            for (const auto& entry : m_objects) ids.push_back(entry.first);
            for (std::uint64_t id : ids) {
                if (ZatGameObj* object = FindObject(id)) object->NotifyComponents();
            }
            *handled = true;
            return true;
        }
        case 5045:
        case 5046:
        case 5047: {
            auto* request = static_cast<NotificationRequest*>(message);
            ZatGameObj* object = FindObject(message->m_id == 5047 ? request->m_requester : request->m_other);
            *handled = object != nullptr;
            if (object == nullptr) return true;
            if (message->m_id == 5045) {
                object->AddListener(request->m_requester, request->m_messageId, request->m_callback);
            } else if (message->m_id == 5046) {
                object->RemoveListener(request->m_requester, request->m_messageId, request->m_callback);
            } else {
                object->ForgetNotification(request->m_other, request->m_messageId, request->m_callback);
            }
            return true;
        }
        default:
            return false;
    }
}
