#pragma once
// Base classes of the client's interfaces. Each interface owns one area of the
// game, sits in one slot of the interface manager and talks to the others only
// through InterfaceMessage objects: sent (HandleMessage, answered at once) or
// posted (PostMessage, drained by the interface's own Run).
#include <cstdint>
#include <string>

#include "client/core/interface/message_queue.h"

class InterfaceMessage;
struct lua_State;

class ZatInterfaceBase {
public:
    virtual ~ZatInterfaceBase() = default;
    // Removes the top entry of the given queue; null when it is empty.
    virtual InterfaceMessage* PopMessageFrom(MessageQueue& queue);
    // The same on m_queue.
    virtual InterfaceMessage* PopMessage();

    MessageQueue m_queue;     // what PostMessage fills
    MessageQueue m_auxQueue;  // for the interface's own use
};

class ZatInterface : public ZatInterfaceBase {
public:
    ZatInterface() = default;
    ZatInterface(const ZatInterface&) = delete;
    ZatInterface& operator=(const ZatInterface&) = delete;
    // Deletes every message still in m_queue; m_auxQueue is the owner's business.
    ~ZatInterface() override;

    virtual bool HandleMessage(InterfaceMessage* message) = 0;
    // The queue takes ownership of the message.
    virtual void PostMessage(float priority, InterfaceMessage* message);
    virtual void Startup() = 0;
    virtual void PostStartup() = 0;
    virtual void Run(std::uint32_t gameTimeMs, float timeDelta) = 0;
    virtual void Shutdown() = 0;
    // Appends lines about the interface's state (crash reports).
    virtual void AppendInfo(std::u16string& text) {}
    virtual void RegisterScriptBindings(lua_State* scriptState) {}
    virtual std::uint32_t GetInterfaceIndex() = 0;
    virtual void ReloadData(std::uint64_t objectId, std::int32_t kot) = 0;
    virtual void SetStarted() { m_started = true; }

    bool m_started = false;
};

// Fills every empty slot of the manager: handles nothing, deletes what is
// posted to it.
class NullInterface final : public ZatInterface {
public:
    static NullInterface& Instance();

    bool HandleMessage(InterfaceMessage*) override { return false; }
    void PostMessage(float priority, InterfaceMessage* message) override;
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return 0; }
    void ReloadData(std::uint64_t, std::int32_t) override {}
};
