#include "net/replica/zat_network_replica_manager.h"

#include <new>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "net/client/network_notices.h"
#include "net/replica/construction_header.h"
#include "net/replica/replica_adapter.h"

namespace zatnet {
namespace {

ConstructionHooks g_constructionHooks;

bool ObjectExists(std::uint64_t objectId) {
    IsInDeleteQueueRequest inDeleteQueue;
    inDeleteQueue.m_objectId = objectId;
    if (DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, inDeleteQueue)) return true;
    GetObjectByIDRequest byId;
    byId.m_objectId = objectId;
    return DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, byId);
}

}  // namespace

void ZatNetworkReplicaManager::SetHooks(const ConstructionHooks& hooks) { g_constructionHooks = hooks; }
void ZatNetworkReplicaManager::SetReplicaFactory(decltype(ConstructionHooks::createReplica) factory) {
    g_constructionHooks.createReplica = factory;
}
void ZatNetworkReplicaManager::SetDelivery(decltype(ConstructionHooks::deliver) deliver) {
    g_constructionHooks.deliver = deliver;
}

ZatNetworkReplicaManager::ZatNetworkReplicaManager(ZatNetPeer* client) : ZatReplicaManager(client, false) {}

ZatNetworkReplicaManager::~ZatNetworkReplicaManager() {
    // Constructions still waiting die with the manager.
    std::map<std::uint64_t, Waiting> waiting;
    waiting.swap(waiting_);
    for (auto& [objectId, entry] : waiting) DiscardReplica(entry.replica);
}

void ZatNetworkReplicaManager::DiscardReplica(ReplicaAdapter* replica) {
    if (replica == nullptr) return;
    ZatReplicaManager::RemoveReplica(replica);
    delete replica;
}

void ZatNetworkReplicaManager::Deliver(std::uint64_t objectId, ReplicaAdapter* replica,
                                       net::BitStream& stream) {
    const bool adopted =
        g_constructionHooks.deliver != nullptr && g_constructionHooks.deliver(objectId, replica, stream);
    if (!adopted) DiscardReplica(replica);
}

void ZatNetworkReplicaManager::OnReceiveConstruction(net::BitStream* stream, net::NetworkID networkId,
                                                     NetID sender) {
    (void)sender;
    if (stream == nullptr) return;
    ConstructionHeader header;
    if (!ReadConstructionStart(*stream, header)) return;
    ReplicaAdapter* replica = g_constructionHooks.createReplica != nullptr
                                  ? g_constructionHooks.createReplica(Peer(), networkId, kNoNetID)
                                  : new (std::nothrow) ReplicaAdapter(Peer(), networkId, kNoNetID);
    if (replica == nullptr) return;
    Reference(replica);
    ReadConstructionRest(*stream, header);

    if (ObjectExists(header.objectId)) {
        Deliver(header.objectId, replica, *stream);
        return;
    }
    auto copy = std::make_unique<net::BitStream>(stream->CopyUnread());
    auto found = waiting_.find(header.objectId);
    if (found != waiting_.end()) {
        // A second construction for the same object replaces the first; the
        // first replica's release also gives up the load it asked for.
        ReplicaAdapter* old = found->second.replica;
        old->Release();
        waiting_.erase(header.objectId);
        delete old;
    }
    waiting_[header.objectId] = Waiting{replica, std::move(copy)};

    ResMgrRequest11005 load;
    FillLoadObjectRequest(header, load);
    DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, load);
}

bool ZatNetworkReplicaManager::DeliverWaitingConstruction(std::uint64_t objectId) {
    auto found = waiting_.find(objectId);
    if (found == waiting_.end()) return false;
    Waiting entry = std::move(found->second);
    waiting_.erase(found);
    Deliver(objectId, entry.replica, *entry.stream);
    return true;
}

void ZatNetworkReplicaManager::RemoveReplica(ReplicaAdapter* replica) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->second.replica != replica) continue;
        ResMgrAbandonObjectLoadRequest abandon;
        abandon.m_objectId = it->first;
        waiting_.erase(it);
        DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, abandon);
        break;
    }
    ZatReplicaManager::RemoveReplica(replica);
}

}  // namespace zatnet
