#pragma once
// Game message 1306 (no name, flags 0x701): a list of object-id pairs; the
// receiver replaces each id it holds that equals oldIDs[i] by newIDs[i].
// Written by hand: the two lists travel as one count and interleaved pairs.
#include <cstdint>
#include <vector>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgId1306 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 1306;
    static constexpr std::uint32_t kFlags = 0x701;

    MsgId1306() : GameMessage(kId, kFlags) {}
    ~MsgId1306() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId1306>* CreateEvent(std::uint64_t target);

    // The count of newIDs (32 bits), then newIDs[i] and oldIDs[i] (64 bits
    // each) for every i; oldIDs is cut or padded with 0 to that count.
    void Serialize(net::BitStream& stream) const override;
    // Refuses a count that the unread bits cannot hold (128 a pair) before
    // touching the lists; else sizes both lists to the count and reads the
    // pairs.
    bool Unserialize(net::BitStream& stream) override;

    std::vector<std::uint64_t> newIDs;  // entry i replaces oldIDs[i]
    std::vector<std::uint64_t> oldIDs;
};
