#pragma once
// The object behind the level interface: the interface hands it every message
// it is sent, and it keeps its own priority queue of posted messages, which it
// drains in its own run. The level code knows it as the level manager.
#include <cstdint>

#include "client/core/interface/zat_interface.h"

class InterfaceMessage;

class LevelInterfaceImpl : public ZatInterfaceBase {
public:
    LevelInterfaceImpl() = default;
    LevelInterfaceImpl(const LevelInterfaceImpl&) = delete;
    LevelInterfaceImpl& operator=(const LevelInterfaceImpl&) = delete;
    // Deletes every message still queued: a posted message belongs to the
    // queue until it is popped.
    ~LevelInterfaceImpl() override;

    // Serves a message sent to the level interface; false when not handled.
    virtual bool HandleMessage(InterfaceMessage* message) { return false; }

    // Queues the message with its priority and the time of posting (higher
    // priority first, earlier first among equals); the queue takes ownership.
    // A null message is ignored.
    virtual void PostMessage(float priority, InterfaceMessage* message);
};

// The level code's name for the same object.
using ZatLevelManager = LevelInterfaceImpl;
