#pragma once
// Connects the network layer to the game messages it carries but cannot
// see: the bodies of WORLD 5 and CLIENT 12 (written and read through the
// registry's kinds), game-message names for the packet statistics, and the
// delivery of a construction's replica and data to its object (messages 162
// and 779), and the messages that server notices become (285, 294, 919 and
// the control-scheme reset). Installed once at start-up, before the network
// runs.
#include <cstdint>

class InterfaceMessage;

namespace net {
class BitStream;
}

namespace zatnet {
class ReplicaAdapter;
enum class GameMessageReadResult;
}  // namespace zatnet

void InstallGameMessageNetworkHooks();
void RemoveGameMessageNetworkHooks();

// The hooks themselves, for tests.
zatnet::GameMessageReadResult ReadNetworkGameMessage(std::uint32_t messageId, std::uint64_t target,
                                                     net::BitStream& body, InterfaceMessage*& event);
bool DeliverConstructionToObject(std::uint64_t objectId, zatnet::ReplicaAdapter* replica,
                                 net::BitStream& stream);
