#pragma once
// The interface message (id 5003, game-object interface) that carries one game
// message to a target object. MessageEvent<Msg> holds its message by value:
// the message lives and dies with the event. Code that only knows that an
// InterfaceMessage has id 5003 reaches the target and the message through
// MessageEventBase.
//
// A sender either builds the event on its stack, fills m_message, dispatches
// it to the game-object interface and reads the answer fields back, or
// allocates it with Create and posts it; the receiving queue then owns it.
#include <cstdint>
#include <new>

#include "client/core/interface/interface_message.h"
#include "messages/game_message.h"

class MessageEventBase : public InterfaceMessage {
public:
    static constexpr std::uint32_t kId = 5003;

    ~MessageEventBase() override;

    virtual GameMessage& GetGameMessage() = 0;
    virtual const GameMessage& GetGameMessage() const = 0;

    std::uint64_t m_target;  // the object the message is for; any value, 0 included

protected:
    explicit MessageEventBase(std::uint64_t target) : InterfaceMessage(kId), m_target(target) {}
    MessageEventBase(const MessageEventBase&) = default;
    MessageEventBase& operator=(const MessageEventBase&) = default;
};

template <class Msg>
class MessageEvent final : public MessageEventBase {
public:
    explicit MessageEvent(std::uint64_t target) : MessageEventBase(target) {}
    // The target given as two 32-bit halves, low half first.
    MessageEvent(std::uint32_t targetLow, std::uint32_t targetHigh)
        : MessageEventBase((static_cast<std::uint64_t>(targetHigh) << 32) | targetLow) {}

    // A new event for `target` holding a default-constructed message; null
    // when no memory is left. The caller owns it until it posts it.
    static MessageEvent* Create(std::uint64_t target) { return new (std::nothrow) MessageEvent(target); }

    GameMessage& GetGameMessage() override { return m_message; }
    const GameMessage& GetGameMessage() const override { return m_message; }

    Msg m_message;
};

// Dispatches the event to the game-object interface, which hands the message
// to its target; true when it was handled (the answer fields are then set).
bool SendToGameObject(MessageEventBase& event);
