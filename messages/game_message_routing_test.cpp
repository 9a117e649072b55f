// How an object routes a message by its flags word, and the handler mode.
#include "messages/game_message_routing.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "messages/game_message.h"

namespace {

TEST(GameMessageRouting, TheRoutingTable) {
    constexpr std::uint32_t kNet = GameMessageFlags::kFromNetwork;
    constexpr std::uint32_t kLocal = GameMessageFlags::kLocalOnly;
    struct Case {
        std::uint32_t word;
        bool forward, deliver, handled;
    };
    const Case cases[] = {
        {0x7900, false, true, false},
        {0x7900 | kNet, false, true, false},
        {0x7e41, false, true, false},
        {0x7e41 | kNet, false, true, false},
        {0x7e42, true, false, true},
        {0x7e42 | kNet, true, false, true},
        {0x7e42 | kLocal, false, false, true},
        {0x7e43, true, true, false},
        {0x7e43 | kNet, false, true, false},
        {0x7e43 | kLocal, false, true, false},
        {0x7e44, false, true, false},
        {0x7e44 | kNet, false, true, false},
        {0x7e45, true, true, false},
        {0x7e45 | kNet, false, true, false},
        {0x7e45 | kLocal, false, true, false},
        {0x7e06, false, true, false},
        {0x3f, false, true, false},
    };
    for (const Case& c : cases) {
        const GameMessageRoute route = RouteGameMessageFlags(c.word);
        EXPECT_EQ(route.forward, c.forward) << std::hex << c.word;
        EXPECT_EQ(route.deliver, c.deliver) << std::hex << c.word;
        EXPECT_EQ(route.handled, c.handled) << std::hex << c.word;
    }
}

TEST(GameMessageRouting, HandlerModeSaysHowManyComponentsMayRegister) {
    EXPECT_EQ(GameMessageFlags(0x7900).HandlerMode(), 0u);
    EXPECT_FALSE(GameMessageFlags(0x7900).AllowsSeveralHandlers());
    EXPECT_EQ(GameMessageFlags(0x7940).HandlerMode(), 1u);
    EXPECT_TRUE(GameMessageFlags(0x7940).AllowsSeveralHandlers());
    EXPECT_EQ(GameMessageFlags(0x7f82).HandlerMode(), 2u);
    EXPECT_TRUE(GameMessageFlags(0x7f82).AllowsSeveralHandlers());
}

}  // namespace
