#pragma once
// Game messages on the wire: WORLD 5 carries an outgoing message (target
// object id at 7, message id at 15, the body's bytes from 17), CLIENT 12 an
// incoming one in the same layout. Incoming messages for an object that the
// resource manager is still loading wait in the pending store, per object
// in arrival order, until request 8022 delivers or 8023 drops them.
//
// The messages themselves sit above this layer: writing a message's body
// and making and reading an incoming one come in as hooks.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/core/interface/interface_message.h"

class GameMessage;

namespace net {
class BitStream;
}

namespace zatnet {

enum class GameMessageReadResult {
    kRead,     // the event is made and its body read in full
    kUnknown,  // no descriptor for the id
    kNoCodec,  // the message has no wire form yet
    kShort,    // the body did not read
};

struct GameMessageWireHooks {
    // Writes the message's body and gives its id; false when there is none.
    bool (*write)(const GameMessage& message, net::BitStream& body, std::uint32_t& messageId) = nullptr;
    // Makes the event (id 5003) that carries message `messageId` to `target`
    // and reads the body into it, marking it as come from the network. The
    // event is set only with kRead; the caller owns it.
    GameMessageReadResult (*read)(std::uint32_t messageId, std::uint64_t target, net::BitStream& body,
                                  InterfaceMessage*& event) = nullptr;
};

class GameMessagePackets {
public:
    static void SetHooks(const GameMessageWireHooks& hooks);
    static const GameMessageWireHooks& Hooks();

    static constexpr std::uint32_t kHeaderLength = 17;

    // The WORLD 5 packet of a message (empty without a write hook).
    static std::vector<std::uint8_t> BuildPacket(const GameMessage& message, std::uint64_t target);

    // CLIENT 12 (from the connection type on): dispatched to its object,
    // kept while the object loads, dropped otherwise.
    void Receive(const std::uint8_t* payload, std::uint32_t length);
    // Request 8022: the object's waiting messages, in arrival order.
    void Deliver(std::uint64_t objectId);
    // Request 8023: the object's waiting messages are deleted unread.
    void Drop(std::uint64_t objectId);
    void Clear() { pending_.clear(); }

    std::size_t PendingCount(std::uint64_t objectId) const;

private:
    std::map<std::uint64_t, std::vector<std::unique_ptr<InterfaceMessage>>> pending_;
};

}  // namespace zatnet
