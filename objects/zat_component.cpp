#include "objects/zat_component.h"

#include <string>

#include "client/core/log/logger.h"
#include "messages/game_message.h"
#include "objects/component_sub_handler.h"
#include "objects/zat_gameobj.h"

namespace zat_component_detail {

// Visits the sub-handlers in ascending id; each step looks the next id up
// again, so handlers removed or added by a visit do not upset the walk.
template <class Visit>
void VisitSubHandlers(std::map<std::int32_t, ComponentSubHandler*>& handlers, Visit visit) {
    auto it = handlers.begin();
    while (it != handlers.end()) {
        const std::int32_t id = it->first;
        if (it->second != nullptr) visit(*it->second);
        it = handlers.upper_bound(id);
    }
}

}  // namespace zat_component_detail

ZatComponent::~ZatComponent() {
    for (auto& [id, handler] : m_subHandlers) {
        if (handler == nullptr) continue;
        handler->Unlink();
        delete handler;
        handler = nullptr;
    }
    m_subHandlers.clear();
    for (ComponentSubHandler* handler : m_removedSubHandlers) delete handler;
}

bool ZatComponent::HandleMessage(GameMessage& message) {
    bool handled = false;
    if (!m_subHandlers.empty()) {
        ++m_walkDepth;
        zat_component_detail::VisitSubHandlers(m_subHandlers, [&](ComponentSubHandler& handler) {
            handled = handler.HandleMessage(message) || handled;
        });
        EndSubHandlerWalk();
    }
    auto entry = m_handlers.find(message.messageID);
    if (entry != m_handlers.end() && entry->second != nullptr) {
        handled = (this->*(entry->second))(message) || handled;
    }
    return handled;
}

void ZatComponent::Update(std::uint32_t gameTimeMs, float delta) {
    if (m_subHandlers.empty()) return;
    ++m_walkDepth;
    zat_component_detail::VisitSubHandlers(m_subHandlers, [&](ComponentSubHandler& handler) {
        if (handler.IsUpdating()) handler.Update(gameTimeMs, delta);
    });
    EndSubHandlerWalk();
}

void ZatComponent::OnDetach() {
    if (m_owner == nullptr || m_subHandlers.empty()) return;
    ++m_walkDepth;
    zat_component_detail::VisitSubHandlers(m_subHandlers,
                                           [](ComponentSubHandler& handler) { handler.Detach(); });
    EndSubHandlerWalk();
}

void ZatComponent::Shutdown() {
    if (m_owner == nullptr) {
        std::string text = "Game component: ";
        text += std::to_string(GetComponentType());
        text += " (template ";
        text += std::to_string(m_componentId);
        text += ") being shutdown without an attached object. This shouldn't be possible since only ";
        text += "the game object shuts down components.";
        Logger::Get()->WriteNarrow(text, 5, kLogChannelGeneral);
        return;
    }
    // The owner's removal of one id leaves the other entries alone, so the
    // walk over the own map is safe; the map itself stays as it is.
    for (const auto& entry : m_handlers) m_owner->UnregisterMessageHandler(entry.first, this);
}

void ZatComponent::RegisterMessageHandler(const GameMessage* prototype, Handler handler, bool noDuplicate,
                                          bool unused) {
    if (m_owner == nullptr || prototype == nullptr) return;
    m_owner->RegisterMessageHandler(prototype, this, noDuplicate, unused);
    m_handlers[prototype->messageID] = handler;
}

void ZatComponent::UnregisterMessageHandler(std::uint32_t messageId) {
    if (m_owner == nullptr) return;
    m_handlers.erase(messageId);
    m_owner->UnregisterMessageHandler(messageId, this);
}

void ZatComponent::Activate() {
    if (m_active) return;
    if (m_owner != nullptr) {
        m_owner->ActivateComponent(this);
    } else {
        m_active = true;
    }
}

void ZatComponent::Deactivate() {
    if (!m_active) return;
    if (m_owner != nullptr) {
        m_owner->DeactivateComponent(this);
    } else {
        m_active = false;
    }
}

bool ZatComponent::CanAddSubHandler(std::int32_t id) const {
    if (id < kFirstSubHandlerId || id > kLastSubHandlerId) return false;
    return m_subHandlers.count(id) == 0;
}

void ZatComponent::InstallSubHandler(std::int32_t id, ComponentSubHandler* handler, SubHandlerSlot slot) {
    m_subHandlers[id] = handler;
    m_subHandlerSlots[id] = slot;
    if (m_owner != nullptr) handler->Attach(m_owner, this);
}

bool ZatComponent::FindSubHandler(std::int32_t id, ComponentSubHandler*& out) const {
    out = nullptr;
    auto it = m_subHandlers.find(id);
    if (it == m_subHandlers.end()) return false;
    out = it->second;
    return true;
}

bool ZatComponent::RemoveSubHandler(std::int32_t id) {
    auto it = m_subHandlers.find(id);
    if (it == m_subHandlers.end()) return false;
    ComponentSubHandler* handler = it->second;
    m_subHandlers.erase(it);
    auto slot = m_subHandlerSlots.find(id);
    if (slot != m_subHandlerSlots.end()) {
        slot->second.clear(slot->second.address);
        m_subHandlerSlots.erase(slot);
    }
    if (handler != nullptr) {
        if (m_owner != nullptr) handler->Detach();
        if (m_walkDepth > 0) {
            m_removedSubHandlers.push_back(handler);
        } else {
            delete handler;
        }
    }
    return true;
}

void ZatComponent::EndSubHandlerWalk() {
    if (--m_walkDepth > 0) return;
    std::vector<ComponentSubHandler*> removed;
    removed.swap(m_removedSubHandlers);
    for (ComponentSubHandler* handler : removed) delete handler;
}
