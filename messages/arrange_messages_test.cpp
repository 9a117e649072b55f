// The arrange start request (game message 1061): header, defaults, field
// types and registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"

namespace arrange_messages_test {

TEST(ArrangeStartRequest, ConstructionStoresTheHeaderAndTheDefaults) {
    MsgId1061 msg;
    EXPECT_EQ(msg.messageID, 1061u);
    EXPECT_EQ(msg.flags, 0x704u);
    EXPECT_EQ(msg.rerouteID, 0u);
    EXPECT_EQ(msg.ignoreID, 0u);
    EXPECT_EQ(msg.GetName(), nullptr);

    EXPECT_EQ(msg.param5, 0u);  // item
    EXPECT_EQ(msg.param4, 0);   // item inventory type
    EXPECT_EQ(msg.param6, -1);  // item template
    EXPECT_EQ(msg.param7, 0);   // item category
    EXPECT_EQ(msg.param8, 0u);  // target
    EXPECT_EQ(msg.param9, -1);  // target template
    EXPECT_EQ(msg.param11, 0);  // target category
    EXPECT_EQ(msg.param2, 0u);  // arrange object
    EXPECT_TRUE(msg.param1);    // prepare
    for (const NiPoint3& p : {msg.param10, msg.param3}) {
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(ArrangeStartRequest, FieldsHaveTheirWireWidths) {
    static_assert(std::is_same_v<decltype(MsgId1061::param1), bool>);
    static_assert(std::is_same_v<decltype(MsgId1061::param2), std::uint64_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param3), NiPoint3>);
    static_assert(std::is_same_v<decltype(MsgId1061::param4), std::int32_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param5), std::uint64_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param6), std::int32_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param7), std::int32_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param8), std::uint64_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param9), std::int32_t>);
    static_assert(std::is_same_v<decltype(MsgId1061::param10), NiPoint3>);
    static_assert(std::is_same_v<decltype(MsgId1061::param11), std::int32_t>);
    SUCCEED();
}

TEST(ArrangeStartRequest, FlagsTravelWithoutConversions) {
    GameMessageFlags flags(MsgId1061::kFlags);
    EXPECT_TRUE(flags.Has(GameMessageFlags::kSerialize | GameMessageFlags::kUnserialize));
    EXPECT_EQ(flags.RoutingMode(), 4u);
    EXPECT_FALSE(flags.Has(GameMessageFlags::kToLua));
    EXPECT_FALSE(flags.Has(GameMessageFlags::kFromLua));
    EXPECT_FALSE(flags.Has(GameMessageFlags::kToGFx));
    EXPECT_FALSE(flags.Has(GameMessageFlags::kFromGFx));
}

TEST(ArrangeStartRequest, IsRegisteredWithoutAName) {
    const GameMessageDescriptor* kind = GameMessageRegistry::Get().FindByID(1061);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetID(), 1061u);
    EXPECT_EQ(kind->GetFlags().m_word, 0x704u);
    EXPECT_EQ(kind->GetName(), nullptr);
}

}  // namespace arrange_messages_test
