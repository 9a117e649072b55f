// Notifications between objects: the keys this object asked for, and the
// listeners other objects registered on it (requests 5045-5047).
#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "objects/zat_gameobj.h"

namespace gameobj_notification_detail {

void SendNotificationRequest(std::uint32_t id, ZatOBJID requester, ZatOBJID other, std::int32_t messageId,
                             const NotificationCallback& callback) {
    NotificationRequest request(id);
    request.m_requester = requester;
    request.m_other = other;
    request.m_messageId = messageId;
    request.m_callback = callback;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
}

}  // namespace gameobj_notification_detail

bool operator<(const ZatGameObj::NotificationKey& a, const ZatGameObj::NotificationKey& b) {
    if (a.other != b.other) return a.other < b.other;
    if (a.messageId != b.messageId) return a.messageId < b.messageId;
    return a.callback < b.callback;
}

bool ZatGameObj::RequestNotification(ZatOBJID other, std::int32_t messageId,
                                     const NotificationCallback& callback, bool skipCheck) {
    if (!skipCheck && !ObjectExists(other)) {
        Logger::Get()->Log(
            5, u"Object %I64d tried to make notification request for message %d from invalid object %I64d",
            static_cast<long long>(m_objectId), messageId, static_cast<long long>(other));
        return false;
    }
    m_notificationRequests.insert(NotificationKey{other, messageId, callback});
    gameobj_notification_detail::SendNotificationRequest(5045, m_objectId, other, messageId, callback);
    return true;
}

void ZatGameObj::AddListener(ZatOBJID requester, std::int32_t messageId,
                             const NotificationCallback& callback) {
    const auto id = static_cast<std::uint32_t>(messageId);
    auto range = m_listeners.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.requester == requester && it->second.callback == callback) return;
    }
    m_listeners.emplace(id, ListenerRecord{requester, callback});
}

void ZatGameObj::RemoveListener(ZatOBJID requester, std::int32_t messageId,
                                const NotificationCallback& callback) {
    auto range = m_listeners.equal_range(static_cast<std::uint32_t>(messageId));
    for (auto it = range.first; it != range.second;) {
        auto next = std::next(it);
        if (it->second.requester == requester && it->second.callback == callback) m_listeners.erase(it);
        it = next;
    }
}

void ZatGameObj::CancelNotification(ZatOBJID other, std::int32_t messageId,
                                    const NotificationCallback& callback) {
    m_notificationRequests.erase(NotificationKey{other, messageId, callback});
    if (ObjectExists(other)) {
        gameobj_notification_detail::SendNotificationRequest(5046, m_objectId, other, messageId, callback);
    }
}

void ZatGameObj::ForgetNotification(ZatOBJID other, std::int32_t messageId,
                                    const NotificationCallback& callback) {
    m_notificationRequests.erase(NotificationKey{other, messageId, callback});
}

void ZatGameObj::ClearNotifications() {
    const std::set<NotificationKey> requested = m_notificationRequests;
    for (const NotificationKey& key : requested) CancelNotification(key.other, key.messageId, key.callback);
    const std::multimap<std::uint32_t, ListenerRecord> listeners = m_listeners;
    for (const auto& [messageId, record] : listeners) {
        gameobj_notification_detail::SendNotificationRequest(
            5047, record.requester, m_objectId, static_cast<std::int32_t>(messageId), record.callback);
    }
    m_notificationRequests.clear();
    m_listeners.clear();
}
