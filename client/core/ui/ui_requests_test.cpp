#include "client/core/ui/ui_requests.h"

#include <gtest/gtest.h>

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

}  // namespace
