#include "platform/ui/kit_value.h"

#include <gtest/gtest.h>

namespace {

TEST(KitValue, ObjectsShareTheirPayloadAndHoldNamedMembers) {
    ui::KitValue obj = ui::KitValue::MakeObject();
    ui::KitValue number;
    number.SetNumber(2.5);
    ASSERT_TRUE(obj.SetMember("chatChannel", number));
    ui::KitValue copy = obj;  // shares the payload
    ui::KitValue text;
    text.SetWString(u"hello");
    ASSERT_TRUE(copy.SetMember("chatVal", text));

    ui::KitValue read;
    ASSERT_TRUE(obj.GetMember("chatVal", &read));
    EXPECT_EQ(read.GetType(), ui::ValueType::WideString);
    EXPECT_EQ(read.GetWString(), u"hello");
    ASSERT_TRUE(obj.GetMember("chatChannel", &read));
    EXPECT_EQ(read.GetNumber(), 2.5);
    EXPECT_FALSE(obj.GetMember("missing", &read));
    EXPECT_EQ(obj.Payload(), copy.Payload());
}

TEST(KitValue, PlainValuesHaveNoMembersOrElements) {
    ui::KitValue v;
    v.SetBool(true);
    EXPECT_FALSE(v.SetMember("x", ui::KitValue()));
    EXPECT_FALSE(v.PushBack(ui::KitValue()));
    EXPECT_EQ(v.GetArraySize(), 0u);
    EXPECT_FALSE(v.IsManaged());
}

TEST(KitValue, ArraysGrowWithUndefinedValues) {
    ui::KitValue a = ui::KitValue::MakeArray();
    ui::KitValue n;
    n.SetNumber(1);
    ASSERT_TRUE(a.SetElement(3, n));
    EXPECT_EQ(a.GetArraySize(), 4u);
    ui::KitValue e;
    ASSERT_TRUE(a.GetElement(0, &e));
    EXPECT_EQ(e.GetType(), ui::ValueType::Undefined);
    EXPECT_FALSE(a.GetElement(4, &e));
}

TEST(Movie, ReleasingTheLastReferenceDeletesIt) {
    auto* movie = new ui::Movie("HUD");
    movie->AddRef();
    EXPECT_EQ(movie->RefCount(), 2);
    movie->Release();
    EXPECT_EQ(movie->RefCount(), 1);
    movie->Release();  // deleted; the address sanitizer build checks there is no leak
}

}  // namespace

namespace {

TEST(KitValue, TheTypeWordCarriesTheManagedBit) {
    ui::KitValue v;
    v.SetNumber(3.0);
    EXPECT_EQ(v.TypeWord(), 3u);
    ui::KitValue obj = ui::KitValue::MakeArray();
    EXPECT_EQ(obj.TypeWord(), 7u | ui::KitValue::kManagedBit);
    obj.ReleaseManaged();
    EXPECT_EQ(obj.TypeWord(), 7u);
    EXPECT_EQ(obj.GetArraySize(), 0u);
    EXPECT_FALSE(obj.PushBack(v));  // no payload any more
}

TEST(KitValue, SettingTheTypeReleasesAManagedPayloadAndKeepsOthers) {
    ui::KitValue obj = ui::KitValue::MakeObject();
    ui::KitValue copy = obj;
    copy.SetType(ui::ValueType::Number);
    EXPECT_FALSE(copy.IsManaged());
    EXPECT_EQ(copy.GetType(), ui::ValueType::Number);
    EXPECT_TRUE(obj.IsManaged());  // the other holder keeps it

    ui::KitValue n;
    n.SetNumber(2.0);
    n.SetType(ui::ValueType::Boolean);
    EXPECT_EQ(n.GetNumber(), 2.0);
}

}  // namespace
