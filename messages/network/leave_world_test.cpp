// Leaving a loaded world before the character list shows, and the login
// response's region: what reaches the other interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/locale/localizer.h"
#include "client/core/main_state_machine.h"
#include "client/core/requests/requests_14.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "messages/message_event.h"
#include "messages/network/game_message_net_hooks.h"
#include "messages/messages_0000.h"
#include "net/client/fake_servers_testutil.h"
#include "net/client/zat_network_client.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

// Puts a state stack with the given state on top in the holder for the
// test's life, and the earlier one back afterwards.
class ScopedGameState {
public:
    explicit ScopedGameState(std::int32_t state) : saved_(ZatMainStateMachine::GetHolder()) {
        stack_.PushState(state);
        ZatMainStateMachine::GetHolder() = &stack_;
    }
    ~ScopedGameState() { ZatMainStateMachine::GetHolder() = saved_; }

private:
    GameStateStack* saved_;
    GameStateStack stack_;
};

struct LeaveWorldRig {
    LeaveWorldRig() : client(net::HandDrivenLoopbackOptions()) {}
    ~LeaveWorldRig() {
        while (InterfaceMessage* message = ui.PopMessage()) delete message;
    }
    std::size_t UIIndex(std::uint32_t id) const {
        return static_cast<std::size_t>(std::find(uiIds.begin(), uiIds.end(), id) - uiIds.begin());
    }

    std::uint64_t localCharacter = 0;
    std::vector<std::uint32_t> uiIds;
    std::vector<std::uint64_t> resetTargets;
    ScopedAnsweringInterface ui{ZAT_MAIN_INTERFACE_UI, [this](InterfaceMessage* message) {
                                    uiIds.push_back(message->m_id);
                                    return true;
                                }};
    ScopedAnsweringInterface objects{
        ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
            if (message->m_id == GetLocalCharacterIDRequest::kId) {
                static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = localCharacter;
                return true;
            }
            if (message->m_id == MessageEventBase::kId) {
                auto* event = static_cast<MessageEventBase*>(message);
                if (event->GetGameMessage().messageID == MsgResetPlayerControlScheme::kId)
                    resetTargets.push_back(event->m_target);
                return true;
            }
            return false;
        }};
    ZatNetworkClient client;
};

// The messages these notices become are installed as at start-up.
struct LeaveWorld : ::testing::Test {
    void SetUp() override { InstallGameMessageNetworkHooks(); }
    void TearDown() override { RemoveGameMessageNetworkHooks(); }
};

TEST_F(LeaveWorld, InAWorldTheScenesResetFirstAndTheCharacterGetsItsDefaultControls) {
    ScopedGameState gameplay(kGameStateGameplay);
    LeaveWorldRig rig;
    rig.localCharacter = 0x20000000042ull;
    rig.client.LeaveWorld();
    EXPECT_EQ(rig.resetTargets, std::vector<std::uint64_t>{0x20000000042ull});
    ASSERT_FALSE(rig.uiIds.empty());
    EXPECT_EQ(rig.uiIds.front(), UISceneResetRequest::kId);
    EXPECT_LT(rig.UIIndex(UISceneResetRequest::kId), rig.UIIndex(UINoticeRequest::kIds[3]));
    EXPECT_EQ(rig.client.LocalCharacterId(), 0u);
}

TEST_F(LeaveWorld, AtTheFrontEndNothingIsResetAndWithoutACharacterNoMessageIsSent) {
    for (std::int32_t state : {kGameStateFrontEnd, 1}) {
        ScopedGameState front(state);
        LeaveWorldRig rig;
        rig.client.LeaveWorld();
        EXPECT_TRUE(rig.resetTargets.empty());
        EXPECT_EQ(rig.UIIndex(UISceneResetRequest::kId), rig.uiIds.size()) << state;
        EXPECT_EQ(rig.UIIndex(UINoticeRequest::kIds[3]), rig.uiIds.size()) << state;
    }
}

TEST(LoginRegion, TheLoginResponsesLocaleValueBecomesTheRegion) {
    Localizer* localizer = Localizer::Get();
    const std::int32_t saved = localizer->Region();
    for (std::uint8_t result : {1, 6}) {
        LeaveWorldRig rig;
        rig.client.SetAuthLink(ServerLink{3, 0x0100007F, 1001});
        auto response = FakeLoginResponse(result, u"key", "", 0);
        response[484] = 3;  // u32 locale value
        localizer->SetRegion(0);
        EXPECT_TRUE(
            rig.client.DispatchPacket(response.data(), static_cast<std::uint32_t>(response.size()), 3));
        EXPECT_EQ(localizer->Region(), 3) << int(result);
        EXPECT_STREQ(Localizer::GetRegionCountryCode(localizer->Region()), "GB");
    }
    localizer->SetRegion(saved);
}

}  // namespace
}  // namespace zatnet
