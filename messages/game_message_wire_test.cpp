// How message fields travel: widths, the optional rule, the size limits of
// texts and stores, and the generated bodies that use them.
#include "messages/game_message_wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/types/zone_id.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "platform/net/bit_stream.h"

namespace {

TEST(GameMessageWire, FieldKindsTakeTheirWidths) {
    struct Case {
        const char* what;
        void (*write)(net::BitStream&);
        std::size_t bits;
    };
    const Case cases[] = {
        {"bool and optional u32 at their defaults",
         [](net::BitStream& s) {
             WireWriteBool(s, false);
             WireWriteOptionalU32(s, 7, 7);
         },
         2},
        {"empty String", [](net::BitStream& s) { WireWriteString(s, ""); }, 32},
        {"empty WString", [](net::BitStream& s) { WireWriteWString(s, u""); }, 32},
        {"empty NameValue", [](net::BitStream& s) { WireWriteNameValue(s, NameValue()); }, 32},
        {"optional f32 NaN",
         [](net::BitStream& s) { WireWriteOptionalF32(s, std::numeric_limits<float>::quiet_NaN(), 0.0f); },
         33},
        {"optional f32 -0.0 against 0.0", [](net::BitStream& s) { WireWriteOptionalF32(s, -0.0f, 0.0f); }, 1},
        {"zero quaternion",
         [](net::BitStream& s) { WireWriteOptionalQuaternion(s, NiQuaternion(0, 0, 0, 0)); }, 129},
        {"identity quaternion",
         [](net::BitStream& s) { WireWriteOptionalQuaternion(s, NiQuaternion(1, 0, 0, 0)); }, 1},
        {"zero vector", [](net::BitStream& s) { WireWriteOptionalVector(s, NiPoint3(0, 0, 0)); }, 1},
        {"vector", [](net::BitStream& s) { WireWriteOptionalVector(s, NiPoint3(0, 1, 0)); }, 97},
        {"zone id", [](net::BitStream& s) { WireWriteZoneId(s, ZatZoneID(1, 2, 3)); }, 64},
        {"String of 3", [](net::BitStream& s) { WireWriteString(s, "abc"); }, 56},
        {"WString of 3", [](net::BitStream& s) { WireWriteWString(s, u"abc"); }, 80},
    };
    for (const Case& c : cases) {
        net::BitStream s;
        c.write(s);
        EXPECT_EQ(s.GetNumberOfBitsUsed(), c.bits) << c.what;
    }
}

TEST(GameMessageWire, EmptyTextsAreThirtyTwoZeroBits) {
    net::BitStream s;
    WireWriteWString(s, u"");
    std::uint32_t count = 1;
    ASSERT_TRUE(s.Read(count));
    EXPECT_EQ(count, 0u);
}

TEST(GameMessageWire, NameValueOfNUnitsCarriesItsTerminator) {
    NameValue store;
    store.SetInt32(u"a", 5);
    const std::size_t n = store.ToText().size();
    ASSERT_GT(n, 0u);
    net::BitStream s;
    WireWriteNameValue(s, store);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 32 + (n + 1) * 16);
    NameValue back;
    ASSERT_TRUE(WireReadNameValue(s, back));
    EXPECT_EQ(back.ToText(), store.ToText());
}

TEST(GameMessageWire, AU32AfterABoolStraddlesFiveBytes) {
    net::BitStream s;
    WireWriteBool(s, true);
    WireWriteU32(s, 0x11223344u);
    ASSERT_EQ(s.GetNumberOfBytesUsed(), 5u);
    bool flag = false;
    std::uint32_t value = 0;
    ASSERT_TRUE(WireReadBool(s, flag));
    ASSERT_TRUE(WireReadU32(s, value));
    EXPECT_TRUE(flag);
    EXPECT_EQ(value, 0x11223344u);
}

