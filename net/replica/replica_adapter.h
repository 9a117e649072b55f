#pragma once
// Base of every replicated object. The networking layer calls its replica
// operations with system addresses; the adapter turns each address into the
// game peer's NetID and forwards to its own operation of the same kind,
// which the game's replica class overrides.
//
// A replica may stand for one connection (its connection key); such keyed
// replicas are found through a process-wide map and keep a view state per
// replica they see. Constructions received from the server always pass
// kNoNetID, so that map stays empty in the client.
#include <cstdint>
#include <map>
#include <vector>

#include "net/packets/game_packet.h"
#include "platform/net/replica.h"

namespace zatnet {

class ZatNetPeer;
class ZatReplicaManager;

class ReplicaAdapter : public net::Replica {
public:
    // View states of a replica seen by a keyed replica.
    enum ViewState : std::uint32_t { kViewConstruct = 0, kViewConstructed = 1, kViewScopeChangePending = 2 };

    // Takes the network id at once when the peer has a network-id manager.
    ReplicaAdapter(ZatNetPeer* peer, net::NetworkID networkId, NetID connectionKey = kNoNetID);
    ~ReplicaAdapter() override;

    // Hands the replica back to the manager that references it (which
    // destructs it on the other systems and forgets it); nothing without one.
    void Release();

    ZatNetPeer* Peer() const { return peer_; }
    ZatReplicaManager* Manager() const { return manager_; }
    NetID ConnectionKey() const { return connectionKey_; }
    std::map<ReplicaAdapter*, std::uint32_t>& ReplicasInView() { return replicasInView_; }
    std::vector<NetID>& Viewers() { return viewers_; }

    // The keyed replica of a connection, or null.
    static ReplicaAdapter* FindKeyed(NetID connectionKey);
    static bool AnyKeyed();

    // ---- The layer's operations, forwarded with NetIDs ----
    net::ReplicaReturnResult SendConstruction(std::uint32_t currentTime, const net::SystemAddress& to,
                                              std::uint32_t& flags, net::BitStream* out) final;
    net::ReplicaReturnResult SendDestruction(net::BitStream* out, const net::SystemAddress& to) final;
    net::ReplicaReturnResult ReceiveDestruction(net::BitStream* in, const net::SystemAddress& from) final;
    net::ReplicaReturnResult Serialize(bool* sendTimestamp, net::BitStream* out,
                                       net::PacketPriority* priority, net::PacketReliability* reliability,
                                       std::uint32_t currentTime, const net::SystemAddress& to) final;
    net::ReplicaReturnResult Deserialize(net::BitStream* in, std::uint32_t timestamp,
                                         const net::SystemAddress& from) final;
    net::ReplicaReturnResult QueryScope(const net::SystemAddress& participant, bool& inScope) final;

protected:
    // ---- Own operations; the defaults do nothing ----
    virtual void OnSendConstruction(std::uint32_t currentTime, NetID to, std::uint32_t& flags,
                                    net::BitStream* out);
    virtual void OnSendDestruction(net::BitStream* out, NetID to);
    virtual void OnReceiveDestruction(net::BitStream* in, NetID from);
    // False cancels the update.
    virtual bool OnSerialize(bool* sendTimestamp, net::BitStream* out, net::PacketPriority* priority,
                             net::PacketReliability* reliability, std::uint32_t currentTime, NetID to);
    virtual void OnDeserialize(net::BitStream* in, std::uint32_t timestamp, NetID from);
    // keyed: the keyed replica of the participant's connection, or null.
    virtual net::ReplicaReturnResult OnQueryScope(ReplicaAdapter* keyed, bool& inScope);

private:
    friend class ZatReplicaManager;
    NetID ToNetID(const net::SystemAddress& address) const;

    ZatNetPeer* peer_;
    ZatReplicaManager* manager_ = nullptr;
    NetID connectionKey_;
    std::map<ReplicaAdapter*, std::uint32_t> replicasInView_;
    std::vector<NetID> viewers_;
};

}  // namespace zatnet
