#pragma once
// Shared records of the networking layer: addresses, send parameters, the
// first bytes of the layer's notices and the packets that Receive hands out.
#include <cstdint>
#include <string>

namespace net {

// An IPv4 address as the layer keeps it: the address in network byte order
// and the port in host order.
struct SystemAddress {
    std::uint32_t binaryAddress = 0xFFFFFFFF;
    std::uint16_t port = 0xFFFF;

    // "a.b.c.d:port", or "UNASSIGNED_SYSTEM_ADDRESS" for the unassigned one.
    std::string ToString() const;
    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFF && port == 0xFFFF; }

    friend bool operator==(const SystemAddress& a, const SystemAddress& b) {
        return a.binaryAddress == b.binaryAddress && a.port == b.port;
    }
    friend bool operator!=(const SystemAddress& a, const SystemAddress& b) { return !(a == b); }
    friend bool operator<(const SystemAddress& a, const SystemAddress& b) {
        return a.binaryAddress != b.binaryAddress ? a.binaryAddress < b.binaryAddress : a.port < b.port;
    }
};

inline constexpr SystemAddress kUnassignedSystemAddress{};

// The order in which queued messages leave: system first, low last.
enum PacketPriority : std::uint8_t {
    SYSTEM_PRIORITY = 0,
    HIGH_PRIORITY = 1,
    MEDIUM_PRIORITY = 2,
    LOW_PRIORITY = 3,
    NUMBER_OF_PRIORITIES = 4,
};

enum PacketReliability : std::uint8_t {
    UNRELIABLE = 0,
    UNRELIABLE_SEQUENCED = 1,
    RELIABLE = 2,
    RELIABLE_ORDERED = 3,
    RELIABLE_SEQUENCED = 4,
};

inline constexpr unsigned kOrderingChannels = 32;

// First byte of the packets that Receive hands out.
enum MessageId : std::uint8_t {
    kIdConnectionRequestAccepted = 14,
    kIdConnectionAttemptFailed = 15,
    kIdAlreadyConnected = 16,
    kIdNewIncomingConnection = 17,
    kIdNoFreeIncomingConnections = 18,
    kIdDisconnectionNotification = 19,
    kIdConnectionLost = 20,
    kIdPublicKeyMismatch = 21,
    kIdConnectionBanned = 22,
    kIdInvalidPassword = 23,
    kIdTimestamp = 25,  // followed by a 4-byte time, then the message's own id
    // The replica manager's messages (its own wire format).
    kIdReplicaConstruction = 36,
    kIdReplicaDestruction = 37,
    kIdReplicaSerialize = 38,
    kIdUserPacketEnum = 83,  // the first id of the game's own messages
};

// One received message or notice; Receive hands it out, DeallocatePacket frees it.
struct Packet {
    SystemAddress systemAddress;
    std::uint32_t length = 0;   // bytes
    std::uint32_t bitSize = 0;  // length x 8
    std::uint8_t* data = nullptr;
};

}  // namespace net
