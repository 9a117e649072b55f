#include "client/core/ui/ui_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/ui/fake_ui_testutil.h"

namespace {

UIValue MakeValue(const std::function<void(UIValue&)>& set) {
    UIValue v(nullptr);
    set(v);
    return v;
}

UIValue EmptyArray() {
    UIValue v(nullptr);
    v.Kit() = ui::KitValue::MakeArray();
    return v;
}

struct UIValueTestCase {
    const char* what;
    UIValue value;
    ui::ValueType type;
    bool isObject;
    bool isEmpty;
    bool asBool;
    double asNumber;
    const char* asString;
};

TEST(UIValue, TypeTestsAndReadsFollowTheType) {
    UIValue oneElement = EmptyArray();
    oneElement.Kit().PushBack(ui::KitValue());
    const std::vector<UIValueTestCase> cases = {
        {"undefined", UIValue(nullptr), ui::ValueType::Undefined, false, true, false, 0.0, ""},
        {"null", MakeValue([](UIValue& v) { v.Kit() = ui::KitValue::MakeNull(); }), ui::ValueType::Null,
         false, false, false, 0.0, ""},
        {"true", MakeValue([](UIValue& v) { v.SetBool(true); }), ui::ValueType::Boolean, false, false, true,
         0.0, ""},
        {"number 0.5", MakeValue([](UIValue& v) { v.SetNumber(0.5); }), ui::ValueType::Number, false, false,
         true, 0.5, ""},
        {"number -1.0", MakeValue([](UIValue& v) { v.SetNumber(-1.0); }), ui::ValueType::Number, false, false,
         false, -1.0, ""},
        {"number 0.0", MakeValue([](UIValue& v) { v = 0.0; }), ui::ValueType::Number, false, false, false,
         0.0, ""},
        {"empty string", MakeValue([](UIValue& v) { v.SetString(""); }), ui::ValueType::String, false, false,
         false, 0.0, ""},
        {"digits", MakeValue([](UIValue& v) { v.SetString("12"); }), ui::ValueType::String, false, false,
         false, 0.0, "12"},
        {"wide string", MakeValue([](UIValue& v) { v.SetWString(u"wide"); }), ui::ValueType::WideString,
         false, false, false, 0.0, ""},
        {"null text", MakeValue([](UIValue& v) { v.SetString(nullptr); }), ui::ValueType::String, false,
         false, false, 0.0, ""},
        {"empty array", EmptyArray(), ui::ValueType::Array, true, true, false, 0.0, ""},
        {"array", oneElement, ui::ValueType::Array, true, false, false, 0.0, ""},
        {"object", MakeValue([](UIValue& v) { v.Kit() = ui::KitValue::MakeObject(); }), ui::ValueType::Object,
         true, false, false, 0.0, ""},
        {"display object", MakeValue([](UIValue& v) { v.Kit() = ui::KitValue::MakeDisplayObject(); }),
         ui::ValueType::DisplayObject, true, false, false, 0.0, ""},
    };
    for (const UIValueTestCase& c : cases) {
        EXPECT_EQ(c.value.GetType(), c.type) << c.what;
        EXPECT_EQ(c.value.IsObject(), c.isObject) << c.what;
        EXPECT_EQ(c.value.IsEmpty(), c.isEmpty) << c.what;
        EXPECT_EQ(c.value.GetBool(), c.asBool) << c.what;
        EXPECT_EQ(c.value.GetNumber(), c.asNumber) << c.what;
        EXPECT_STREQ(c.value.GetString(), c.asString) << c.what;
    }
    EXPECT_EQ(oneElement.GetArraySize(), 1u);
    EXPECT_EQ(std::u16string(MakeValue([](UIValue& v) { v.SetString("x"); }).GetWString()), u"");
    EXPECT_EQ(std::u16string(MakeValue([](UIValue& v) { v.SetWString(u"w"); }).GetWString()), u"w");
}

TEST(UIValue, GetTypeDropsTheManagedBit) {
    UIValue v = EmptyArray();
    EXPECT_TRUE(v.IsManaged());
    EXPECT_EQ(v.TypeWord(), 7u | ui::KitValue::kManagedBit);
    EXPECT_EQ(v.GetType(), ui::ValueType::Array);
    v.SetNumber(1.0);  // releases the payload
    EXPECT_FALSE(v.IsManaged());
    EXPECT_EQ(v.TypeWord(), 3u);
}

TEST(UIValue, EqualityComparesByTypeWordThenPayload) {
    auto number = [](double d) { return MakeValue([d](UIValue& v) { v.SetNumber(d); }); };
    auto text = [](const char* s) { return MakeValue([s](UIValue& v) { v.SetString(s); }); };
    EXPECT_TRUE(number(1.0) == number(1.0));
    EXPECT_FALSE(number(1.0) == text("1"));
    EXPECT_FALSE(number(1.0) == MakeValue([](UIValue& v) { v.SetBool(true); }));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(number(nan) == number(nan));
    EXPECT_TRUE(text("abc") == text("abc"));
    EXPECT_FALSE(text("abc") == text("abd"));
    EXPECT_TRUE(MakeValue([](UIValue& v) { v.SetWString(u"w"); }) ==
                MakeValue([](UIValue& v) { v.SetWString(u"w"); }));
    EXPECT_TRUE(UIValue(nullptr) == UIValue(nullptr));

    UIValue obj1(nullptr), obj2(nullptr), obj3(nullptr);
    obj1.SetMember("m", number(1.0));
    obj2 = obj1;  // shares the object
    obj3.SetMember("m", number(1.0));
    EXPECT_TRUE(obj1 == obj2);
    EXPECT_FALSE(obj1 == obj3);
}

TEST(UIValue, AssignmentSharesManagedPayloadsAndTakesTheMovie) {
    FakeUIInterface fake;
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&fake));
    {
        UIValue source;  // bound to the HUD
        source.SetMember("a", MakeValue([](UIValue& v) { v.SetNumber(2.0); }));
        UIValue target(nullptr);
        target.SetString("old");
        target = source;
        EXPECT_EQ(target.Movie(), fake.hud);
        EXPECT_EQ(target.RawObject(), source.RawObject());
        EXPECT_EQ(fake.hud->RefCount(), 3);

        const UIValue& alias = target;
        target = alias;  // self-assignment changes nothing
        EXPECT_EQ(target.RawObject(), source.RawObject());
        EXPECT_EQ(fake.hud->RefCount(), 3);

        UIValue member(nullptr);
        ASSERT_TRUE(target.GetMember("a", &member));
        EXPECT_EQ(member.GetNumber(), 2.0);
        EXPECT_EQ(member.Movie(), fake.hud);
        EXPECT_FALSE(target.GetMember("missing", &member));

        UIValue unbound(nullptr);
        target = unbound;
        EXPECT_EQ(target.Movie(), nullptr);
        EXPECT_EQ(target.GetType(), ui::ValueType::Undefined);
    }
    EXPECT_EQ(fake.hud->RefCount(), 1);
    ZatInterfaceManager::Get()->RemoveInterface(14);
}

