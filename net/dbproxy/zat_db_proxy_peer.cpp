#include "net/dbproxy/zat_db_proxy_peer.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "client/core/util/byte_cursor.h"
#include "net/client/login_packets.h"
#include "net/packets/game_packet.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

std::uint64_t ProxyNowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

std::vector<std::uint8_t> BuildDBProxyQuery(std::uint32_t queryId, const std::u16string& name,
                                            const std::vector<std::uint8_t>& parameterBlock) {
    if (name.size() >= kDBProxyQueryNameUnits) return {};
    if (parameterBlock.size() > net::Peer::kMaxMessageBytes - 1 - kDBProxyQueryFixedBytes) return {};
    std::vector<std::uint8_t> packet(kDBProxyQueryFixedBytes + parameterBlock.size(), 0);
    WriteGameHeader(packet.data(), DBPROXY, kDBProxyQueryId);
    PutLittleU32(packet.data() + 7, queryId);
    PutLittleU32(packet.data() + 11, static_cast<std::uint32_t>(parameterBlock.size()));
    for (std::size_t i = 0; i < name.size(); ++i) {
        packet[15 + 2 * i] = static_cast<std::uint8_t>(name[i]);
        packet[16 + 2 * i] = static_cast<std::uint8_t>(name[i] >> 8);
    }
    if (!parameterBlock.empty()) {
        std::memcpy(packet.data() + kDBProxyQueryFixedBytes, parameterBlock.data(), parameterBlock.size());
    }
    return packet;
}

ZatDBProxyPeer::ZatDBProxyPeer(net::PeerOptions options) : ZatNetPeer(std::move(options)) {}

ZatDBProxyPeer::~ZatDBProxyPeer() { Shutdown(100); }

bool ZatDBProxyPeer::Connect(const std::string& host, std::uint16_t port) {
    if (host.empty() || state_ != kIdle) return false;
    host_ = host;
    port_ = port;
    if (!Startup(1, 0)) return false;
    if (!ZatNetPeer::Connect(host_, port_)) {
        state_ = kFailed;
        return false;
    }
    state_ = kConnecting;
    return WaitForConfirm();
}

bool ZatDBProxyPeer::WaitForConfirm() {
    // The attempt ends with the confirm, a refusal or a drop; a proxy that
    // accepts the connection and never confirms fails the link at the limit.
    const std::uint64_t start = ProxyNowMs();
    while (state_ == kConnecting) {
        HandlePackets();
        if (state_ != kConnecting) break;
        if (ProxyNowMs() - start >= connectWaitMs_) {
            net::NetLog(3, "No version confirm from the DB Proxy at " + host_ + ":" + std::to_string(port_));
            state_ = kFailed;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kThreadSleepMs));
    }
    if (state_ == kConfirmedOld) state_ = kReady;
    return state_ == kReady;
}

int ZatDBProxyPeer::ExecuteQuery(const std::u16string& queryName,
                                 const std::vector<VariantParameter>& parameters, NameValue& result,
                                 std::uint32_t queryId) {
    if (linkNetId_ == kNoNetID) {
        if (host_.empty() || !GetPeer().IsActive() || !ZatNetPeer::Connect(host_, port_)) return 2;
        state_ = kConnecting;
        if (!WaitForConfirm()) return 2;
    }
    std::vector<std::uint8_t> block;
    if (!parameters.empty()) {
        NameValue values;
        FillNameValueFromVariants(parameters, values);
        if (!values.WriteBinary(block, false)) {
            net::NetLog(3, "DB Proxy query parameters cannot be written");
            return 2;
        }
    }
    const std::vector<std::uint8_t> packet = BuildDBProxyQuery(queryId, queryName, block);
    if (packet.empty()) {
        net::NetLog(
            3, "DB Proxy query refused: the name has more than 63 characters or the parameters do not fit");
        return 2;
    }
    // A result of an earlier query does not answer this one.
    if (state_ == kResultReceived) state_ = kReady;
    if (linkNetId_ != kNoNetID) {
        SendToNetID(packet.data(), static_cast<std::uint32_t>(packet.size()), 1, 3, 0, linkNetId_, false);
    }
    // Each pass takes what arrived, then sleeps until the network layer
    // receives the next packet (or the time is up).
    const std::uint64_t sent = ProxyNowMs();
    for (;;) {
        if (HandlePackets()) break;
        if (linkNetId_ == kNoNetID) break;
        const std::uint64_t waited = ProxyNowMs() - sent;
        if (waited >= resultWaitMs_) break;
        GetPeer().WaitForPackets(static_cast<std::uint32_t>(resultWaitMs_ - waited));
    }
    if (state_ != kResultReceived) return 2;
    result = lastResult_;
    return 0;
}

void ZatDBProxyPeer::OnConnectionAcquired(std::uint32_t address, std::uint16_t port, NetID netId) {
    linkNetId_ = netId;
    const std::vector<std::uint8_t> confirm =
        BuildVersionConfirm(DBProxyVersion, 0, 0, GetPeer().GetLocalPort());
    SendRaw(confirm.data(), static_cast<std::uint32_t>(confirm.size()), 1, 3, 0, address, port, false);
}

