#pragma once
// The per-connection statistics record of the networking layer. Counters of
// sent messages are kept per priority (index = PacketPriority).
#include <cstdint>

#include "platform/net/net_types.h"

namespace net {

struct Statistics {
    std::uint32_t messagesInSendBuffer[NUMBER_OF_PRIORITIES] = {};  // queued, not yet handed to the transport
    std::uint32_t messagesSent[NUMBER_OF_PRIORITIES] = {};
    std::uint64_t messageDataBitsSent[NUMBER_OF_PRIORITIES] = {};   // the callers' bytes
    std::uint64_t messageTotalBitsSent[NUMBER_OF_PRIORITIES] = {};  // with the layer's own framing
    std::uint32_t messagesReceived = 0;
    std::uint64_t messageDataBitsReceived = 0;
    std::uint32_t splitMessagesSent = 0;
    std::uint32_t fragmentsSent = 0;
    std::uint32_t splitMessagesReceived = 0;
    std::uint32_t fragmentsReceived = 0;
    std::uint32_t malformedDatagramsDropped = 0;
    std::uint32_t roundTripTimeMs = 0;  // the transport's smoothed round trip
    double bitsPerSecondSent = 0;       // over the last whole second
    double bitsPerSecondReceived = 0;
    std::uint64_t connectionStartTimeMs = 0;
    bool bandwidthLimited = false;  // messages waited for the bandwidth limit in the last second
};

}  // namespace net
