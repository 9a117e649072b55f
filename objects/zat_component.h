#pragma once
// Base of the components of game objects. A component knows its owner and
// the id it was made with (-1 for components made in code rather than from
// the database) and tells its component type and size. Components live on
// the engine heap.
//
// A component hears a game message once it registered for the message's id
// with its owner (RegisterMessageHandler, normally from its SetOwner
// override). The owner then calls HandleMessage, which offers the message to
// the component's sub-handlers (ascending id) and then to the member function
// bound to the id. The owner drives the rest: the loading steps, SetOwner,
// Update while active, the scope calls, OnDetach and Shutdown on removal.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/system/mem_object.h"

class ComponentSubHandler;
class GameMessage;
class NameValue;
class ZatGameObj;

namespace net {
class BitStream;
}

class ZatComponent : public NiMemObject {
public:
    static constexpr std::int32_t kMadeInCode = -1;
    // Sub-handler ids run from 1 to 14.
    static constexpr std::int32_t kFirstSubHandlerId = 1;
    static constexpr std::int32_t kLastSubHandlerId = 14;

    // A member function bound to a message id; a derived class binds its own
    // with BindHandler.
    using Handler = bool (ZatComponent::*)(GameMessage& message);

    // A component built with its object already knows it; SetOwner (which
    // registers the messages) still runs when the object attaches it.
    ZatComponent(ZatGameObj* owner, std::int32_t componentId) : m_owner(owner), m_componentId(componentId) {}
    // Deletes the sub-handlers still held (without detaching them).
    virtual ~ZatComponent();
    ZatComponent(const ZatComponent&) = delete;
    ZatComponent& operator=(const ZatComponent&) = delete;

    // ---- The component's virtual operations, in slot order ----
    virtual std::uint32_t GetComponentType() const = 0;
    // The size of the concrete component object.
    virtual std::uint32_t GetComponentSize() const = 0;
    // Offers the message to the sub-handlers, then to the bound member
    // function; true when any of them took it.
    virtual bool HandleMessage(GameMessage& message);
    virtual bool LoadFromDatabase(std::uint32_t flag) { return false; }
    // Called by the component factory right after it made the component, with
    // the configuration of the object being built.
    virtual void PrepareObjectConfig(NameValue& config) {}
    virtual bool LoadFromConfig(NameValue& config) { return false; }
    // The character document, when the object is built with one.
    virtual bool LoadFromXML(const void* document) { return false; }
    // Reads the component's part of the object's replica data.
    virtual void Unserialize(net::BitStream& stream, bool construction) {}
    virtual void OnEnterScope() {}
    virtual void OnLeaveScope() {}
    // The graphics device was reset.
    virtual void OnObjectEvent() {}
    // Stores the owner; overrides call it first and then register.
    virtual void SetOwner(ZatGameObj* owner) { m_owner = owner; }
    // Updates the sub-handlers whose update flag is set.
    virtual void Update(std::uint32_t gameTimeMs, float delta);
    // Before the object shuts its components down: detaches the sub-handlers.
    virtual void OnDetach();
    // Drops the component's registrations with its owner (ascending id).
    virtual void Shutdown();
    virtual float GetFloatProperty() const { return m_floatProperty; }
    virtual bool QueryFlag() const { return true; }

    // ---- Registration ----
    // Records the component with the owner for the prototype's id (the owner
    // may refuse a second registration) and binds `handler` (may be null) to
    // the id. Without an owner or a prototype nothing changes.
    void RegisterMessageHandler(const GameMessage* prototype, Handler handler, bool noDuplicate,
                                bool unused = true);
    // Removes the bound entry and the owner's registrations for the id.
    void UnregisterMessageHandler(std::uint32_t messageId);
    bool HasMessageHandler(std::uint32_t messageId) const { return m_handlers.count(messageId) != 0; }
    template <class Derived>
    static Handler BindHandler(bool (Derived::*handler)(GameMessage&)) {
        return static_cast<Handler>(handler);
    }

    // ---- Activation ----
    void Activate();
    void Deactivate();
    bool IsActive() const { return m_active; }
    // For the owner only: the flag behind Activate and Deactivate.
    void SetActiveFlag(bool active) { m_active = active; }

    // ---- Sub-handlers ----
    // Makes a sub-handler of class T (its id fixed by T::kSubHandlerId) and
    // stores it in `slot` and in the map; attaches it when the component has
    // an owner. False (nothing made) when the slot is taken, the id is out of
    // range or already held.
    template <class T>
    bool AddSubHandler(T*& slot) {
        if (slot != nullptr) return false;
        if (!CanAddSubHandler(T::kSubHandlerId)) return false;
        T* handler = new T();
        slot = handler;
        InstallSubHandler(T::kSubHandlerId, handler, SubHandlerSlot{&slot, &ClearSlot<T>});
        return true;
    }
    bool FindSubHandler(std::int32_t id, ComponentSubHandler*& out) const;
    // Detaches (with an owner) and deletes the sub-handler of the id; false
    // when there is none. A removal during the component's own message walk
    // or update waits until the walk ends; the id is free at once.
    bool RemoveSubHandler(std::int32_t id);
    std::size_t GetSubHandlerCount() const { return m_subHandlers.size(); }

    ZatGameObj* GetOwner() const { return m_owner; }
    std::int32_t GetComponentId() const { return m_componentId; }

protected:
    float m_floatProperty = 0.0f;

private:
    // The component's own pointer to a sub-handler, cleared when the handler
    // is removed so that it never dangles.
    struct SubHandlerSlot {
        void* address = nullptr;
        void (*clear)(void* address) = nullptr;
    };
    template <class T>
    static void ClearSlot(void* address) {
        *static_cast<T**>(address) = nullptr;
    }

    bool CanAddSubHandler(std::int32_t id) const;
    void InstallSubHandler(std::int32_t id, ComponentSubHandler* handler, SubHandlerSlot slot);
    void EndSubHandlerWalk();

    ZatGameObj* m_owner;
    std::int32_t m_componentId;
    std::map<std::uint32_t, Handler> m_handlers;
    bool m_active = false;
    std::map<std::int32_t, ComponentSubHandler*> m_subHandlers;
    std::map<std::int32_t, SubHandlerSlot> m_subHandlerSlots;
    // Depth of the walks over the sub-handlers; removals during a walk park
    // the handler here until the outermost walk ends.
    int m_walkDepth = 0;
    std::vector<ComponentSubHandler*> m_removedSubHandlers;
};
