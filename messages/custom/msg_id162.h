#pragma once
// Game message 162 (no name, flags 0x140): an object receives the replica
// that the network layer made for its construction. An object that handles
// the message takes the replica over; otherwise the sender deletes it.
// Written by hand: a replica is no field kind of the catalogue.
#include <cstdint>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

namespace zatnet {
class ReplicaAdapter;
}

class MsgId162 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 162;
    static constexpr std::uint32_t kFlags = 0x140;

    MsgId162() : GameMessage(kId, kFlags) {}
    ~MsgId162() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId162>* CreateEvent(std::uint64_t target);

    zatnet::ReplicaAdapter* replica = nullptr;  // the object's from the moment it handles the message
};