void ZatDBProxyPeer::OnConnectionDropped(std::uint32_t, std::uint16_t, NetID netId, ConnectionDropReason) {
    if (netId != linkNetId_) return;
    linkNetId_ = kNoNetID;
    state_ = kFailed;
}

bool ZatDBProxyPeer::HandlePackets() {
    net::Peer& peer = GetPeer();
    peer.CollectCompletedPackets();
    bool handled = false;
    for (std::uint32_t round = 0; round < kMaxPacketsPerPass; ++round) {
        NetPacketRef ref = Receive();
        if (ref.GetPacket() == nullptr) break;
        if (!ref.IsGamePacket() || ref.PayloadLength() < kGameHeaderLength) continue;
        if (DispatchPacket(ref.Payload(), ref.PayloadLength(), ref.GetNetID())) handled = true;
    }
    peer.UpdatePlugins();
    return handled;
}

bool ZatDBProxyPeer::DispatchPacket(const std::uint8_t* body, std::uint32_t length, NetID sender) {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    // Packets too short for their fixed fields are dropped unread.
    if (!ReadGameHeader(body, length, type, id)) return false;
    if (type == SERVER && id == 0) HandleVersionConfirm(body, length, sender);
    if (type == SERVER && id == 1) HandleDisconnectNotice(body, length, sender);
    if (type == CLIENT && id == kClientDBProxyResult) HandleResult(body, length, sender);
    return true;
}

void ZatDBProxyPeer::HandleVersionConfirm(const std::uint8_t* body, std::uint32_t length, NetID sender) {
    const std::optional<VersionConfirm> confirm = ParseVersionConfirm(body, length);
    if (!confirm) return;
    if (confirm->version != DBProxyVersion) {
        net::NetLog(3, "Received Wrong Game Version Disconnect From DB Proxy: (NetID " +
                           std::to_string(static_cast<std::int32_t>(sender)) + ", TheirVersion " +
                           std::to_string(static_cast<std::int32_t>(confirm->version)) + ", OurVersion " +
                           std::to_string(DBProxyVersion) + ")");
        CloseConnectionByNetID(sender, true);
        return;
    }
    state_ = kReady;
    linkNetId_ = sender;
}

void ZatDBProxyPeer::HandleDisconnectNotice(const std::uint8_t* body, std::uint32_t length, NetID sender) {
    if (length >= 15 && sender == linkNetId_) {
        const std::uint32_t reason = ReadLittleU32(body + 7);
        const std::int32_t version = static_cast<std::int32_t>(ReadLittleU32(body + 11));
        const std::string id = std::to_string(static_cast<std::int32_t>(sender));
        switch (reason) {
            case 0:
            case 3:
                net::NetLog(3, "Received Unknown Disconnect From DB Proxy: (NetID " + id + ")");
                break;
            case 1:
                net::NetLog(3, "Received Wrong Game Version Disconnect From DB Proxy: (NetID " + id +
                                   ", TheirVersion " + std::to_string(version) + ", OurVersion " +
                                   std::to_string(DBProxyVersion) + ")");
                break;
            case 2:
                net::NetLog(3, "Received Wrong Server Version Disconnect From DB Proxy: (NetID " + id +
                                   ", Version " + std::to_string(version) + ")");
                break;
            default:
                break;
        }
    }
    // Closing reports the drop at once, which fails the link; the notice
    // itself returns it to idle.
    CloseConnectionByNetID(sender, true);
    state_ = kIdle;
}

void ZatDBProxyPeer::HandleResult(const std::uint8_t* body, std::uint32_t length, NetID sender) {
    if (length < 12) return;
    if (linkNetId_ == kNoNetID || sender != linkNetId_) {
        net::NetLog(3, "Dropped a DB Proxy result that did not come from the proxy (NetID " +
                           std::to_string(static_cast<std::int32_t>(sender)) + ")");
        return;
    }
    const std::uint32_t size = ReadLittleU32(body + 7);
    if (length - 12 < size || body[11] == 0) return;
    NameValue received;
    if (size > 0 && received.ReadBinary(body + 12, size) == 0) {
        net::NetLog(3, "Dropped a DB Proxy result whose values cannot be read");
        return;
    }
    lastResult_ = std::move(received);
    state_ = kResultReceived;
}

const char* ZatDBProxyPeer::ConnectionFailureText(ConnectionDropReason reason) {
    switch (reason) {
        case kDropAttemptFailed:
            return "Connection to Database Server timed out.";
        case kDropConnectionLost:
        case kDropClosedWithoutNotice:
        case kDropReconnected:
            return "Connection to Database Server lost.";
        default:
            return "Connection to Database Server refused.";
    }
}

void ZatDBProxyPeer::ReportConnectionFailure(ConnectionDropReason reason) {
    if (noticeHook_) noticeHook_(ConnectionFailureText(reason));
    state_ = kFailed;
}

}  // namespace zatnet
