#include "net/client/zat_network_client.h"

#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/net_log.h"

namespace zatnet {
namespace {

std::uint64_t SteadyMicros() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::uint32_t kWorldRoutePacket = 21;
constexpr std::uint32_t kWorldPushMap = 11;
constexpr std::uint32_t kWorldPositionUpdate = 22;
constexpr std::uint32_t kClientLoginResponse = 0;
constexpr std::uint32_t kClientAccountCreateResponse = 10;

}  // namespace

bool IsDispatchedPacket(std::uint16_t type, std::uint32_t id) {
    switch (type) {
        case SERVER: return id <= 2;
        case CHAT: return id == 1 || id == 2 || id == 3 || id == 33 || id == 59;
        case CLIENT:
            // Every client id up to 64 has a handler except these.
            return id <= 64 && id != 3 && id != 5 && id != 25 && id != 38 && id != 46 && id != 48 && id != 50;
        default: return false;
    }
}

ZatNetworkClient::ZatNetworkClient(net::PeerOptions options, MicroClock clock)
    : ZatNetPeer(std::move(options)), clock_(clock ? std::move(clock) : MicroClock(SteadyMicros)) {}

ZatNetworkClient::~ZatNetworkClient() { Shutdown(2000); }

bool ZatNetworkClient::HandlePackets() {
    net::Peer& peer = GetPeer();
    peer.CollectCompletedPackets();
    const std::uint64_t start = clock_();
    const std::size_t waiting = peer.GetReadyPacketCount();
    const std::size_t backlog = waiting > kLoopBacklogFloor ? waiting - kLoopBacklogFloor : 0;
    std::size_t taken = 0;
    bool drained = false;
    for (std::uint32_t round = 0; round < kLoopMaxPackets; ++round) {
        if (clock_() - start >= kLoopBudgetMicros && taken >= backlog) break;
        NetPacketRef ref = Receive();
        if (ref.GetPacket() == nullptr) {
            drained = true;
            break;
        }
        ++taken;
        if (ref.IsGamePacket() && ref.PayloadLength() >= kGameHeaderLength) {
            DispatchPacket(ref.Payload(), ref.PayloadLength(), ref.GetNetID());
        }
    }
    if (drained) peer.UpdatePlugins();
    return true;
}

bool ZatNetworkClient::DispatchPacket(const std::uint8_t* payload, std::uint32_t length, NetID sender) {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (!ReadGameHeader(payload, length, type, id)) {
        std::uint16_t rawType = 0;
        std::uint32_t rawId = 0;
        if (PeekGameHeader(payload, length, rawType, rawId)) {
            net::NetLog(3, "Dropped a short game packet (type " + std::to_string(rawType) + ", id " +
                               std::to_string(rawId) + ", " + std::to_string(length) + " bytes)");
        }
        return false;
    }
    if (!IsDispatchedPacket(type, id)) return false;
    // Login and account-creation answers count only from the authentication server.
    if (type == CLIENT && (id == kClientLoginResponse || id == kClientAccountCreateResponse) &&
        (!authLink_.IsSet() || sender != authLink_.netId)) {
        net::NetLog(3, "Dropped a login answer that did not come from the authentication server (id " +
                           std::to_string(id) + ")");
        return false;
    }
    HandleGamePacket(type, id, payload, length, sender);
    return true;
}

void ZatNetworkClient::HandleGamePacket(std::uint16_t, std::uint32_t, const std::uint8_t*, std::uint32_t, NetID) {}

bool ZatNetworkClient::SendOnLink(const std::uint8_t* data, std::uint32_t length, std::uint8_t priority,
                                  std::uint8_t reliability, std::uint8_t channel, NetID link) {
    return SendToNetID(data, length, priority, reliability, channel, link, false);
}

bool ZatNetworkClient::SendPacket(const std::uint8_t* packet, std::uint32_t length, int priority, int reliability) {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (!PeekGameHeader(packet, length, type, id)) return false;
    std::uint8_t sendPriority = kDefaultPriority;
    std::uint8_t sendReliability = kDefaultReliability;
    std::uint8_t channel = 0;
    switch (type) {
        case AUTH:
            if (!authLink_.IsSet()) return false;
            if (priority != -1) sendPriority = static_cast<std::uint8_t>(priority);
            if (reliability != -1) sendReliability = static_cast<std::uint8_t>(reliability);
            return SendOnLink(packet, length, sendPriority, sendReliability, channel, authLink_.netId);
        case CHAT: {
            if (!worldLink_.IsSet()) return false;
            if (length > 0xFFFFFFFFu - 11) return false;
            if (priority != -1) sendPriority = static_cast<std::uint8_t>(priority);
            if (reliability != -1) sendReliability = static_cast<std::uint8_t>(reliability);
            std::vector<std::uint8_t> routed(static_cast<std::size_t>(length) + 11, 0);
            WriteGameHeader(routed.data(), WORLD, kWorldRoutePacket);
            PutU32(&routed[7], length);
            std::memcpy(&routed[11], packet, length);
            return SendOnLink(routed.data(), static_cast<std::uint32_t>(routed.size()), sendPriority,
                              sendReliability, channel, worldLink_.netId);
        }
        case WORLD:
            if (!worldLink_.IsSet()) return false;
            if (id == kWorldPushMap) {
                sendPriority = 3;
                channel = 1;
            } else if (id == kWorldPositionUpdate) {
                sendPriority = 3;
                sendReliability = 1;
            }
            if (priority != -1) sendPriority = static_cast<std::uint8_t>(priority);
            if (reliability != -1) sendReliability = static_cast<std::uint8_t>(reliability);
            return SendOnLink(packet, length, sendPriority, sendReliability, channel, worldLink_.netId);
        default: return false;
    }
}

void ZatNetworkClient::OnConnectionDropped(std::uint32_t, std::uint16_t, NetID netId, ConnectionDropReason) {
    if (netId == kNoNetID) return;
    if (authLink_.netId == netId) authLink_ = ServerLink{};
    if (worldLink_.netId == netId) worldLink_ = ServerLink{};
}

}  // namespace zatnet
