#pragma once
// Game message 240 (no name, flags 0x140): asks an object for its scene node;
// the object that handles it stores a counted reference to the node. Written
// by hand: a counted reference is no field kind of the catalogue.
#include <cstdint>

#include "engine/main/object.h"
#include "messages/game_message.h"

template <class Msg>
class MessageEvent;

class MsgId240 : public GameMessage {
public:
    static constexpr std::uint32_t kId = 240;
    static constexpr std::uint32_t kFlags = 0x140;

    MsgId240() : GameMessage(kId, kFlags) {}
    ~MsgId240() override;

    // This kind has no name.
    static const char* Name() { return nullptr; }
    // A new event carrying a new message of this kind to `target`; null when
    // no memory is left.
    static MessageEvent<MsgId240>* CreateEvent(std::uint64_t target);

    NiRefPtr<NiObject> spSceneNode;  // null until an object answers
};
