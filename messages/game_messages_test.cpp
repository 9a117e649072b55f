// The generated game-message classes: ids, flags words, names, defaults and
// their creation functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace {

TEST(GeneratedGameMessages, ConstructionStoresTheHeaderAndTheDefaults) {
    MsgGetGMLevel gm;
    EXPECT_EQ(gm.messageID, 194u);
    EXPECT_EQ(gm.flags, 0x7900u);
    EXPECT_EQ(gm.rerouteID, 0u);
    EXPECT_EQ(gm.ignoreID, 0u);
    EXPECT_FALSE(gm.bIsGM);
    EXPECT_EQ(gm.ucGMLevel, 0);

    MsgInformAFK afk;
    EXPECT_EQ(afk.messageID, 1672u);
    EXPECT_EQ(afk.flags, 0x7940u);
    EXPECT_EQ(afk.afkDuration, 0u);
    EXPECT_EQ(afk.afkLevel, 0);
}

TEST(GeneratedGameMessages, NamesComeFromOneFunction) {
    MsgGetGMLevel gm;
    const GameMessage& base = gm;
    EXPECT_STREQ(base.GetName(), "GetGMLevel");
    EXPECT_EQ(base.GetName(), MsgGetGMLevel::Name());
    EXPECT_STREQ(MsgInformAFK().GetName(), "InformAFK");
}

TEST(GeneratedGameMessages, FlagsWordsReadAsTheirBits) {
    GameMessageFlags gm(MsgGetGMLevel::kFlags);
    EXPECT_TRUE(gm.Has(GameMessageFlags::kToLua | GameMessageFlags::kFromLua | GameMessageFlags::kToGFx |
                       GameMessageFlags::kFromGFx));
    EXPECT_FALSE(gm.Has(GameMessageFlags::kSerialize));
    EXPECT_EQ(gm.RoutingMode(), 0u);
    EXPECT_EQ(MsgInformAFK::kFlags & GameMessageFlags::kHandlerModeMask, 0x40u);
}

struct CreateCase {
    MessageEventBase* (*create)(std::uint64_t);
    std::uint32_t id;
    std::uint32_t flags;
    const char* name;
};

template <class Msg>
MessageEventBase* CreateAs(std::uint64_t target) {
    return Msg::CreateEvent(target);
}

TEST(GeneratedGameMessages, CreateEventWrapsANewMessageForTheTarget) {
    const CreateCase cases[] = {
        {&CreateAs<MsgGetGMLevel>, 194, 0x7900, "GetGMLevel"},
        {&CreateAs<MsgInformAFK>, 1672, 0x7940, "InformAFK"},
    };
    for (const CreateCase& c : cases) {
        for (std::uint64_t target : {std::uint64_t{0}, std::uint64_t{0x8000000000000001ull}}) {
            std::unique_ptr<InterfaceMessage> event(c.create(target));
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->m_id, 5003u);
            auto& carried = static_cast<MessageEventBase&>(*event);
            EXPECT_EQ(carried.m_target, target);
            const GameMessage& message = carried.GetGameMessage();
            EXPECT_EQ(message.messageID, c.id);
            EXPECT_EQ(message.flags, c.flags);
            EXPECT_EQ(message.rerouteID, 0u);
            EXPECT_EQ(message.ignoreID, 0u);
            EXPECT_STREQ(message.GetName(), c.name);
        }
    }
}

}  // namespace
