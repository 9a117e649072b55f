#pragma once
// The replica manager, a plugin of a peer. It keeps the participants (the
// connections that take part in replication), the replicas referenced on this
// side and the interfaces enabled for each, and carries constructions,
// updates and destructions between participants.
//
// Wire format (the layer's own), one message each, reliable ordered on
// ordering channel 0 at high priority:
//   u8 id (36 construction, 37 destruction, 38 serialize), u16 network id,
//   u32 bit count n, then n bits (the replica's own data) from byte 7.
// Messages from systems that are not participants, and messages whose bit
// count reaches past the packet, are dropped.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/net/peer_plugin.h"
#include "platform/net/replica.h"

namespace net {

class ReplicaManager : public PeerPlugin {
public:
    ReplicaManager() = default;
    ~ReplicaManager() override;

    void SetAutoParticipateNewConnections(bool on) { autoParticipate_ = on; }
    void SetAutoConstructToNewParticipants(bool on) { autoConstruct_ = on; }
    void SetDefaultScope(bool inScope) { defaultScope_ = inScope; }
    void SetReceiveConstructionCB(ReceiveConstructionInterface* callback) { receiveConstruction_ = callback; }
    void SetAutoSerializeInScope(bool on) { autoSerializeInScope_ = on; }

    bool AddParticipant(const SystemAddress& address);
    bool RemoveParticipant(const SystemAddress& address);
    bool IsParticipant(const SystemAddress& address) const { return participants_.count(address) != 0; }
    std::size_t ParticipantCount() const { return participants_.size(); }

    // Starts handling the replica (all interfaces enabled). An object without
    // a network id joins the peer's network-id manager, whose authority gives
    // it one.
    void Reference(Replica* replica);
    // Forgets the replica; nothing is sent.
    void Dereference(Replica* replica);
    bool IsReferenced(Replica* replica) const { return replicas_.count(replica) != 0; }
    void DisableReplicaInterfaces(Replica* replica, std::uint8_t flags);
    void EnableReplicaInterfaces(Replica* replica, std::uint8_t flags);
    std::uint8_t GetReplicaInterfaces(Replica* replica) const;

    // Sends the replica's construction to one participant, or with broadcast
    // to every participant except target.
    void Construct(Replica* replica, const SystemAddress& target, bool broadcast);
    // Sends its destruction (when that interface is enabled) the same way;
    // broadcast to the unassigned address reaches every participant.
    void Destruct(Replica* replica, const SystemAddress& target, bool broadcast);
    // Asks for an update at the next Update, to one participant or all.
    void SignalSerializeNeeded(Replica* replica, const SystemAddress& target, bool broadcast);

    Peer* GetPeer() const { return peer_; }

    void OnAttach(Peer& peer) override;
    void OnDetach(Peer& peer) override;
    void Update(Peer& peer) override;
    PluginReceiveResult OnReceive(Peer& peer, Packet& packet) override;

protected:
    // Called with each participant's address when it joins.
    virtual void OnParticipantAdded(const SystemAddress& address) { (void)address; }

private:
    struct Entry {
        std::uint8_t interfaces = kReplicaAllInterfaces;
        std::set<SystemAddress> serializeTo;
    };
    std::vector<SystemAddress> Targets(const SystemAddress& target, bool broadcast) const;
    bool SendReplicaMessage(std::uint8_t id, Replica* replica, const BitStream& body, PacketPriority priority,
                            PacketReliability reliability, const SystemAddress& to);
    Replica* ReferencedReplica(NetworkID id) const;
    bool InScope(Replica* replica, const SystemAddress& participant);

    Peer* peer_ = nullptr;
    bool autoParticipate_ = false;
    bool autoConstruct_ = false;
    bool defaultScope_ = false;
    bool autoSerializeInScope_ = false;
    ReceiveConstructionInterface* receiveConstruction_ = nullptr;
    std::set<SystemAddress> participants_;
    std::map<Replica*, Entry> replicas_;
};

}  // namespace net
