#include "net/client/game_message_packets.h"

#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/requests/requests_11000.h"
#include "net/client/network_notices.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/bit_stream.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

GameMessageWireHooks g_gameMessageWireHooks;

std::uint64_t GetU64At(const std::uint8_t* at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

}  // namespace

void GameMessagePackets::SetHooks(const GameMessageWireHooks& hooks) { g_gameMessageWireHooks = hooks; }
const GameMessageWireHooks& GameMessagePackets::Hooks() { return g_gameMessageWireHooks; }

std::vector<std::uint8_t> GameMessagePackets::BuildPacket(const GameMessage& message, std::uint64_t target) {
    if (g_gameMessageWireHooks.write == nullptr) return {};
    net::BitStream body;
    std::uint32_t messageId = 0;
    if (!g_gameMessageWireHooks.write(message, body, messageId)) return {};
    const std::size_t bytes = (body.GetNumberOfBitsUsed() + 7) / 8;
    std::vector<std::uint8_t> packet(kHeaderLength + bytes, 0);
    WriteGameHeader(packet.data(), WORLD, 5);
    for (int i = 0; i < 8; ++i) packet[7 + i] = static_cast<std::uint8_t>(target >> (8 * i));
    PutLittleU16(&packet[15], static_cast<std::uint16_t>(messageId));
    if (bytes > 0) {
        const std::vector<std::uint8_t> data = body.Bytes();
        std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(bytes),
                  packet.begin() + kHeaderLength);
    }
    return packet;
}

void GameMessagePackets::Receive(const std::uint8_t* payload, std::uint32_t length) {
    if (payload == nullptr || length < kHeaderLength) {
        net::NetLog(3, "Dropped a game-message packet of " + std::to_string(length) + " bytes");
        return;
    }
    const std::uint64_t target = GetU64At(payload + 7);
    const std::uint32_t messageId = static_cast<std::uint32_t>(payload[15] | (payload[16] << 8));
    net::BitStream body = net::BitStream::View(payload + kHeaderLength, length - kHeaderLength);
    InterfaceMessage* raw = nullptr;
    const GameMessageReadResult result = g_gameMessageWireHooks.read != nullptr
                                             ? g_gameMessageWireHooks.read(messageId, target, body, raw)
                                             : GameMessageReadResult::kUnknown;
    std::unique_ptr<InterfaceMessage> event(raw);
    switch (result) {
        case GameMessageReadResult::kRead:
            break;
        case GameMessageReadResult::kUnknown:
            net::NetLog(3, "Received Bad message " + std::to_string(messageId));
            return;
        case GameMessageReadResult::kNoCodec:
            net::NetLog(net::kNetLogDebug, "Dropped game message " + std::to_string(messageId) +
                                               ": its body has no wire form yet");
            return;
        case GameMessageReadResult::kShort:
            net::NetLog(3, "Dropped game message " + std::to_string(messageId) + " for object " +
                               std::to_string(target) + ": its body did not read");
            return;
    }
    if (!event) return;
    if (DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, *event)) return;
    ResMgrObjectPendingRequest pending;
    pending.m_objectId = target;
    pending.m_pending = false;
    if (DispatchTo(ZAT_MAIN_INTERFACE_RESMGR, pending) && pending.m_pending) {
        pending_[target].push_back(std::move(event));
    }
}

void GameMessagePackets::Deliver(std::uint64_t objectId) {
    auto found = pending_.find(objectId);
    if (found == pending_.end()) return;
    std::vector<std::unique_ptr<InterfaceMessage>> events = std::move(found->second);
    pending_.erase(found);
    for (std::unique_ptr<InterfaceMessage>& event : events) {
        DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, *event);
        event.reset();
    }
}

void GameMessagePackets::Drop(std::uint64_t objectId) { pending_.erase(objectId); }

void ZatNetworkClient::SendGameMessage(const GameMessage& message, std::uint64_t target) {
    const std::vector<std::uint8_t> packet = GameMessagePackets::BuildPacket(message, target);
    if (packet.empty()) return;
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), -1, -1);
}

std::size_t GameMessagePackets::PendingCount(std::uint64_t objectId) const {
    auto found = pending_.find(objectId);
    return found != pending_.end() ? found->second.size() : 0;
}

}  // namespace zatnet
