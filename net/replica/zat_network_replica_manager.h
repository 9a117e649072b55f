#pragma once
// The network client's replica manager: reads each construction's head,
// hands the construction to an object that already exists, or asks the
// resource manager to load the object and keeps the construction until the
// object asks for it (request 8059).
//
// Game messages sit above this layer: the game's replica class and the
// delivery of the replica and its construction data to an object (game
// messages 162 and 779) come in as hooks.
#include <cstdint>
#include <map>
#include <memory>

#include "net/replica/zat_replica_manager.h"
#include "platform/net/bit_stream.h"

namespace zatnet {

struct ConstructionHooks {
    // Makes the game's replica; null (or no hook): a plain ReplicaAdapter.
    ReplicaAdapter* (*createReplica)(ZatNetPeer* peer, net::NetworkID networkId,
                                     NetID connectionKey) = nullptr;
    // Hands the object its replica, then the construction data with the
    // construction flag. True when the object adopted the replica; otherwise
    // the replica is released and deleted here.
    bool (*deliver)(std::uint64_t objectId, ReplicaAdapter* replica, net::BitStream& stream) = nullptr;
};

class ZatNetworkReplicaManager : public ZatReplicaManager {
public:
    static void SetHooks(const ConstructionHooks& hooks);
    // Each sets one hook and keeps the other.
    static void SetReplicaFactory(decltype(ConstructionHooks::createReplica) factory);
    static void SetDelivery(decltype(ConstructionHooks::deliver) deliver);

    explicit ZatNetworkReplicaManager(ZatNetPeer* client);
    ~ZatNetworkReplicaManager() override;

    void OnReceiveConstruction(net::BitStream* stream, net::NetworkID networkId, NetID sender) override;
    void RemoveReplica(ReplicaAdapter* replica) override;
    // Request 8059: delivers the waiting construction of the object; false
    // when none waits.
    bool DeliverWaitingConstruction(std::uint64_t objectId);

    bool IsWaiting(std::uint64_t objectId) const { return waiting_.count(objectId) != 0; }
    std::size_t WaitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        ReplicaAdapter* replica = nullptr;
        std::unique_ptr<net::BitStream> stream;
    };
    void Deliver(std::uint64_t objectId, ReplicaAdapter* replica, net::BitStream& stream);
    void DiscardReplica(ReplicaAdapter* replica);

    std::map<std::uint64_t, Waiting> waiting_;
};

}  // namespace zatnet
