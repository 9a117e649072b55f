#include "net/packets/game_packet.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "platform/net/peer.h"

namespace zatnet {
namespace {

#include "net/packets/packet_names.inc"

template <std::size_t N>
const wchar_t* NameIn(const wchar_t* const (&table)[N], std::uint32_t id) {
    if (id >= N || table[id][0] == L'\0') return nullptr;
    return table[id];
}

struct MinimumLength {
    std::uint16_t type;
    std::uint32_t id;
    std::uint32_t length;
};

// Handlers read fixed offsets; each packet they read must reach the last one.
constexpr MinimumLength kMinimumLengths[] = {
    {SERVER, 0, 19},   // version confirm
    {SERVER, 1, 15},   // disconnect notice
    {SERVER, 2, 12},   // general notice
    {CLIENT, 0, 503},  // login response
    {CLIENT, 2, 37},   // load static zone
    {CLIENT, 4, 11},   // local character: the store's length
    {CLIENT, 6, 9},    // character list: count and selection
    {CLIENT, 7, 8},    // character create response
    {CLIENT, 8, 8},    // character rename response
    {CLIENT, 10, 8},   // account create response
    {CLIENT, 11, 8},   // character delete response
    {CLIENT, 24, 73},  // account brick models
    {CLIENT, 30, 12},  // friends list: result and count
    {CLIENT, 34, 12},  // ignore list: result and count
    {CLIENT, 60, 16},  // UGC manifest answer: two words and a flag
    {CLIENT, 61, 19},  // in login queue
    {CHAT, 33, 27},    // property moderation: object and three values
};

}  // namespace

ConnectionDropReason MapConnectionFailure(std::uint8_t messageId) {
    switch (messageId) {
        case net::kIdConnectionAttemptFailed:
            return kDropAttemptFailed;
        case net::kIdNoFreeIncomingConnections:
            return kDropNoFreeIncoming;
        case net::kIdDisconnectionNotification:
            return kDropRemoteDisconnected;
        case net::kIdConnectionLost:
            return kDropConnectionLost;
        case net::kIdPublicKeyMismatch:
            return kDropPublicKeyMismatch;
        case net::kIdConnectionBanned:
            return kDropBanned;
        case net::kIdInvalidPassword:
            return kDropInvalidPassword;
        default:
            return kDropUnknown;
    }
}

bool IsConnectionFailure(std::uint8_t messageId) {
    return messageId == net::kIdConnectionAttemptFailed || messageId == net::kIdAlreadyConnected ||
           (messageId >= net::kIdNoFreeIncomingConnections && messageId <= net::kIdInvalidPassword);
}

std::wstring GetPacketName(std::uint16_t connectionType, std::uint32_t packetId) {
    const wchar_t* name = nullptr;
    switch (connectionType) {
        case SERVER:
            name = NameIn(kServerNames, packetId);
            break;
        case AUTH:
            name = NameIn(kAuthNames, packetId);
            break;
        case CHAT:
            name = NameIn(kChatNames, packetId);
            break;
        case WORLD:
            name = NameIn(kWorldNames, packetId);
            break;
        case CLIENT:
            name = NameIn(kClientNames, packetId);
            break;
        case IM:
            name = NameIn(kImNames, packetId);
            break;
        case DBPROXY:
            name = NameIn(kDbProxyNames, packetId);
            break;
        default:
            break;
    }
    return name ? std::wstring(name) : std::wstring(L"unknown message");
}

std::uint32_t MinimumPacketLength(std::uint16_t connectionType, std::uint32_t packetId) {
    for (const MinimumLength& entry : kMinimumLengths) {
        if (entry.type == connectionType && entry.id == packetId) return entry.length;
    }
    return kGameHeaderLength;
}

bool PeekGameHeader(const std::uint8_t* body, std::size_t length, std::uint16_t& connectionType,
                    std::uint32_t& packetId) {
    if (body == nullptr || length < kGameHeaderLength) return false;
    connectionType = static_cast<std::uint16_t>(body[0] | (body[1] << 8));
    packetId = static_cast<std::uint32_t>(body[2]) | (static_cast<std::uint32_t>(body[3]) << 8) |
               (static_cast<std::uint32_t>(body[4]) << 16) | (static_cast<std::uint32_t>(body[5]) << 24);
    return true;
}

void WriteGameHeader(std::uint8_t* body, std::uint16_t connectionType, std::uint32_t packetId) {
    PutLittleU16(body, connectionType);
    PutLittleU32(body + 2, packetId);
    body[6] = 0;
}

bool ReadGameHeader(const std::uint8_t* body, std::size_t length, std::uint16_t& connectionType,
                    std::uint32_t& packetId) {
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    if (!PeekGameHeader(body, length, type, id) || length < MinimumPacketLength(type, id)) return false;
    connectionType = type;
    packetId = id;
    return true;
}

NetPacketRef::NetPacketRef(NetPacketRef&& other) noexcept
    : netId_(other.netId_),
      packet_(std::exchange(other.packet_, nullptr)),
      peer_(std::exchange(other.peer_, nullptr)) {}

NetPacketRef& NetPacketRef::operator=(NetPacketRef&& other) noexcept {
    if (this != &other) {
        Release();
        netId_ = other.netId_;
        packet_ = std::exchange(other.packet_, nullptr);
        peer_ = std::exchange(other.peer_, nullptr);
    }
    return *this;
}

bool NetPacketRef::Timestamped() const {
    return packet_ != nullptr && packet_->data != nullptr && packet_->length > 0 &&
           packet_->data[0] == net::kIdTimestamp;
}

int NetPacketRef::GetPacketId() const {
    if (packet_ == nullptr || packet_->data == nullptr || packet_->length == 0) return -1;
    if (Timestamped()) return packet_->length > 5 ? packet_->data[5] : -1;
    return packet_->data[0];
}

std::uint32_t NetPacketRef::HeaderLength() const { return Timestamped() ? 6 : 1; }

std::uint32_t NetPacketRef::PayloadLength() const {
    if (packet_ == nullptr || packet_->data == nullptr) return 0;
    const std::uint32_t header = HeaderLength();
    return packet_->length > header ? packet_->length - header : 0;
}

const std::uint8_t* NetPacketRef::Payload() const {
    if (packet_ == nullptr || packet_->data == nullptr || packet_->length < HeaderLength()) return nullptr;
    return packet_->data + HeaderLength();
}

void NetPacketRef::Release() {
    if (packet_ != nullptr && peer_ != nullptr) peer_->DeallocatePacket(packet_);
    packet_ = nullptr;
    peer_ = nullptr;
}

}  // namespace zatnet
