#pragma once
// Base of the small objects a component hands parts of its behaviour to. The
// component owns them in a map by id (1 to 14), offers them every message it
// gets before its own handlers, updates those whose update flag is set and
// detaches them before it shuts down. Ids in use:
//   1 overhead icon, 2 chat bubble, 3 name billboard (render component);
//   4 path mover, 5 simple mover, 6 rotater (moving platform);
//   12, 13, 14 the player-UI mode handlers of modes 2, 4 and 8.
#include <cstdint>

class GameMessage;
class ZatComponent;
class ZatGameObj;

class ComponentSubHandler {
public:
    ComponentSubHandler() = default;
    virtual ~ComponentSubHandler() = default;
    ComponentSubHandler(const ComponentSubHandler&) = delete;
    ComponentSubHandler& operator=(const ComponentSubHandler&) = delete;

    // The size of the handler object.
    virtual std::uint32_t GetSize() const = 0;
    virtual bool HandleMessage(GameMessage& message) { return false; }
    // Stores both pointers; true only when both are set. Overrides call it
    // first and then register their messages with the component.
    virtual bool Attach(ZatGameObj* owner, ZatComponent* component);
    virtual void Detach() {}
    virtual void Update(std::uint32_t gameTimeMs, float delta) {}

    ZatGameObj* GetOwner() const { return m_owner; }
    ZatComponent* GetComponent() const { return m_component; }
    bool IsUpdating() const { return m_updating; }
    void SetUpdating(bool updating) { m_updating = updating; }
    // The component's destructor cuts the links before it deletes the handler.
    void Unlink() {
        m_owner = nullptr;
        m_component = nullptr;
    }

protected:
    ZatGameObj* m_owner = nullptr;
    ZatComponent* m_component = nullptr;
    // The component updates the handler only while this is set.
    bool m_updating = false;
};
