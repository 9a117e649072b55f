#pragma once
// Game packets: one message of the networking layer whose first byte is 83,
// followed by a 7-byte header {u16 connection type, u32 packet id, u8 0} and
// the payload. Inside the game code a packet is built and read without its
// first byte, so every offset below counts from the connection type.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/net_types.h"

namespace net {
class Peer;
}

namespace zatnet {

inline constexpr std::uint8_t kGamePacketId = 83;
inline constexpr std::uint32_t kGameHeaderLength = 7;

enum RemoteConnectionType : std::uint16_t {
    SERVER = 0,
    AUTH = 1,
    CHAT = 2,
    WORLD = 4,
    CLIENT = 5,
    IM = 8,
    DBPROXY = 14,  // queries to a database proxy
};

// The reason handed to the drop callback of a peer.
enum ConnectionDropReason : std::uint32_t {
    kDropUnknown = 0,
    kDropAttemptFailed = 1,
    kDropRemoteDisconnected = 2,
    kDropNoFreeIncoming = 3,
    kDropConnectionLost = 4,
    kDropPublicKeyMismatch = 5,
    kDropBanned = 6,
    kDropInvalidPassword = 7,
    kDropClosedWithoutNotice = 8,
    kDropReconnected = 9,
};

using NetID = std::uint32_t;
inline constexpr NetID kNoNetID = 0xFFFFFFFF;

// The drop reason of a connection notice of the networking layer.
ConnectionDropReason MapConnectionFailure(std::uint8_t messageId);
// True for the notices that end or refuse a connection (15, 16, 18-23).
bool IsConnectionFailure(std::uint8_t messageId);

// The packet log's name of a packet id, "unknown message" when the type or
// the id has none.
std::wstring GetPacketName(std::uint16_t connectionType, std::uint32_t packetId);

// The least byte length (counted from the connection type) that a received
// packet of this type and id must have before its handler reads it; 7 (the
// header) for packets whose handlers read nothing past it.
std::uint32_t MinimumPacketLength(std::uint16_t connectionType, std::uint32_t packetId);

// Reads the connection type and packet id of a body of at least 7 bytes,
// whatever its minimum length; false for a shorter body.
bool PeekGameHeader(const std::uint8_t* body, std::size_t length, std::uint16_t& connectionType,
                    std::uint32_t& packetId);
// Writes a value little-endian at the bytes (as many as the value is wide).
inline void PutLittleU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutLittleU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline void PutLittleU64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes the 7-byte header at the start of a body of at least 7 bytes.
void WriteGameHeader(std::uint8_t* body, std::uint16_t connectionType, std::uint32_t packetId);

// Reads the header of a game packet's body (from the connection type on).
// False when the body is shorter than the header or than the packet's
// minimum length; the outputs are then left untouched.
bool ReadGameHeader(const std::uint8_t* body, std::size_t length, std::uint16_t& connectionType,
                    std::uint32_t& packetId);

// One packet taken from the networking layer. It owns the packet until
// Release (or its destruction) hands it back.
class NetPacketRef {
public:
    NetPacketRef() = default;
    NetPacketRef(NetID netId, net::Packet* packet, net::Peer* peer)
        : netId_(netId), packet_(packet), peer_(peer) {}
    ~NetPacketRef() { Release(); }
    NetPacketRef(NetPacketRef&& other) noexcept;
    NetPacketRef& operator=(NetPacketRef&& other) noexcept;
    NetPacketRef(const NetPacketRef&) = delete;
    NetPacketRef& operator=(const NetPacketRef&) = delete;

    // -1 without packet or data; the first byte, or the byte at offset 5 of
    // a timestamped packet (first byte 25). A timestamped packet shorter than
    // its 6-byte header also gives -1.
    int GetPacketId() const;
    bool IsGamePacket() const { return GetPacketId() == kGamePacketId; }
    // 1, or 6 for a timestamped packet.
    std::uint32_t HeaderLength() const;
    std::uint32_t PayloadLength() const;
    const std::uint8_t* Payload() const;
    NetID GetNetID() const { return netId_; }
    const net::Packet* GetPacket() const { return packet_; }
    void Release();

private:
    bool Timestamped() const;

    NetID netId_ = kNoNetID;
    net::Packet* packet_ = nullptr;
    net::Peer* peer_ = nullptr;
};

}  // namespace zatnet
