#pragma once
// The replica of a game object: made by the network layer when the server
// constructs an object, handed to the object, which gives it a delegate (the
// component that holds the object's replica state). Updates from the server
// are read by the delegate's owner object; the server's destruction tells the
// delegate and deletes the replica.
#include <cstdint>

#include "net/replica/replica_adapter.h"

class ZatGameObj;
class GameObjectReplica;

// What a game object's replica asks of the component that holds its state.
class GameObjectReplicaDelegate {
public:
    virtual ~GameObjectReplicaDelegate() = default;

    // The object that reads the replica's updates.
    virtual ZatGameObj* GetReplicaOwner() = 0;
    // The replica the component keeps; updates of any other are ignored.
    virtual zatnet::ReplicaAdapter* GetStoredReplica() = 0;
    // The replica is going away; the component forgets it.
    virtual void OnReplicaDestroyed(GameObjectReplica* replica) = 0;

    // The client writes nothing for the server: both do nothing.
    virtual void OnReplicaConstruction(std::uint32_t currentTime, zatnet::NetID to, std::uint32_t& flags,
                                       net::BitStream* out);
    virtual void OnReplicaSerialize(bool* sendTimestamp, net::BitStream* out, std::uint32_t currentTime,
                                    zatnet::NetID to);
};

class GameObjectReplica : public zatnet::ReplicaAdapter {
public:
    // Priority and reliability of the replica's updates (the networking
    // kit's values; 5 lies past the kit's named reliabilities).
    static constexpr std::uint8_t kUpdatePriority = 3;
    static constexpr std::uint8_t kUpdateReliability = 5;

    GameObjectReplica(zatnet::ZatNetPeer* peer, net::NetworkID networkId,
                      zatnet::NetID connectionKey = zatnet::kNoNetID);

    // The network layer's factory of game-object replicas.
    static zatnet::ReplicaAdapter* Create(zatnet::ZatNetPeer* peer, net::NetworkID networkId,
                                          zatnet::NetID connectionKey);
    // Installs and removes the factory in the network layer.
    static void InstallFactory();
    static void RemoveFactory();

    void SetDelegate(GameObjectReplicaDelegate* delegate) { m_delegate = delegate; }
    GameObjectReplicaDelegate* GetDelegate() const { return m_delegate; }

    float GetSortPriority() const { return 0.0f; }

protected:
    void OnSendConstruction(std::uint32_t currentTime, zatnet::NetID to, std::uint32_t& flags,
                            net::BitStream* out) override;
    // Tells the delegate, leaves the network layer and deletes this replica.
    void OnReceiveDestruction(net::BitStream* in, zatnet::NetID from) override;
    bool OnSerialize(bool* sendTimestamp, net::BitStream* out, net::PacketPriority* priority,
                     net::PacketReliability* reliability, std::uint32_t currentTime,
                     zatnet::NetID to) override;
    void OnDeserialize(net::BitStream* in, std::uint32_t timestamp, zatnet::NetID from) override;

private:
    GameObjectReplicaDelegate* m_delegate = nullptr;
};
