// How message fields are written to UI values.
#include "messages/game_message_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "client/core/ui/ui_value_setters.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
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

TEST(GameMessageUi, ColoursAndTwoFloatPointsBecomeObjects) {
    UIValue target(nullptr);
    UiWriteColorA(target, "tint", NiColorA(0.25f, 0.5f, 0.75f, 1.0f));
    UiWritePoint2(target, "at", NiPoint2(3, 4));
    UIValue tint(nullptr), at(nullptr);
    ASSERT_TRUE(target.GetMember("tint", &tint));
    EXPECT_EQ(NumberOf(tint, "r"), 0.25);
    EXPECT_EQ(NumberOf(tint, "g"), 0.5);
    EXPECT_EQ(NumberOf(tint, "b"), 0.75);
    EXPECT_EQ(NumberOf(tint, "a"), 1.0);
    ASSERT_TRUE(target.GetMember("at", &at));
    EXPECT_EQ(NumberOf(at, "x"), 3.0);
    EXPECT_EQ(NumberOf(at, "y"), 4.0);
    NiColorA back(0, 0, 0, 0);
    UiReadColorA(target, "tint", back);
    EXPECT_EQ(back, NiColorA(0.25f, 0.5f, 0.75f, 1.0f));
    NiPoint2 atBack(0, 0);
    UiReadPoint2(target, "at", atBack);
    EXPECT_EQ(atBack, NiPoint2(3, 4));
}

// A UI object with one member holding a number.
UIValue NumberObject(const char* name, double number) {
    UIValue object(nullptr), member(nullptr);
    SetUIValueNumber(member, number);
    object.SetMember(name, member);
    return object;
}

TEST(GameMessageUi, NumbersAreCutToTheFieldsWidth) {
    struct Case {
        double number;
        std::int32_t i32;
        std::uint8_t u8;
        std::uint32_t u32;
    };
    const Case cases[] = {
        {3.9, 3, 3, 3},          {-3.9, -3, 253, 4294967293u},
        {300.0, 300, 44, 300},   {4294967295.0, -1, 255, 4294967295u},
        {std::nan(""), 0, 0, 0}, {1e300, -1, 255, 4294967295u},  // saturated to 64 bits, then the low bits
        {-1e300, 0, 0, 0},       {HUGE_VAL, -1, 255, 4294967295u},
    };
    for (const Case& c : cases) {
        const UIValue source = NumberObject("n", c.number);
        std::int32_t i32 = 99;
        std::uint8_t u8 = 99;
        std::uint32_t u32 = 99;
        UiReadI32(source, "n", i32);
        UiReadU8(source, "n", u8);
        UiReadU32(source, "n", u32);
        EXPECT_EQ(i32, c.i32) << c.number;
        EXPECT_EQ(u8, c.u8) << c.number;
        EXPECT_EQ(u32, c.u32) << c.number;
    }
    float f = 0.0f;
    UiReadF32(NumberObject("n", 1e300), "n", f);
    EXPECT_TRUE(std::isinf(f));
    bool b = false;
    UiReadBool(NumberObject("n", 0.5), "n", b);
    EXPECT_TRUE(b);
    UiReadBool(NumberObject("n", 0.0), "n", b);
    EXPECT_FALSE(b);
}

TEST(GameMessageUi, FromGFxReadsWhatToGFxWrote) {
    MsgCursorOn out;
    out.distance = 7.5f;
    out.bIsClickable = true;
    out.KOTItemBeingDragged = 1234;
    out.InvTypeItemBeingDragged = -4;
    out.subkeyItemBeingDragged = 18446744073709551615ull;
    UIValue value(nullptr);
    out.toGFx(value);
    MsgCursorOn in;
    in.fromGFx(value);
    EXPECT_EQ(in.distance, 7.5f);
    EXPECT_TRUE(in.bIsClickable);
    EXPECT_EQ(in.KOTItemBeingDragged, 1234);
    EXPECT_EQ(in.InvTypeItemBeingDragged, -4);
    EXPECT_EQ(in.subkeyItemBeingDragged, 18446744073709551615ull);

    MsgGetSelectedPotentialInteraction ids;
    ids.interaction = 0x8000000000000001ull;
    ids.interactionPos = NiPoint3(1, 2, 3);
    UIValue idValue(nullptr);
    ids.toGFx(idValue);
    MsgGetSelectedPotentialInteraction idsBack;
    idsBack.fromGFx(idValue);
    EXPECT_EQ(idsBack.interaction, 0x8000000000000001ull);
    EXPECT_EQ(idsBack.interactionPos, NiPoint3(1, 2, 3));

    MsgSetPickingTarget picking;
    picking.mouseInteraction = MouseInteraction::MOUSE_INTERACT_OTHER;
    UIValue pickValue(nullptr);
    picking.toGFx(pickValue);
    MsgSetPickingTarget pickBack;
    pickBack.fromGFx(pickValue);
    EXPECT_EQ(pickBack.mouseInteraction, MouseInteraction::MOUSE_INTERACT_OTHER);
}

TEST(GameMessageUi, FromGFxLeavesFieldsWithoutAValueAlone) {
    MsgGetPosition message;
    message.pos = NiPoint3(4, 5, 6);
    // Not an object: nothing is read.
    UIValue number(nullptr);
    SetUIValueNumber(number, 3);
    message.fromGFx(number);
    EXPECT_EQ(message.pos, NiPoint3(4, 5, 6));
    // Sub-members one by one: only "x" is there.
    UIValue source(nullptr), pos(nullptr), x(nullptr);
    SetUIValueNumber(x, 1);
    pos.SetMember("x", x);
    source.SetMember("pos", pos);
    message.fromGFx(source);
    EXPECT_EQ(message.pos, NiPoint3(1, 5, 6));
    // Undefined members and empty arrays change nothing.
    MsgGetName name;
    name.name = u"keep";
    UIValue names(nullptr), undefined(nullptr), emptyArray(nullptr);
    emptyArray.Kit() = ui::KitValue::MakeArray();
    names.SetMember("name", undefined);
    name.fromGFx(names);
    EXPECT_EQ(name.name, u"keep");
    names.SetMember("name", emptyArray);
    name.fromGFx(names);
    EXPECT_EQ(name.name, u"keep");
    UIValue text(nullptr);
    SetUIValueString(text, "K\xc3\xa4se");
    names.SetMember("name", text);
    name.fromGFx(names);
    EXPECT_EQ(name.name, u"K\u00e4se");
}

TEST(GameMessageUi, EquippedItemsBecomeMembersOfEquippedList) {
    MsgGetEquippedItems message;
    UIValue empty(nullptr);
    message.toGFx(empty);
    UIValue list(nullptr);
    EXPECT_TRUE(empty.GetMember("equippedList", &list));
    EXPECT_EQ(list.GetType(), ui::ValueType::Undefined);
    message.equippedList[u"Extra_1"] = 0x8000000000000000ull;
    message.equippedList[u"hair"] = 42;
    UIValue target(nullptr);
    message.toGFx(target);
    ASSERT_TRUE(target.GetMember("equippedList", &list));
    EXPECT_EQ(TextOf(list, "Extra_1"), "9223372036854775808");
    EXPECT_EQ(TextOf(list, "hair"), "42");
    // Its fromGFx reads nothing.
    message.fromGFx(target);
    EXPECT_EQ(message.equippedList.size(), 2u);
}

}  // namespace
