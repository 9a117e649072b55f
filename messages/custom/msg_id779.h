#pragma once
// Game message 779 (no name, flags 0x100): an object hands itself the
// construction data it held back while its components were loading. Written
// by hand: a bit stream is no field kind of the catalogue.
#include <cstdint>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgId779 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 779;
    static constexpr std::uint32_t kFlags = 0x100;

    MsgId779() : GameMessage(kId, kFlags) {}
    ~MsgId779() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId779>* CreateEvent(std::uint64_t target);

    net::BitStream* stream = nullptr;  // the sender's, valid while the message is handled
    bool bConstruction = false;        // the stream constructs the object
};
