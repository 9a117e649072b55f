#include "messages/custom/msg_id1306.h"

#include <cstddef>
#include <limits>

#include "client/core/log/logger.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"

MsgId1306::~MsgId1306() = default;

MessageEvent<MsgId1306>* MsgId1306::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId1306>::Create(target);
}

void MsgId1306::Serialize(net::BitStream& stream) const {
    std::size_t count = newIDs.size();
    if (count > std::numeric_limits<std::uint32_t>::max()) count = std::numeric_limits<std::uint32_t>::max();
    stream.Write(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        stream.Write(newIDs[i]);
        stream.Write(i < oldIDs.size() ? oldIDs[i] : std::uint64_t{0});
    }
}

bool MsgId1306::Unserialize(net::BitStream& stream) {
    std::uint32_t count = 0;
    if (!stream.Read(count)) return false;
    // 64-bit arithmetic: a pair is 128 bits, so no count can wrap here.
    if (static_cast<std::uint64_t>(count) * 128u > stream.GetNumberOfUnreadBits()) {
        Logger::Get()->Log(3, u"Object-id pair list of %u entries is longer than its message", count);
        return false;
    }
    newIDs.resize(count);
    oldIDs.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!stream.Read(newIDs[i]) || !stream.Read(oldIDs[i])) return false;
    }
    return true;
}
