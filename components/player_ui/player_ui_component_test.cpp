// The local player's UI component: type, size, its arrange request and its
// destruction through the engine heap; the copy of an arrange request.
#include <gtest/gtest.h>

#include <type_traits>

#include "components/player_ui/arrange_request.h"
#include "components/player_ui/player_ui_component.h"
#include "engine/main/ref_object.h"
#include "engine/system/static_data_manager.h"

namespace player_ui_component_test {

class PlayerUIComponentTest : public ::testing::Test {
protected:
    void SetUp() override { NiStaticDataManager::Init(); }
    void TearDown() override {
        NiStaticDataManager::Shutdown();
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), 0u);
    }
};

// Fills every field of the body with a value other than its default.
void FillArrangeRequestBody(MsgId1061& msg) {
    msg.param5 = 0x1122334455667788ull;
    msg.param4 = 2;
    msg.param6 = 7009;
    msg.param7 = 4;
    msg.param8 = 0x8000000000000001ull;
    msg.param10 = NiPoint3(1.0f, 2.0f, 3.0f);
    msg.param9 = 3315;
    msg.param11 = 32;
    msg.param2 = 42;
    msg.param3 = NiPoint3(-4.0f, 5.5f, 6.25f);
    msg.param1 = false;
}

TEST_F(PlayerUIComponentTest, IsType115MadeInCodeWithItsOwnSize) {
    ZatComponent* component = new PlayerUIComponent(nullptr);
    EXPECT_EQ(component->GetComponentType(), 115u);
    EXPECT_EQ(component->GetComponentSize(), sizeof(PlayerUIComponent));
    EXPECT_GT(component->GetComponentSize(), sizeof(PlayerUIComponentBase));
    EXPECT_EQ(component->GetComponentId(), -1);
    delete component;
}

TEST_F(PlayerUIComponentTest, StartsIdleWithADefaultRequestAndNoTarget) {
    PlayerUIComponent* component = new PlayerUIComponent(nullptr);
    EXPECT_EQ(component->GetState(), 0u);
    EXPECT_TRUE(component->GetCandidates().empty());
    EXPECT_EQ(component->GetArrangeTarget(), 0u);
    EXPECT_EQ(component->GetListenerKind(), 0u);
    const ArrangeRequest& request = component->GetRequest();
    EXPECT_EQ(request.messageID, 1061u);
    EXPECT_EQ(request.flags, 0x704u);
    EXPECT_EQ(request.param6, -1);
    EXPECT_EQ(request.param9, -1);
    EXPECT_EQ(request.param5, 0u);
    EXPECT_TRUE(request.param1);
    delete component;
}

// The request is the derived class's own member, so it is destroyed before
// the base part (and its candidate map); deleting through the component base
// runs both and frees the whole object.
TEST_F(PlayerUIComponentTest, DeletingThroughTheBaseReleasesRequestAndMap) {
    static_assert(std::has_virtual_destructor_v<ZatComponent>);
    PlayerUIComponent* component = new PlayerUIComponent(nullptr);
    component->GetCandidates()[5].reason = u"a reason long enough to need the heap";
    component->GetCandidates()[9].flags = ArrangeCandidate::kAnswered;
    ZatComponent* base = component;
    delete base;
}

TEST(ArrangeRequestCopy, CopiesTheBodyAndKeepsTheHeader) {
    MsgId1061 from;
    FillArrangeRequestBody(from);
    from.rerouteID = 11;
    from.ignoreID = 12;

    MsgId1061 to;
    to.rerouteID = 21;
    to.ignoreID = 22;
    CopyMsgId1061(to, from);

    EXPECT_EQ(to.messageID, 1061u);
    EXPECT_EQ(to.flags, 0x704u);
    EXPECT_EQ(to.rerouteID, 21u);
    EXPECT_EQ(to.ignoreID, 22u);
    EXPECT_EQ(to.param5, from.param5);
    EXPECT_EQ(to.param4, 2);
    EXPECT_EQ(to.param6, 7009);
    EXPECT_EQ(to.param7, 4);
    EXPECT_EQ(to.param8, from.param8);
    EXPECT_EQ(to.param10.x, 1.0f);
    EXPECT_EQ(to.param10.y, 2.0f);
    EXPECT_EQ(to.param10.z, 3.0f);
    EXPECT_EQ(to.param9, 3315);
    EXPECT_EQ(to.param11, 32);
    EXPECT_EQ(to.param2, 42u);
    EXPECT_EQ(to.param3.x, -4.0f);
    EXPECT_EQ(to.param3.y, 5.5f);
    EXPECT_EQ(to.param3.z, 6.25f);
    EXPECT_FALSE(to.param1);
}

TEST(ArrangeRequestCopy, CopyOntoItselfChangesNothing) {
    MsgId1061 msg;
    FillArrangeRequestBody(msg);
    msg.rerouteID = 3;
    CopyMsgId1061(msg, msg);
    EXPECT_EQ(msg.rerouteID, 3u);
    EXPECT_EQ(msg.param6, 7009);
    EXPECT_FALSE(msg.param1);
}

}  // namespace player_ui_component_test
