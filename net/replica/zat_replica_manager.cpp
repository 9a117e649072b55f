#include "net/replica/zat_replica_manager.h"

#include "net/packets/zat_net_peer.h"
#include "net/replica/replica_adapter.h"

namespace zatnet {

ZatReplicaManager::ZatReplicaManager(ZatNetPeer* peer, bool serverMode)
    : peer_(peer), serverMode_(serverMode) {
    if (peer_ != nullptr) peer_->GetPeer().AttachPlugin(this);
    SetAutoParticipateNewConnections(!serverMode_);
    SetAutoConstructToNewParticipants(false);
    SetDefaultScope(true);
    SetReceiveConstructionCB(&ReceiveConstructionHook::Get());
    SetAutoSerializeInScope(true);
}

ZatReplicaManager::~ZatReplicaManager() {
    for (ReplicaAdapter* replica : referenced_) replica->manager_ = nullptr;
    referenced_.clear();
    if (peer_ != nullptr) peer_->GetPeer().DetachPlugin(this);
}

bool ZatReplicaManager::Reference(ReplicaAdapter* replica) {
    if (replica == nullptr) return true;
    net::ReplicaManager::Reference(replica);
    const std::uint8_t off =
        serverMode_
            ? (net::kReplicaReceiveDestruction | net::kReplicaReceiveScopeChange)
            : (net::kReplicaSendConstruction | net::kReplicaSendDestruction | net::kReplicaSendScopeChange);
    DisableReplicaInterfaces(replica, off);
    if (replica->manager_ != nullptr && replica->manager_ != this) replica->manager_->Forget(replica);
    replica->manager_ = this;
    referenced_.insert(replica);
    return true;
}

void ZatReplicaManager::RemoveReplica(ReplicaAdapter* replica) {
    if (replica == nullptr) return;
    for (NetID viewer : replica->viewers_) {
        if (ReplicaAdapter* keyed = ReplicaAdapter::FindKeyed(viewer)) keyed->replicasInView_.erase(replica);
    }
    replica->viewers_.clear();
    if (IsReferenced(replica)) {
        Destruct(replica, net::kUnassignedSystemAddress, true);
        Dereference(replica);
    }
    Forget(replica);
}

void ZatReplicaManager::Forget(ReplicaAdapter* replica) {
    referenced_.erase(replica);
    if (replica->manager_ == this) replica->manager_ = nullptr;
    if (IsReferenced(replica)) Dereference(replica);
}

void ZatReplicaManager::OnParticipantAdded(const net::SystemAddress& address) {
    if (peer_ == nullptr || !ReplicaAdapter::AnyKeyed()) return;
    ReplicaAdapter* keyed = ReplicaAdapter::FindKeyed(peer_->SysAddressToNetID(address));
    if (keyed == nullptr) return;
    for (auto& [replica, state] : keyed->replicasInView_) state = ReplicaAdapter::kViewConstruct;
}

ReceiveConstructionHook& ReceiveConstructionHook::Get() {
    static ReceiveConstructionHook hook;
    return hook;
}

net::ReplicaReturnResult ReceiveConstructionHook::ReceiveConstruction(net::BitStream* in,
                                                                      net::NetworkID networkId,
                                                                      net::NetworkIDObject* existingObject,
                                                                      const net::SystemAddress& sender,
                                                                      net::ReplicaManager* caller) {
    (void)existingObject;
    auto* manager = dynamic_cast<ZatReplicaManager*>(caller);
    if (manager == nullptr || in == nullptr) return net::REPLICA_PROCESSING_DONE;
    const NetID from = manager->Peer() != nullptr ? manager->Peer()->SysAddressToNetID(sender) : kNoNetID;
    manager->OnReceiveConstruction(in, networkId, from);
    return net::REPLICA_PROCESSING_DONE;
}

}  // namespace zatnet
