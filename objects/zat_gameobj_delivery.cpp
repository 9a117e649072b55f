// Registration of components for message ids, the route to the server, and
// delivery to the components and the listeners.
#include <algorithm>
#include <array>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_8000.h"
#include "messages/game_message.h"
#include "messages/game_message_routing.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"

namespace gameobj_delivery_detail {

// The recipients of one delivery: the first 30 on the stack, the rest on the
// heap, in table order.
class RecipientSnapshot {
public:
    static constexpr std::size_t kLocal = 30;

    explicit RecipientSnapshot(const std::vector<ZatComponent*>& components) : m_count(components.size()) {
        const std::size_t local = std::min(m_count, kLocal);
        std::copy(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(local),
                  m_local.begin());
        if (m_count > kLocal) {
            m_overflow.assign(components.begin() + static_cast<std::ptrdiff_t>(kLocal), components.end());
        }
    }
    std::size_t Size() const { return m_count; }
    ZatComponent* At(std::size_t index) const {
        return index < kLocal ? m_local[index] : m_overflow[index - kLocal];
    }

private:
    // Filled before it is read; left unset so that a delivery costs no clearing.
    std::array<ZatComponent*, kLocal> m_local;
    std::size_t m_count;
    std::vector<ZatComponent*> m_overflow;
};

}  // namespace gameobj_delivery_detail

std::vector<ZatGameObj::Registration>::iterator ZatGameObj::FindRegistration(std::uint32_t messageId) {
    auto it =
        std::lower_bound(m_registrations.begin(), m_registrations.end(), messageId,
                         [](const Registration& entry, std::uint32_t id) { return entry.messageId < id; });
    return it != m_registrations.end() && it->messageId == messageId ? it : m_registrations.end();
}

std::vector<ZatGameObj::Registration>::const_iterator ZatGameObj::FindRegistration(
    std::uint32_t messageId) const {
    auto it =
        std::lower_bound(m_registrations.begin(), m_registrations.end(), messageId,
                         [](const Registration& entry, std::uint32_t id) { return entry.messageId < id; });
    return it != m_registrations.end() && it->messageId == messageId ? it : m_registrations.end();
}

void ZatGameObj::RegisterMessageHandler(const GameMessage* prototype, ZatComponent* component,
                                        bool noDuplicate, bool unused) {
    if (prototype == nullptr) return;
    if (!GameMessageFlags(prototype->flags).AllowsSeveralHandlers()) {
        if (FindRegistration(prototype->messageID) != m_registrations.end()) {
            const char* name = prototype->GetName();
            Logger::Get()->Log(5, u"Message '%S' Registered Twice, Object %s, ObjID: %I64d, KOT: %d",
                               name != nullptr ? name : "", m_name.c_str(),
                               static_cast<long long>(m_objectId), m_templateNumber);
            return;
        }
    }
    AddMessageRegistration(prototype->messageID, component, noDuplicate, unused);
}

void ZatGameObj::AddMessageRegistration(std::uint32_t messageId, ZatComponent* component, bool noDuplicate,
                                        bool /*unused*/) {
    auto slot =
        std::lower_bound(m_registrations.begin(), m_registrations.end(), messageId,
                         [](const Registration& entry, std::uint32_t id) { return entry.messageId < id; });
    if (slot == m_registrations.end() || slot->messageId != messageId) {
        slot = m_registrations.insert(slot, Registration{messageId, {}});
    }
    std::vector<ZatComponent*>& entries = slot->components;
    if (noDuplicate && std::find(entries.begin(), entries.end(), component) != entries.end()) return;
    // The first registration stays first; each later one goes right behind it.
    if (entries.empty()) {
        entries.push_back(component);
    } else {
        entries.insert(entries.begin() + 1, component);
    }
}

void ZatGameObj::UnregisterMessageHandler(std::uint32_t messageId, ZatComponent* component) {
    auto it = FindRegistration(messageId);
    if (it == m_registrations.end()) return;
    std::vector<ZatComponent*>& entries = it->components;
    entries.erase(std::remove(entries.begin(), entries.end(), component), entries.end());
    if (entries.empty()) m_registrations.erase(it);
}

void ZatGameObj::UnregisterAllMessageHandlers(ZatComponent* component) {
    for (Registration& entry : m_registrations) {
        entry.components.erase(std::remove(entry.components.begin(), entry.components.end(), component),
                               entry.components.end());
    }
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [](const Registration& entry) { return entry.components.empty(); }),
                          m_registrations.end());
}

std::vector<ZatComponent*> ZatGameObj::GetRegistrations(std::uint32_t messageId) const {
    auto it = FindRegistration(messageId);
    if (it == m_registrations.end()) return {};
    return it->components;
}

bool ZatGameObj::RouteToServer(GameMessage& message) {
    const GameMessageRoute route = RouteGameMessageFlags(message.flags);
    if (route.forward) {
        SendGameMessageRequest request;
        request.m_message = &message;
        request.m_target = m_objectId;
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &request);
    }
    return !route.deliver;
}

void ZatGameObj::DeliverToComponents(GameMessage& message, std::uint32_t& count) {
    if (RouteToServer(message)) {
        ++count;
        return;
    }
    auto it = FindRegistration(message.messageID);
    if (it == m_registrations.end()) return;
    const gameobj_delivery_detail::RecipientSnapshot recipients(it->components);
    // Components removed by a handler stay alive until the walk ends (the
    // caller holds the walk), so every recipient of the snapshot is called.
    for (std::size_t i = 0; i < recipients.Size(); ++i) {
        if (recipients.At(i)->HandleMessage(message)) ++count;
    }
}

std::uint32_t ZatGameObj::DeliverToListeners(GameMessage& message) {
    if (m_listeners.empty()) return 0;
    auto range = m_listeners.equal_range(message.messageID);
    if (range.first == range.second) return 0;
    std::vector<NotificationCallback> callbacks;
    callbacks.reserve(static_cast<std::size_t>(std::distance(range.first, range.second)));
    for (auto it = range.first; it != range.second; ++it) callbacks.push_back(it->second.callback);
    std::uint32_t count = 0;
    for (const NotificationCallback& callback : callbacks) {
        if (callback.Call(m_objectId, message)) ++count;
    }
    return count;
}
