// The summary of a connection's statistics in a NameValue: each two-letter key
// holds a running total of one counter of the record below, which the
// network layer fills from its transport for one connection.
#pragma once

#include <cstdint>

class NameValue;

// One connection's statistics. The network layer fills what its transport
// knows and leaves the rest 0.
struct NetworkStatisticsRecord {
    // Counters of 32 bits.
    std::uint32_t messagesQueued = 0;
    std::uint32_t messagesSent = 0;
    std::uint32_t messagesReceived = 0;
    std::uint32_t messagesResent = 0;
    std::uint32_t messagesDropped = 0;
    std::uint32_t packetsSent = 0;
    std::uint32_t packetsReceived = 0;
    std::uint32_t acksSent = 0;
    std::uint32_t acksReceived = 0;
    std::uint32_t duplicatesReceived = 0;
    std::uint32_t outOfOrderReceived = 0;
    std::uint32_t splitMessagesSent = 0;
    std::uint32_t splitMessagesReceived = 0;
    std::uint32_t reliableMessagesSent = 0;
    std::uint32_t unreliableMessagesSent = 0;
    std::uint32_t orderedMessagesWaiting = 0;
    std::uint32_t messagesInSendBuffer = 0;
    std::uint32_t messagesInResendQueue = 0;
    std::uint32_t pingMs = 0;
    std::uint32_t lowestPingMs = 0;
    std::uint32_t averagePingMs = 0;
    // Rates, summed rounded to whole numbers.
    double bytesPerSecondSent = 0.0;
    double bytesPerSecondReceived = 0.0;
    double packetLossLastSecond = 0.0;
    double packetLossTotal = 0.0;
    double messagesPerSecondSent = 0.0;
    double messagesPerSecondReceived = 0.0;
    double resendsPerSecond = 0.0;
    double bandwidthLimitBytesPerSecond = 0.0;
    // Counters of 64 bits.
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t bytesResent = 0;
    std::uint64_t bytesQueued = 0;
    std::uint64_t userBytesSent = 0;
    std::uint64_t userBytesReceived = 0;
    std::uint64_t bytesInResendQueue = 0;
    std::uint64_t connectionTimeMs = 0;
    // Stored as it is, not added.
    bool limitedByCongestionControl = false;
};

// Adds the record into the totals, key by key: uint32 totals for the 32-bit
// counters and the rounded rates, uint64 totals for the 64-bit counters
// (both wrap around at their width), a bool for the flag. Without `reset` a
// key that the totals lack is skipped (nothing is created); with it every
// total starts from 0, so the 38 keys are all stored.
void AddNetworkStatistics(const NetworkStatisticsRecord& statistics, NameValue& totals, bool reset);
