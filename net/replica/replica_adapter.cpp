#include "net/replica/replica_adapter.h"

#include "net/packets/zat_net_peer.h"
#include "net/replica/zat_replica_manager.h"

namespace zatnet {
namespace {

std::map<NetID, ReplicaAdapter*>& KeyedReplicas() {
    static std::map<NetID, ReplicaAdapter*> replicas;
    return replicas;
}

}  // namespace

ReplicaAdapter::ReplicaAdapter(ZatNetPeer* peer, net::NetworkID networkId, NetID connectionKey)
    : peer_(peer), connectionKey_(connectionKey) {
    if (peer_ != nullptr && peer_->GetPeer().GetNetworkIDManager() != nullptr) {
        SetNetworkIDManager(peer_->GetPeer().GetNetworkIDManager());
        if (networkId != net::kUnassignedNetworkId) SetNetworkID(networkId);
    }
    if (connectionKey_ != kNoNetID) KeyedReplicas()[connectionKey_] = this;
}

ReplicaAdapter::~ReplicaAdapter() {
    if (connectionKey_ != kNoNetID) {
        auto found = KeyedReplicas().find(connectionKey_);
        if (found != KeyedReplicas().end() && found->second == this) KeyedReplicas().erase(found);
    }
    if (manager_ != nullptr) manager_->Forget(this);
}

void ReplicaAdapter::Release() {
    if (manager_ != nullptr) manager_->RemoveReplica(this);
}

ReplicaAdapter* ReplicaAdapter::FindKeyed(NetID connectionKey) {
    auto found = KeyedReplicas().find(connectionKey);
    return found != KeyedReplicas().end() ? found->second : nullptr;
}

bool ReplicaAdapter::AnyKeyed() { return !KeyedReplicas().empty(); }

NetID ReplicaAdapter::ToNetID(const net::SystemAddress& address) const {
    return peer_ != nullptr ? peer_->SysAddressToNetID(address) : kNoNetID;
}

net::ReplicaReturnResult ReplicaAdapter::SendConstruction(std::uint32_t currentTime,
                                                          const net::SystemAddress& to, std::uint32_t& flags,
                                                          net::BitStream* out) {
    OnSendConstruction(currentTime, ToNetID(to), flags, out);
    return net::REPLICA_PROCESSING_DONE;
}

net::ReplicaReturnResult ReplicaAdapter::SendDestruction(net::BitStream* out, const net::SystemAddress& to) {
    OnSendDestruction(out, ToNetID(to));
    return net::REPLICA_PROCESSING_DONE;
}

net::ReplicaReturnResult ReplicaAdapter::ReceiveDestruction(net::BitStream* in,
                                                            const net::SystemAddress& from) {
    OnReceiveDestruction(in, ToNetID(from));
    return net::REPLICA_PROCESSING_DONE;
}

net::ReplicaReturnResult ReplicaAdapter::Serialize(bool* sendTimestamp, net::BitStream* out,
                                                   net::PacketPriority* priority,
                                                   net::PacketReliability* reliability,
                                                   std::uint32_t currentTime, const net::SystemAddress& to) {
    return OnSerialize(sendTimestamp, out, priority, reliability, currentTime, ToNetID(to))
               ? net::REPLICA_PROCESSING_DONE
               : net::REPLICA_CANCEL_PROCESS;
}

net::ReplicaReturnResult ReplicaAdapter::Deserialize(net::BitStream* in, std::uint32_t timestamp,
                                                     const net::SystemAddress& from) {
    OnDeserialize(in, timestamp, ToNetID(from));
    return net::REPLICA_PROCESSING_DONE;
}

net::ReplicaReturnResult ReplicaAdapter::QueryScope(const net::SystemAddress& participant, bool& inScope) {
    return OnQueryScope(FindKeyed(ToNetID(participant)), inScope);
}

void ReplicaAdapter::OnSendConstruction(std::uint32_t, NetID, std::uint32_t&, net::BitStream*) {}
void ReplicaAdapter::OnSendDestruction(net::BitStream*, NetID) {}
void ReplicaAdapter::OnReceiveDestruction(net::BitStream*, NetID) {}
bool ReplicaAdapter::OnSerialize(bool*, net::BitStream*, net::PacketPriority*, net::PacketReliability*,
                                 std::uint32_t, NetID) {
    return true;
}
void ReplicaAdapter::OnDeserialize(net::BitStream*, std::uint32_t, NetID) {}
net::ReplicaReturnResult ReplicaAdapter::OnQueryScope(ReplicaAdapter*, bool&) {
    return net::REPLICA_PROCESSING_DONE;
}

}  // namespace zatnet
