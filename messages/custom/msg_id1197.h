#pragma once
// Game message 1197 (no name, flags 0x742): a list of 64-bit values and a
// flag. Written by hand: the reader checks the count against the list and
// the flag bit after it before the list grows.
#include <cstdint>
#include <vector>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgId1197 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 1197;
    static constexpr std::uint32_t kFlags = 0x742;

    MsgId1197() : GameMessage(kId, kFlags) {}
    ~MsgId1197() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId1197>* CreateEvent(std::uint64_t target);

    // The count of param1 (32 bits), its entries (64 bits each), param2 (1 bit).
    void Serialize(net::BitStream& stream) const override;
    // Refuses the body, changing nothing, when count x 64 + 1 is more than
    // the bits left after the count; else sizes param1 to the count and reads.
    bool Unserialize(net::BitStream& stream) override;

    std::vector<std::int64_t> param1;
    bool param2 = false;
};
