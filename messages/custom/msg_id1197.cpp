#include "messages/custom/msg_id1197.h"

#include <cstddef>
#include <limits>

#include "client/core/log/logger.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"

MsgId1197::~MsgId1197() = default;

MessageEvent<MsgId1197>* MsgId1197::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId1197>::Create(target);
}

void MsgId1197::Serialize(net::BitStream& stream) const {
    std::size_t count = param1.size();
    if (count > std::numeric_limits<std::uint32_t>::max()) count = std::numeric_limits<std::uint32_t>::max();
    stream.Write(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) stream.Write(param1[i]);
    stream.Write(param2);
}

bool MsgId1197::Unserialize(net::BitStream& stream) {
    std::uint32_t count = 0;
    if (!stream.Read(count)) return false;
    // In 64 bits: count x 64 + 1 wraps in 32 bits for counts of 2^26 and up.
    if (static_cast<std::uint64_t>(count) * 64u + 1u > stream.GetNumberOfUnreadBits()) {
        Logger::Get()->Log(3, u"List of %u entries is longer than its message", count);
        return false;
    }
    param1.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!stream.Read(param1[i])) return false;
    }
    return stream.Read(param2);
}
