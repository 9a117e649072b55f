#pragma once
// The descriptor of a game-message kind: what the rest of the system holds
// when it has only an id or a name in hand. It reports the kind's id, flags
// word and name and makes a new message of the kind, wrapped in its event,
// for a target object. Each kind has its own descriptor class,
// GameMessageDescriptorOf<Msg>; the registry holds one of each.
#include <cstdint>

#include "messages/game_message.h"

class MessageEventBase;

class GameMessageDescriptor {
public:
    virtual ~GameMessageDescriptor() = default;

    // A new event (id 5003) for `target` holding a default-constructed
    // message of the kind; null when no memory is left. The caller owns it.
    virtual MessageEventBase* Create(std::uint64_t target) const = 0;
    virtual std::uint32_t GetID() const = 0;
    // The kind's constant flags word (never a run-time bit).
    virtual GameMessageFlags GetFlags() const = 0;
    // The kind's name, or null for a kind without a name.
    virtual const char* GetName() const = 0;
    // True while the kind has no wire codec, because its fields are not known
    // yet or the order in which they travel is not checked yet: its messages
    // read nothing from the network (Unserialize fails) and write nothing.
    virtual bool IsPending() const = 0;
};

template <class Msg>
class GameMessageDescriptorOf final : public GameMessageDescriptor {
public:
    MessageEventBase* Create(std::uint64_t target) const override;
    std::uint32_t GetID() const override { return Msg::kId; }
    GameMessageFlags GetFlags() const override { return GameMessageFlags(Msg::kFlags); }
    const char* GetName() const override { return Msg::Name(); }
    bool IsPending() const override {
        if constexpr (requires { Msg::kPending; })
            return Msg::kPending;
        else
            return false;
    }
};

// Defined here so that only the sources that make descriptors (the generated
// band sources) need the event type.
#include "messages/message_event.h"

template <class Msg>
MessageEventBase* GameMessageDescriptorOf<Msg>::Create(std::uint64_t target) const {
    return Msg::CreateEvent(target);
}