TEST(GameMessageWire, OptionalNaNIsSentAndReadBack) {
    net::BitStream s;
    WireWriteOptionalF32(s, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    float v = 1.0f;
    ASSERT_TRUE(WireReadOptionalF32(s, v, 1.0f));
    EXPECT_TRUE(std::isnan(v));
}

TEST(GameMessageWire, AnEmptyStreamDefaultsOptionalsAndFailsPlainValues) {
    net::BitStream s;
    std::uint32_t u = 9;
    NiQuaternion q(0, 0, 0, 0);
    NiPoint3 p(1, 2, 3);
    EXPECT_TRUE(WireReadOptionalU32(s, u, 4));
    EXPECT_TRUE(WireReadOptionalQuaternion(s, q));
    EXPECT_TRUE(WireReadOptionalVector(s, p));
    EXPECT_EQ(u, 4u);
    EXPECT_TRUE(q == NiQuaternion(1, 0, 0, 0));
    EXPECT_TRUE(p == NiPoint3(0, 0, 0));
    bool b = true;
    EXPECT_FALSE(WireReadBool(s, b));
    EXPECT_FALSE(WireReadU32(s, u));
    // A presence bit of 1 without its value fails.
    net::BitStream present;
    present.Write1();
    EXPECT_FALSE(WireReadOptionalU32(present, u, 4));
}

TEST(GameMessageWire, TextCountsAreCheckedBeforeReading) {
    GlobalLogCapture::Clear();
    {
        // 5,242,881 units with enough bits behind them: refused with a line.
        net::BitStream s;
        s.Write(static_cast<std::uint32_t>(5242881));
        std::vector<std::uint8_t> body(5242881u * 2, 0x41);
        s.WriteBytes(body.data(), body.size());
        std::u16string text = u"keep";
        EXPECT_FALSE(WireReadWString(s, text));
        if (GlobalLogCapture::Available()) {
            const auto lines = GlobalLogCapture::AtLevel(3);
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().find(u"Invalid size for WString: 5242881"), std::u16string::npos);
        }
    }
    {
        net::BitStream s;
        s.Write(static_cast<std::uint32_t>(5242880));
        std::vector<std::uint8_t> body(5242880u * 2, 0x41);
        s.WriteBytes(body.data(), body.size());
        std::u16string text;
        ASSERT_TRUE(WireReadWString(s, text));
        EXPECT_EQ(text.size(), 5242880u);
        EXPECT_EQ(text[0], u'\x4141');
    }
    {
        // Counts whose byte or bit size overflows 32 bits are refused without
        // allocating.
        for (std::uint32_t count : {0x20000000u, 0xffffffffu}) {
            net::BitStream s;
            s.Write(count);
            s.Write(static_cast<std::uint64_t>(0));
            std::string narrow = "x";
            std::u16string wide = u"x";
            NameValue store;
            net::BitStream copy = s;
            net::BitStream copy2 = s;
            EXPECT_FALSE(WireReadString(s, narrow)) << count;
            EXPECT_FALSE(WireReadWString(copy, wide)) << count;
            EXPECT_FALSE(WireReadNameValue(copy2, store)) << count;
        }
    }
}

TEST(GameMessageWire, ANameValueWithoutItsTerminatorLeavesTheStore) {
    NameValue store;
    store.SetInt32(u"keep", 1);
    const std::u16string before = store.ToText();
    net::BitStream s;
    s.Write(static_cast<std::uint32_t>(3));
    for (char16_t c : std::u16string(u"a=1")) s.Write(static_cast<std::uint16_t>(c));
    EXPECT_FALSE(WireReadNameValue(s, store));
    EXPECT_EQ(store.ToText(), before);
}

TEST(GameMessageWire, ResponseSmashPlayerTravelsUnderTheOptionalRule) {
    MsgResponseSmashPlayer message;
    net::BitStream atDefault;
    message.Serialize(atDefault);
    EXPECT_EQ(atDefault.GetNumberOfBitsUsed(), 1u);
    message.response = SmashPlayerResponse::DEAD;
    net::BitStream dead;
    message.Serialize(dead);
    EXPECT_EQ(dead.GetNumberOfBitsUsed(), 33u);
    MsgResponseSmashPlayer back;
    ASSERT_TRUE(back.Unserialize(dead));
    EXPECT_EQ(back.response, SmashPlayerResponse::DEAD);
    // An empty body defaults the field.
    net::BitStream empty;
    back.response = SmashPlayerResponse::TIME;
    EXPECT_TRUE(back.Unserialize(empty));
    EXPECT_EQ(back.response, SmashPlayerResponse::OK);
    MsgChangeObjectWorldState world;
    world.newState = ObjectWorldState::WORLDSTATE_INVENTORY;
    net::BitStream s;
    world.Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 33u);
}

TEST(GameMessageWire, PendingMessagesReadNothingAndWriteNothing) {
    // Any networked row without a name still waiting for its fields will do;
    // the highest one is taken.
    GameMessageDescriptor* descriptor = nullptr;
    std::uint32_t pendingId = 0;
    for (std::uint32_t id = GameMessageRegistry::kSlotCount; id-- > 0 && descriptor == nullptr;) {
        GameMessageDescriptor* d = GameMessageRegistry::Get().FindByID(id);
        if (d != nullptr && d->IsPending() && d->GetName() == nullptr &&
            d->GetFlags().Has(GameMessageFlags::kSerialize | GameMessageFlags::kUnserialize)) {
            descriptor = d;
            pendingId = id;
        }
    }
    if (descriptor == nullptr) GTEST_SKIP() << "no pending row left";
    EXPECT_FALSE(GameMessageRegistry::Get().FindByID(1204)->IsPending());
    std::unique_ptr<MessageEventBase> event(descriptor->Create(0));
    GlobalLogCapture::Clear();
    net::BitStream s;
    event->GetGameMessage().Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 0u);
    if (GlobalLogCapture::Available()) {
        const auto lines = GlobalLogCapture::AtLevel(3);
        ASSERT_EQ(lines.size(), 1u);
        const std::string name = "MsgId" + std::to_string(pendingId);
        EXPECT_NE(lines[0].find(std::u16string(name.begin(), name.end())), std::u16string::npos);
    }
    net::BitStream body;
    body.Write(static_cast<std::uint64_t>(1));
    EXPECT_FALSE(event->GetGameMessage().Unserialize(body));
}

TEST(GameMessageWire, TheBaseSlotsDoNothing) {
    MsgGetIsOnRail message;  // not networked: keeps the base reader and writer
    net::BitStream s;
    s.Write1();
    EXPECT_TRUE(message.Unserialize(s));
    EXPECT_EQ(s.GetNumberOfUnreadBits(), 1u);
    message.Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 1u);
    EXPECT_STREQ(message.GetName(), "GetIsOnRail");
}

}  // namespace
