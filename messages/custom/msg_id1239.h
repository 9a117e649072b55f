#pragma once
// Game message 1239 (no name, flags 0x140): hands an object a component made
// at run time. The object that takes it loads its configuration into it,
// adds and attaches it and owns it from then on; it clears `component` when
// it takes it, so the component changes hands once. A component nobody took
// stays the sender's. Written by hand: a component is no field kind of the
// catalogue.
#include <cstdint>

#include "messages/game_message.h"

template <class Msg>
class MessageEvent;
class ZatComponent;

class MsgId1239 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 1239;
    static constexpr std::uint32_t kFlags = 0x140;

    MsgId1239() : GameMessage(kId, kFlags) {}
    ~MsgId1239() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    static MessageEvent<MsgId1239>* CreateEvent(std::uint64_t target);

    ZatComponent* component = nullptr;
};
