#pragma once
// The game's replica manager: the networking layer's replica manager
// attached to the game peer as a plugin, set up for the client side (new
// connections take part, nothing is constructed towards them, replicas are
// in scope by default and updated while in scope), and the hook through
// which the layer hands each received construction to it.
#include <cstdint>
#include <set>

#include "net/packets/game_packet.h"
#include "platform/net/replica_manager.h"

namespace zatnet {

class ReplicaAdapter;
class ZatNetPeer;

class ZatReplicaManager : public net::ReplicaManager {
public:
    ZatReplicaManager(ZatNetPeer* peer, bool serverMode);
    ~ZatReplicaManager() override;

    ZatNetPeer* Peer() const { return peer_; }
    bool ServerMode() const { return serverMode_; }

    // Lets the layer handle the replica with the interfaces of this side
    // (a client neither sends constructions, destructions nor scope changes;
    // a server does not receive destructions or scope changes). Always true.
    bool Reference(ReplicaAdapter* replica);
    // Takes the replica out: leaves the views of keyed replicas, is
    // destructed on every other system and forgotten here.
    virtual void RemoveReplica(ReplicaAdapter* replica);
    virtual void OnReceiveConstruction(net::BitStream* stream, net::NetworkID networkId, NetID sender) = 0;

protected:
    // A new participant: its keyed replica sees every replica afresh.
    void OnParticipantAdded(const net::SystemAddress& address) override;

private:
    friend class ReplicaAdapter;
    // A replica that is being destroyed while still referenced.
    void Forget(ReplicaAdapter* replica);

    ZatNetPeer* peer_;
    bool serverMode_;
    std::set<ReplicaAdapter*> referenced_;
};

// The one construction hook of the process, registered with every game
// replica manager.
class ReceiveConstructionHook : public net::ReceiveConstructionInterface {
public:
    static ReceiveConstructionHook& Get();
    net::ReplicaReturnResult ReceiveConstruction(net::BitStream* in, net::NetworkID networkId,
                                                 net::NetworkIDObject* existingObject,
                                                 const net::SystemAddress& sender,
                                                 net::ReplicaManager* caller) override;
};

}  // namespace zatnet
