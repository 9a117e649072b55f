// Game-message bodies as the network receive takes them: a message id (u16,
// little-endian) and the body behind it, read by the kind that the registry
// holds at that id. A body that reads successfully is written again, and that
// writing must read back and write the same bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint32_t id = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8);
    GameMessageDescriptor* descriptor = GameMessageRegistry::Get().FindByID(id);
    if (descriptor == nullptr) return 0;
    std::unique_ptr<MessageEventBase> event(descriptor->Create(0));
    if (!event) return 0;
    std::vector<std::uint8_t> body(data + 2, data + size);  // exact size, so reads past the end are caught
    net::BitStream in(body.empty() ? nullptr : body.data(), body.size());
    if (!event->GetGameMessage().Unserialize(in)) return 0;

    net::BitStream first;
    event->GetGameMessage().Serialize(first);
    std::unique_ptr<MessageEventBase> again(descriptor->Create(0));
    if (!again) return 0;
    if (!again->GetGameMessage().Unserialize(first)) std::abort();  // a written body must read back
    net::BitStream second;
    again->GetGameMessage().Serialize(second);
    if (first.GetNumberOfBitsUsed() != second.GetNumberOfBitsUsed() || first.Bytes() != second.Bytes())
        std::abort();  // and write the same bits
    return 0;
}
