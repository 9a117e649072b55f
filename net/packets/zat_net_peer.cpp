#include "net/packets/zat_net_peer.h"

#include <cstring>
#include <vector>

#include "net/packets/zat_packet_logger.h"
#include "platform/net/connection_password.h"
#include "platform/net/net_log.h"

namespace zatnet {

ZatNetPeer::ZatNetPeer(net::PeerOptions options)
    : networkIdManager_(std::make_unique<net::NetworkIDManager>()),
      peer_(std::make_unique<net::Peer>(std::move(options))) {
    networkIdManager_->SetIsNetworkIDAuthority(false);
    peer_->SetNetworkIDManager(networkIdManager_.get());
}

ZatNetPeer::~ZatNetPeer() {
    SetPacketLogging(false);
    peer_->Shutdown(0);
    peer_->SetNetworkIDManager(nullptr);
}

bool ZatNetPeer::Startup(std::uint16_t maxConnections, std::uint16_t port) {
    peer_->Shutdown(100, 0);
    const bool started = peer_->Startup(maxConnections, kThreadSleepMs, port);
    if (started) {
        const std::string password = net::GetConnectionPassword();
        peer_->SetIncomingPassword(password.data(), static_cast<int>(password.size()));
        peer_->SetMaximumIncomingConnections(maxConnections);
        peer_->SetPerConnectionOutgoingBandwidthLimit(kBandwidthLimit);
    }
    return started;
}

void ZatNetPeer::Shutdown(std::uint32_t blockMs) { peer_->Shutdown(blockMs, 0); }

bool ZatNetPeer::Connect(const std::string& host, std::uint16_t port) {
    const std::string password = net::GetConnectionPassword();
    return peer_->Connect(host.c_str(), port, password.data(), static_cast<int>(password.size()));
}

void ZatNetPeer::OnConnectionAcquired(std::uint32_t, std::uint16_t, NetID) {}
void ZatNetPeer::OnConnectionDropped(std::uint32_t, std::uint16_t, NetID, ConnectionDropReason) {}
void ZatNetPeer::OnLogLine(const std::string&) {}

bool ZatNetPeer::ProcessConnectionPacket(const net::Packet* packet) {
    if (packet == nullptr || packet->data == nullptr || packet->length == 0) return true;
    const std::uint8_t id = packet->data[0];
    const net::SystemAddress& address = packet->systemAddress;
    if (id == net::kIdConnectionRequestAccepted || id == net::kIdNewIncomingConnection) {
        const auto old = addressToNetId_.find(address);
        if (old != addressToNetId_.end()) {
            const NetID oldId = old->second;
            OnConnectionDropped(address.binaryAddress, address.port, oldId, kDropReconnected);
            ForgetNetID(address);
        }
        const NetID netId = AssignNetID(address);
        OnConnectionAcquired(address.binaryAddress, address.port, netId);
        return true;
    }
    if (!IsConnectionFailure(id)) return true;
    const auto known = addressToNetId_.find(address);
    const NetID netId = known != addressToNetId_.end() ? known->second : kNoNetID;
    OnConnectionDropped(address.binaryAddress, address.port, netId, MapConnectionFailure(id));
    if (netId != kNoNetID) {
        ForgetNetID(address);
    } else if (id == net::kIdDisconnectionNotification || id == net::kIdConnectionLost) {
        net::NetLog(2, "_IProcessPacket connection drop missing valid netID (sysAddress " +
                           address.ToString() + ") (droptype " + std::to_string(id) + ")");
    }
    return false;
}

bool ZatNetPeer::SendRaw(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                         std::uint8_t reliability, std::uint8_t channel, std::uint32_t address,
                         std::uint16_t port, bool broadcast) {
    if (!peer_->IsActive()) return false;
    if (length > net::Peer::kMaxMessageBytes - 1 || (length > 0 && data == nullptr)) return false;
    // Short packets are assembled on the stack (a buffer per call, so the
    // send is safe from any thread), from 2048 bytes on in a heap block.
    std::uint8_t small[kSmallSendBytes];
    std::vector<std::uint8_t> large;
    std::uint8_t* wire = small;
    if (length >= kSmallSendBytes) {
        large.resize(static_cast<std::size_t>(length) + 1);
        wire = large.data();
    }
    wire[0] = kGamePacketId;
    if (length > 0) std::memcpy(wire + 1, data, length);
    return peer_->Send(wire, length + 1, static_cast<net::PacketPriority>(priority),
                       static_cast<net::PacketReliability>(reliability), channel,
                       net::SystemAddress{address, port}, broadcast);
}

bool ZatNetPeer::SendToNetID(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                             std::uint8_t reliability, std::uint8_t channel, NetID netId, bool broadcast) {
    const net::SystemAddress address = NetIDToSysAddress(netId);
    if (address.IsUnassigned() && !broadcast) return false;
    return SendRaw(data, length, priority, reliability, channel, address.binaryAddress, address.port,
                   broadcast);
}

void ZatNetPeer::CloseConnectionByNetID(NetID netId, bool notify, std::uint8_t channel) {
    const auto found = netIdToAddress_.find(netId);
    if (found == netIdToAddress_.end()) return;
    const net::SystemAddress address = found->second;
    peer_->CloseConnection(address, notify, channel);
    // The networking layer gives the closing side no drop notice of its own,
    // so the drop is reported here in both cases: as closed without notice,
    // or as the disconnection that the notice ends with.
    OnConnectionDropped(address.binaryAddress, address.port, netId,
                        notify ? kDropRemoteDisconnected : kDropClosedWithoutNotice);
    ForgetNetID(address);
}

NetPacketRef ZatNetPeer::Receive() {
    net::Packet* packet = peer_->Receive();
    if (packet == nullptr) return NetPacketRef(kNoNetID, nullptr, peer_.get());
    NetID netId = kNoNetID;
    if (ProcessConnectionPacket(packet)) {
        const auto found = addressToNetId_.find(packet->systemAddress);
        if (found != addressToNetId_.end()) netId = found->second;
    }
    return NetPacketRef(netId, packet, peer_.get());
}

NetID ZatNetPeer::SysAddressToNetID(const net::SystemAddress& address) {
    const auto found = addressToNetId_.find(address);
    if (found != addressToNetId_.end()) return found->second;
    net::NetLog(3, "SysAddressToNetID can't find sysAddress! " + address.ToString() + " ");
    return kNoNetID;
}

net::SystemAddress ZatNetPeer::NetIDToSysAddress(NetID netId) const {
    const auto found = netIdToAddress_.find(netId);
    return found != netIdToAddress_.end() ? found->second : net::kUnassignedSystemAddress;
}

int ZatNetPeer::GetLastPing(NetID netId) const { return peer_->GetLastPing(NetIDToSysAddress(netId)); }
int ZatNetPeer::GetAveragePing(NetID netId) const { return peer_->GetAveragePing(NetIDToSysAddress(netId)); }
int ZatNetPeer::GetLowestPing(NetID netId) const { return peer_->GetLowestPing(NetIDToSysAddress(netId)); }

NetID ZatNetPeer::AssignNetID(const net::SystemAddress& address) {
    const NetID netId = nextNetId_;
    nextNetId_ = nextNetId_ + 1 == kNoNetID ? 0 : nextNetId_ + 1;
    addressToNetId_[address] = netId;
    netIdToAddress_[netId] = address;
    return netId;
}

void ZatNetPeer::ForgetNetID(const net::SystemAddress& address) {
    const auto found = addressToNetId_.find(address);
    if (found == addressToNetId_.end()) {
        net::NetLog(2, "RemoveNetID couldn't find sysAddress! (sysAddress " + address.ToString() + ")");
        return;
    }
    if (netIdToAddress_.erase(found->second) == 0) {
        net::NetLog(2, "RemoveNetID couldn't find netID in reverse map! (netID " +
                           std::to_string(found->second) + ") (sysAddress " + address.ToString() + ")");
    }
    addressToNetId_.erase(found);
}

}  // namespace zatnet
