#include "objects/game_object_replica.h"

#include "net/replica/zat_network_replica_manager.h"
#include "objects/zat_gameobj.h"

void GameObjectReplicaDelegate::OnReplicaConstruction(std::uint32_t, zatnet::NetID, std::uint32_t&,
                                                      net::BitStream*) {}

void GameObjectReplicaDelegate::OnReplicaSerialize(bool*, net::BitStream*, std::uint32_t, zatnet::NetID) {}

GameObjectReplica::GameObjectReplica(zatnet::ZatNetPeer* peer, net::NetworkID networkId,
                                     zatnet::NetID connectionKey)
    : zatnet::ReplicaAdapter(peer, networkId, connectionKey) {}

zatnet::ReplicaAdapter* GameObjectReplica::Create(zatnet::ZatNetPeer* peer, net::NetworkID networkId,
                                                  zatnet::NetID connectionKey) {
    return new GameObjectReplica(peer, networkId, connectionKey);
}

void GameObjectReplica::InstallFactory() { zatnet::ZatNetworkReplicaManager::SetReplicaFactory(&Create); }

void GameObjectReplica::RemoveFactory() { zatnet::ZatNetworkReplicaManager::SetReplicaFactory(nullptr); }

void GameObjectReplica::OnSendConstruction(std::uint32_t currentTime, zatnet::NetID to, std::uint32_t& flags,
                                           net::BitStream* out) {
    if (m_delegate != nullptr) m_delegate->OnReplicaConstruction(currentTime, to, flags, out);
}

void GameObjectReplica::OnReceiveDestruction(net::BitStream*, zatnet::NetID) {
    if (m_delegate != nullptr) m_delegate->OnReplicaDestroyed(this);
    m_delegate = nullptr;
    Release();
    delete this;
}

bool GameObjectReplica::OnSerialize(bool* sendTimestamp, net::BitStream* out, net::PacketPriority* priority,
                                    net::PacketReliability* reliability, std::uint32_t currentTime,
                                    zatnet::NetID to) {
    if (m_delegate == nullptr) return false;
    if (priority != nullptr) *priority = static_cast<net::PacketPriority>(kUpdatePriority);
    if (reliability != nullptr) *reliability = static_cast<net::PacketReliability>(kUpdateReliability);
    m_delegate->OnReplicaSerialize(sendTimestamp, out, currentTime, to);
    return true;
}

void GameObjectReplica::OnDeserialize(net::BitStream* in, std::uint32_t, zatnet::NetID) {
    if (m_delegate == nullptr || in == nullptr || m_delegate->GetStoredReplica() != this) return;
    if (ZatGameObj* owner = m_delegate->GetReplicaOwner()) owner->Unserialize(*in, false);
}
