#include "client/core/ui/ui_requests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/core/interface/interface_manager.h"
#include "client/core/ui/fake_ui_testutil.h"

namespace {

TEST(UIValue, WithoutAUIInterfaceValuesAreUnboundAndRequestsHaveNoMovie) {
    UIValue v;
    EXPECT_EQ(v.Movie(), nullptr);
    EXPECT_TRUE(v.IsEmpty());
    UISendMessageRequest send("SendChat");
    EXPECT_EQ(send.m_movie, nullptr);
    EXPECT_FALSE(ZatInterfaceManager::Get()->Dispatch(14, &send));
}

TEST(UIValue, BindsToTheHudAndHoldsAReferenceWhileBound) {
    FakeUIInterface fake;
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&fake));
    {
        UIValue v;
        EXPECT_EQ(v.Movie(), fake.hud);
        EXPECT_EQ(fake.hud->RefCount(), 2);
        UISendMessageRequest send("SendChat");
        EXPECT_EQ(send.m_movie, fake.hud);
        EXPECT_EQ(send.m_argument.Movie(), fake.hud);
        EXPECT_EQ(fake.hud->RefCount(), 4);

        UIValue channel(fake.hud), text(fake.hud);
        channel = 0.0;
        text.SetWString(u"hello");
        ASSERT_TRUE(send.m_argument.SetMember("chatChannel", channel));
        ASSERT_TRUE(send.m_argument.SetMember("chatVal", text));
        EXPECT_TRUE(ZatInterfaceManager::Get()->Dispatch(14, &send));
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].function, "SendChat");
        EXPECT_EQ(fake.calls[0].movie, "HUD");
        ui::KitValue member;
        ASSERT_TRUE(fake.calls[0].argument.GetMember("chatVal", &member));
        EXPECT_EQ(member.GetWString(), u"hello");
    }
    EXPECT_EQ(fake.hud->RefCount(), 1);
    ZatInterfaceManager::Get()->RemoveInterface(14);
}

TEST(UIValue, EqualityFollowsTheType) {
    UIValue a(nullptr), b(nullptr);
    EXPECT_TRUE(a == b);
    a = 1.0;
    b.SetBool(true);
    EXPECT_FALSE(a == b);
    b = 1.0;
    EXPECT_TRUE(a == b);
    a = std::numeric_limits<double>::quiet_NaN();
    b = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(a == b);
    a.SetString("x");
    b.SetString("x");
    EXPECT_TRUE(a == b);
    UIValue obj1(nullptr), obj2(nullptr);
    obj1.SetMember("m", a);
    obj2 = obj1;  // shares the object
    EXPECT_TRUE(obj1 == obj2);
    UIValue obj3(nullptr);
    obj3.SetMember("m", a);
    EXPECT_FALSE(obj1 == obj3);
}

TEST(UIValue, ReadsNumbersAsBooleansAndBack) {
    UIValue v(nullptr);
    v = 0.5;
    EXPECT_TRUE(v.GetBool());
    v = 0.0;
    EXPECT_FALSE(v.GetBool());
    v.SetBool(true);
    EXPECT_EQ(v.GetNumber(), 1.0);
    EXPECT_FALSE(v.IsObject());
    EXPECT_FALSE(v.IsEmpty());
}

}  // namespace
