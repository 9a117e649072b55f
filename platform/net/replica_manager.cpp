#include "platform/net/replica_manager.h"

#include <cstring>

#include "platform/net/net_log.h"
#include "platform/net/peer.h"

namespace net {
namespace {

constexpr std::size_t kReplicaHeaderBytes = 7;  // id, network id, bit count

}  // namespace

ReplicaManager::~ReplicaManager() {
    if (peer_ != nullptr) peer_->DetachPlugin(this);
}

void ReplicaManager::OnAttach(Peer& peer) { peer_ = &peer; }

void ReplicaManager::OnDetach(Peer& peer) {
    if (peer_ == &peer) peer_ = nullptr;
    participants_.clear();
}

bool ReplicaManager::AddParticipant(const SystemAddress& address) {
    if (!participants_.insert(address).second) return false;
    OnParticipantAdded(address);
    if (autoConstruct_) {
        for (auto& [replica, entry] : replicas_) Construct(replica, address, false);
    }
    return true;
}

bool ReplicaManager::RemoveParticipant(const SystemAddress& address) {
    if (participants_.erase(address) == 0) return false;
    for (auto& [replica, entry] : replicas_) entry.serializeTo.erase(address);
    return true;
}

void ReplicaManager::Reference(Replica* replica) {
    if (replica == nullptr || replicas_.count(replica) != 0) return;
    if (replica->GetNetworkIDManager() == nullptr && peer_ != nullptr &&
        peer_->GetNetworkIDManager() != nullptr) {
        replica->SetNetworkIDManager(peer_->GetNetworkIDManager());
    }
    replicas_[replica] = Entry{};
}

void ReplicaManager::Dereference(Replica* replica) { replicas_.erase(replica); }

void ReplicaManager::DisableReplicaInterfaces(Replica* replica, std::uint8_t flags) {
    auto it = replicas_.find(replica);
    if (it != replicas_.end())
        it->second.interfaces = static_cast<std::uint8_t>(it->second.interfaces & ~flags);
}

void ReplicaManager::EnableReplicaInterfaces(Replica* replica, std::uint8_t flags) {
    auto it = replicas_.find(replica);
    if (it != replicas_.end())
        it->second.interfaces = static_cast<std::uint8_t>(it->second.interfaces | flags);
}

std::uint8_t ReplicaManager::GetReplicaInterfaces(Replica* replica) const {
    auto it = replicas_.find(replica);
    return it == replicas_.end() ? 0 : it->second.interfaces;
}

std::vector<SystemAddress> ReplicaManager::Targets(const SystemAddress& target, bool broadcast) const {
    std::vector<SystemAddress> out;
    if (!broadcast) {
        if (participants_.count(target) != 0) out.push_back(target);
        return out;
    }
    for (const SystemAddress& participant : participants_) {
        if (participant != target) out.push_back(participant);
    }
    return out;
}

bool ReplicaManager::SendReplicaMessage(std::uint8_t id, Replica* replica, const BitStream& body,
                                        PacketPriority priority, PacketReliability reliability,
                                        const SystemAddress& to) {
    if (peer_ == nullptr || body.GetNumberOfBitsUsed() > 0xFFFFFFFFull) return false;
    BitStream message;
    message.Write(id);
    message.Write(static_cast<std::uint16_t>(replica->GetNetworkID()));
    message.Write(static_cast<std::uint32_t>(body.GetNumberOfBitsUsed()));
    message.WriteStream(body);
    return peer_->Send(message, priority, reliability, 0, to, false);
}

bool ReplicaManager::InScope(Replica* replica, const SystemAddress& participant) {
    bool inScope = defaultScope_;
    replica->QueryScope(participant, inScope);
    return inScope;
}

void ReplicaManager::Construct(Replica* replica, const SystemAddress& target, bool broadcast) {
    auto it = replicas_.find(replica);
    if (it == replicas_.end() || (it->second.interfaces & kReplicaSendConstruction) == 0 || peer_ == nullptr)
        return;
    for (const SystemAddress& to : Targets(target, broadcast)) {
        BitStream body;
        std::uint32_t flags = 0;
        if (replica->SendConstruction(peer_->GetTime(), to, flags, &body) != REPLICA_PROCESSING_DONE)
            continue;
        SendReplicaMessage(kIdReplicaConstruction, replica, body, HIGH_PRIORITY, RELIABLE_ORDERED, to);
        if (autoSerializeInScope_ && InScope(replica, to)) SignalSerializeNeeded(replica, to, false);
    }
}

void ReplicaManager::Destruct(Replica* replica, const SystemAddress& target, bool broadcast) {
    auto it = replicas_.find(replica);
    if (it == replicas_.end() || peer_ == nullptr) return;
    it->second.serializeTo.clear();
    if ((it->second.interfaces & kReplicaSendDestruction) == 0) return;
    for (const SystemAddress& to : Targets(target, broadcast)) {
        BitStream body;
        if (replica->SendDestruction(&body, to) != REPLICA_PROCESSING_DONE) continue;
        SendReplicaMessage(kIdReplicaDestruction, replica, body, HIGH_PRIORITY, RELIABLE_ORDERED, to);
    }
}

void ReplicaManager::SignalSerializeNeeded(Replica* replica, const SystemAddress& target, bool broadcast) {
    auto it = replicas_.find(replica);
    if (it == replicas_.end()) return;
    if (broadcast) {
        for (const SystemAddress& to : Targets(target, true)) it->second.serializeTo.insert(to);
    } else {
        it->second.serializeTo.insert(target);
    }
}

void ReplicaManager::Update(Peer& peer) {
    (void)peer;
    if (peer_ == nullptr) return;
    // Take the requests first: a replica's Serialize may dereference replicas.
    std::vector<std::pair<Replica*, std::set<SystemAddress>>> work;
    for (auto& [replica, entry] : replicas_) {
        if (entry.serializeTo.empty()) continue;
        work.emplace_back(replica, std::move(entry.serializeTo));
        entry.serializeTo.clear();
    }
    for (auto& [replica, targets] : work) {
        for (const SystemAddress& to : targets) {
            auto it = replicas_.find(replica);
            if (it == replicas_.end() || (it->second.interfaces & kReplicaSendSerialize) == 0) break;
            if (participants_.count(to) == 0 || !InScope(replica, to)) continue;
            BitStream body;
            bool timestamp = false;
            PacketPriority priority = HIGH_PRIORITY;
            PacketReliability reliability = RELIABLE_ORDERED;
            if (replica->Serialize(&timestamp, &body, &priority, &reliability, peer_->GetTime(), to) ==
                REPLICA_PROCESSING_DONE) {
                SendReplicaMessage(kIdReplicaSerialize, replica, body, priority, reliability, to);
            }
        }
    }
}

Replica* ReplicaManager::ReferencedReplica(NetworkID id) const {
    if (peer_ != nullptr && peer_->GetNetworkIDManager() != nullptr) {
        auto* replica = dynamic_cast<Replica*>(peer_->GetNetworkIDManager()->GetObjectFromNetworkID(id));
        return replica != nullptr && replicas_.count(replica) != 0 ? replica : nullptr;
    }
    for (const auto& [replica, entry] : replicas_) {
        if (replica->GetNetworkID() == id) return replica;
    }
    return nullptr;
}

PluginReceiveResult ReplicaManager::OnReceive(Peer& peer, Packet& packet) {
    if (packet.data == nullptr || packet.length == 0) return PluginReceiveResult::kContinue;
    const std::uint8_t id = packet.data[0];
    switch (id) {
        case kIdConnectionRequestAccepted:
        case kIdNewIncomingConnection:
            if (autoParticipate_) AddParticipant(packet.systemAddress);
            return PluginReceiveResult::kContinue;
        case kIdDisconnectionNotification:
        case kIdConnectionLost:
            RemoveParticipant(packet.systemAddress);
            return PluginReceiveResult::kContinue;
        case kIdReplicaConstruction:
        case kIdReplicaDestruction:
        case kIdReplicaSerialize:
            break;
        default:
            return PluginReceiveResult::kContinue;
    }
    if (participants_.count(packet.systemAddress) == 0) {
        NetLog(kNetLogDebug,
               "ReplicaManager: dropped a replica message from a system that is not a participant");
        return PluginReceiveResult::kStopAndDeallocate;
    }
    std::uint16_t networkId = 0;
    std::uint32_t bits = 0;
    if (packet.length < kReplicaHeaderBytes ||
        (std::memcpy(&networkId, packet.data + 1, 2), std::memcpy(&bits, packet.data + 3, 4),
         bits > (std::uint64_t{packet.length} - kReplicaHeaderBytes) * 8)) {
        NetLog(kNetLogDebug,
               "ReplicaManager: dropped a malformed replica message from " + packet.systemAddress.ToString());
        return PluginReceiveResult::kStopAndDeallocate;
    }
    BitStream body = BitStream::ViewBits(packet.data + kReplicaHeaderBytes, bits);
    if (id == kIdReplicaConstruction) {
        if (receiveConstruction_ != nullptr) {
            NetworkIDObject* existing = peer.GetNetworkIDManager() != nullptr
                                            ? peer.GetNetworkIDManager()->GetObjectFromNetworkID(networkId)
                                            : nullptr;
            receiveConstruction_->ReceiveConstruction(&body, networkId, existing, packet.systemAddress, this);
        }
        return PluginReceiveResult::kStopAndDeallocate;
    }
    Replica* replica = ReferencedReplica(networkId);
    if (replica == nullptr) return PluginReceiveResult::kStopAndDeallocate;
    const std::uint8_t interfaces = replicas_[replica].interfaces;
    if (id == kIdReplicaDestruction) {
        if ((interfaces & kReplicaReceiveDestruction) != 0)
            replica->ReceiveDestruction(&body, packet.systemAddress);
    } else if ((interfaces & kReplicaReceiveSerialize) != 0) {
        replica->Deserialize(&body, peer.GetTime(), packet.systemAddress);
    }
    return PluginReceiveResult::kStopAndDeallocate;
}

}  // namespace net
