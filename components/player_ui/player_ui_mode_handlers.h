#pragma once
// The player-UI component's mode handlers (sub-handlers 12, 13 and 14, for
// the mode values 2, 4 and 8). Each registers its component for the local
// messages 1064, 1065 and 1066 when attached, answers them through its three
// handler methods and unregisters them when detached.
#include <cstdint>

#include "objects/component_sub_handler.h"

class PlayerUIModeHandler : public ComponentSubHandler {
public:
    // The mode value the handler serves: 2, 4 or 8.
    virtual std::uint32_t GetMode() const = 0;

    bool HandleMessage(GameMessage& message) override;
    bool Attach(ZatGameObj* owner, ZatComponent* component) override;
    void Detach() override;

protected:
    // The three messages; the base answers false.
    virtual bool OnMessage1064(GameMessage& message) { return false; }
    virtual bool OnMessage1065(GameMessage& message) { return false; }
    virtual bool OnMessage1066(GameMessage& message) { return false; }

    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
};

class PlayerUIModeHandler2 : public PlayerUIModeHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 12;
    std::uint32_t GetSize() const override { return sizeof(PlayerUIModeHandler2); }
    std::uint32_t GetMode() const override { return 2; }
};

class PlayerUIModeHandler4 : public PlayerUIModeHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 13;
    std::uint32_t GetSize() const override { return sizeof(PlayerUIModeHandler4); }
    std::uint32_t GetMode() const override { return 4; }
};

class PlayerUIModeHandler8 : public PlayerUIModeHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 14;
    std::uint32_t GetSize() const override { return sizeof(PlayerUIModeHandler8); }
    std::uint32_t GetMode() const override { return 8; }
};
