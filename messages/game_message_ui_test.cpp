// How message fields are written to UI values.
#include "messages/game_message_ui.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "messages/game_messages.h"

namespace {

double NumberOf(const UIValue& object, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(object.GetMember(name, &member)) << name;
    return member.GetNumber();
}

std::string TextOf(const UIValue& object, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(object.GetMember(name, &member)) << name;
    return member.GetString();
}

TEST(GameMessageUi, PointsAndRotationsBecomeObjects) {
    UIValue target(nullptr);
    UiWriteVector(target, "pos", NiPoint3(1, 2, 3));
    UiWriteQuaternion(target, "rot", NiQuaternion(1, 0, 0, 0));
    UIValue pos(nullptr), rot(nullptr);
    ASSERT_TRUE(target.GetMember("pos", &pos));
    EXPECT_EQ(NumberOf(pos, "y"), 2.0);
    EXPECT_EQ(NumberOf(pos, "x"), 1.0);
    EXPECT_EQ(NumberOf(pos, "z"), 3.0);
    ASSERT_TRUE(target.GetMember("rot", &rot));
    EXPECT_EQ(NumberOf(rot, "m_fW"), 1.0);
    EXPECT_EQ(NumberOf(rot, "m_fX"), 0.0);
    EXPECT_EQ(NumberOf(rot, "m_fY"), 0.0);
    EXPECT_EQ(NumberOf(rot, "m_fZ"), 0.0);
}

TEST(GameMessageUi, NumbersAndIdsKeepTheirSigns) {
    UIValue target(nullptr);
    UiWriteObjectId(target, "zero", 0);
    UiWriteObjectId(target, "top", 0x8000000000000001ull);
    UiWriteU32(target, "big", 4294967295u);
    UiWriteI32(target, "negative", -5);
    UiWriteU8(target, "byte", 200);
    EXPECT_EQ(TextOf(target, "zero"), "0");
    EXPECT_EQ(TextOf(target, "top"), "-9223372036854775807");
    EXPECT_EQ(NumberOf(target, "big"), 4294967295.0);
    EXPECT_EQ(NumberOf(target, "negative"), -5.0);
    EXPECT_EQ(NumberOf(target, "byte"), 200.0);
}

TEST(GameMessageUi, EnumValuesWriteTheirNamesAndUnnamedValuesNothing) {
    MsgResponseSmashPlayer message;
    message.response = SmashPlayerResponse::MONEY;
    UIValue target(nullptr);
    message.toGFx(target);
    UIValue member(nullptr);
    ASSERT_TRUE(target.GetMember("response", &member));
    EXPECT_EQ(std::u16string(member.GetWString()), u"MONEY");
    message.response = static_cast<SmashPlayerResponse>(77);
    UIValue other(nullptr);
    message.toGFx(other);
    EXPECT_FALSE(other.GetMember("response", &member));
}

TEST(GameMessageUi, GeneratedToGFxWritesEveryField) {
    MsgGetIsOnRail message;
    message.bIsOnRail = true;
    UIValue target(nullptr);
    message.toGFx(target);
    UIValue member(nullptr);
    ASSERT_TRUE(target.GetMember("bIsOnRail", &member));
    EXPECT_TRUE(member.GetBool());
}

}  // namespace
