#include "net/client/packet_statistics.h"

#include <memory>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "client/core/requests/requests_10000.h"
#include "net/client/game_message_packets.h"
#include "net/client/network_notices.h"
#include "net/packets/game_packet.h"
#include "platform/net/bit_stream.h"
#include "platform/win/time.h"

namespace zatnet {
namespace {

PacketStatistics::GameMessageNamer g_gameMessageNamer = nullptr;

// With names off a game message is made and read from the packet all the
// same (and thrown away); only a failure gives it a name.
std::u16string ProbeGameMessage(const std::uint8_t* packet, std::uint32_t length) {
    if (length < GameMessagePackets::kHeaderLength) return u"didn't have raknet bitstream";
    const GameMessageWireHooks& hooks = GameMessagePackets::Hooks();
    if (hooks.read == nullptr) return std::u16string();
    const std::uint32_t messageId = static_cast<std::uint32_t>(packet[15] | (packet[16] << 8));
    std::uint64_t target = 0;
    for (int i = 7; i >= 0; --i) target = (target << 8) | packet[7 + i];
    net::BitStream body = net::BitStream::View(packet + GameMessagePackets::kHeaderLength,
                                               length - GameMessagePackets::kHeaderLength);
    InterfaceMessage* event = nullptr;
    const GameMessageReadResult result = hooks.read(messageId, target, body, event);
    std::unique_ptr<InterfaceMessage> made(event);
    return result == GameMessageReadResult::kUnknown ? u"failed to get game message base" : std::u16string();
}

}  // namespace

void PacketStatistics::SetGameMessageNamer(GameMessageNamer namer) { g_gameMessageNamer = namer; }

std::u16string PacketStatistics::NameOf(const std::uint8_t* packet, std::uint32_t length) const {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (!PeekGameHeader(packet, length, type, id)) return u"unknown message";
    const bool gameMessage = (type == WORLD && id == 5) || (type == CLIENT && id == 12);
    if (!gameMessage) {
        const std::wstring name = GetPacketName(type, id);
        return std::u16string(name.begin(), name.end());
    }
    if (namesOff_) return ProbeGameMessage(packet, length);
    if (length < 17) return u"unknown msg name";
    const std::uint32_t messageId = static_cast<std::uint32_t>(packet[15] | (packet[16] << 8));
    std::u16string name = g_gameMessageNamer != nullptr ? g_gameMessageNamer(messageId) : std::u16string();
    return name.empty() ? std::u16string(u"unknown msg name") : name;
}

void PacketStatistics::DescribePacket(const std::uint8_t* packet, bool outgoing, std::uint32_t length) {
    if (!recording_ || packet == nullptr) return;
    PacketRecord record;
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (PeekGameHeader(packet, length, type, id)) {
        record.connectionType = type;
        record.packetId = id;
    }
    record.length = length;
    record.time = win::GetTickCount();
    record.name = NameOf(packet, length);

    std::list<PacketTotals>& totals = outgoing ? outTotals_ : inTotals_;
    bool counted = false;
    for (PacketTotals& line : totals) {
        if (line.name == record.name) {
            ++line.count;
            line.bytes += length;
            counted = true;
            break;
        }
    }
    if (!counted) totals.push_back({record.connectionType, record.packetId, record.name, 1, length});
    (outgoing ? outRecords_ : inRecords_).push_back(std::move(record));
}

void PacketStatistics::Trim() {
    if (!recording_) return;
    const std::uint32_t now = win::GetTickCount();
    if (trimmedOnce_ && now - lastTrim_ <= kTrimIntervalMs) return;
    trimmedOnce_ = true;
    lastTrim_ = now;
    RenderMessage10039 size;
    DispatchTo(ZAT_MAIN_INTERFACE_RENDER, size);
    const std::uint32_t limit = namesOff_ ? size.m_height - 1 : (size.m_height - 24) / 12;
    for (std::list<PacketRecord>* records : {&outRecords_, &inRecords_}) {
        while (!records->empty() &&
               (lastTrim_ - records->front().time > kWindowMs || records->size() > limit)) {
            records->pop_front();
        }
    }
}

void PacketStatistics::Clear(bool outgoing, bool incoming) {
    outTotals_.clear();
    inTotals_.clear();
    if (outgoing) outRecords_.clear();
    if (incoming) inRecords_.clear();
}

void PacketStatistics::SetRecording(bool recording, bool namesOff) {
    if (recording != recording_ || namesOff != namesOff_) Clear(true, true);
    recording_ = recording;
    namesOff_ = namesOff;
}

}  // namespace zatnet