TEST(UIValue, RawAccessSkipsTheTypeTests) {
    UIValue v(nullptr);
    v.SetNumber(4.0);
    v.SetTypeWord(ui::ValueType::Boolean);
    EXPECT_EQ(v.GetType(), ui::ValueType::Boolean);
    EXPECT_EQ(v.RawNumber(), 4.0);
    EXPECT_EQ(v.GetNumber(), 0.0);

    v.SetString("text");
    v.SetTypeWord(ui::ValueType::Null);
    EXPECT_STREQ(v.RawString(), "text");
    EXPECT_STREQ(v.GetString(), "");

    v.SetTypeWord(ui::ValueType::Undefined);  // clears the value
    EXPECT_STREQ(v.RawString(), "");

    UIValue shared = EmptyArray();
    UIValue other = shared;
    other.ReleaseManaged();
    EXPECT_EQ(other.RawObject(), nullptr);
    EXPECT_EQ(other.GetArraySize(), 0u);
    EXPECT_NE(shared.RawObject(), nullptr);
    shared.SetTypeWord(ui::ValueType::Object);
    EXPECT_FALSE(shared.IsManaged());
}

TEST(UIValue, MembersMakeAnUndefinedValueAnObject) {
    UIValue v(nullptr);
    ASSERT_TRUE(v.SetMember("x", MakeValue([](UIValue& m) { m.SetBool(true); })));
    EXPECT_EQ(v.GetType(), ui::ValueType::Object);
    UIValue text(nullptr);
    text.SetString("s");
    EXPECT_FALSE(text.SetMember("x", v));
    EXPECT_EQ(text.GetType(), ui::ValueType::String);
}

}  // namespace
