#include "client/core/main_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/ui/fake_ui_testutil.h"
#include "client/core/ui/ui_value.h"

namespace {

using Sent = std::vector<std::pair<std::string, std::string>>;  // function, state

class StateMachine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&ui)); }
    void TearDown() override { ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_UI); }

    // The pop and push calls since the last look.
    Sent TakeCalls() {
        Sent out;
        for (const auto& call : ui.calls) {
            ui::KitValue state;
            call.argument.GetMember("state", &state);
            out.emplace_back(call.function, state.GetString());
        }
        ui.calls.clear();
        ui.requests.clear();
        return out;
    }

    FakeUIInterface ui;
};

TEST_F(StateMachine, NamesFollowTheTable) {
    const std::pair<std::int32_t, const char*> names[] = {
        {-1, "loading"},         {0, "gameplay"}, {1, "unknown"},          {2, "building"},
        {3, "brindlemoss"},      {4, "unknown"},  {5, "front_end"},        {6, "rebuild"},
        {7, "shooting_gallery"}, {8, "mission"},  {9, "property_editing"}, {10, "modular_building"},
        {11, "unknown"},         {-2, "unknown"}};
    for (const auto& [code, name] : names) EXPECT_STREQ(GameStateName(code), name) << code;
}

TEST_F(StateMachine, PushAndPopSendThePopOfTheOldNameThenThePushOfTheNew) {
    ZatMainStateMachine machine;
    machine.PushState(5);
    EXPECT_EQ(TakeCalls(), (Sent{{"pushGameState", "front_end"}}));
    machine.PushState(0);
    EXPECT_EQ(TakeCalls(), (Sent{{"popGameState", "front_end"}, {"pushGameState", "gameplay"}}));
    machine.PopState();
    EXPECT_EQ(TakeCalls(), (Sent{{"popGameState", "gameplay"}, {"pushGameState", "front_end"}}));
    EXPECT_EQ(machine.CurrentName(), "front_end");
}

TEST_F(StateMachine, UnnamedStatesSendOnlyTheNamedHalf) {
    ZatMainStateMachine machine;
    machine.PushState(0);
    TakeCalls();
    machine.PushState(1);
    EXPECT_EQ(TakeCalls(), (Sent{{"popGameState", "gameplay"}}));
    EXPECT_EQ(machine.CurrentName(), "unknown");
    machine.PopState();
    EXPECT_EQ(TakeCalls(), (Sent{{"pushGameState", "gameplay"}}));
}

TEST_F(StateMachine, PoppingTheLastStateGoesToLoadingWithTheLoadingScreen) {
    ZatMainStateMachine machine;
    machine.PushState(0);
    TakeCalls();
    ui.loadingScreen = 0x10007;  // only the low 16 bits count
    ui.answer14081 = true;
    machine.PopState();
    EXPECT_EQ(ui.requests, (std::vector<std::uint32_t>{14129, 14079, 14081, 14106, 14122, 14122}));
    ASSERT_EQ(ui.calls.size(), 2u);
    ui::KitValue context;
    ui::KitValue which;
    ASSERT_TRUE(ui.calls[1].argument.GetMember("context", &context));
    ASSERT_TRUE(context.GetMember("whichscreen", &which));
    EXPECT_EQ(which.GetNumber(), 7.0);
    EXPECT_EQ(TakeCalls(), (Sent{{"popGameState", "gameplay"}, {"pushGameState", "loading"}}));
}

TEST_F(StateMachine, RemoveAllAndRemoveOne) {
    ZatMainStateMachine all;
    all.PushState(9);
    all.PushState(0);
    all.PushState(9);  // 9, 0, 9 from the top
    all.RemoveAllStates(9);
    EXPECT_EQ(all.GetCurrentState(), 0);
    all.PopState();
    EXPECT_EQ(all.GetCurrentState(), -1);

    ZatMainStateMachine one;
    one.PushState(9);
    one.PushState(0);
    one.PushState(9);
    one.RemoveState(9);
    EXPECT_EQ(one.GetCurrentState(), 0);
    one.PopState();
    EXPECT_EQ(one.GetCurrentState(), 9);
}

TEST_F(StateMachine, PushingTheStateOnTopSendsNothingExceptTheLoadingRequests) {
    ZatMainStateMachine machine;
    machine.PushState(8);
    TakeCalls();
    machine.PushState(8);
    EXPECT_EQ(ui.requests, (std::vector<std::uint32_t>{14129}));  // the request's movie look-up only
    EXPECT_TRUE(TakeCalls().empty());

    machine.RemoveAllStates(8);  // now loading
    TakeCalls();
    ui.answer14081 = false;
    machine.PopState();  // empty already: still loading
    EXPECT_EQ(ui.requests, (std::vector<std::uint32_t>{14129, 14079, 14081}));
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(StateMachine, TheUIAsksForTheStateThroughItsRegisteredCallback) {
    ZatMainStateMachine machine;
    machine.RegisterUICallbacks();
    ASSERT_EQ(ui.methods.count("GetGameState"), 1u);
    UIValue args(ui.hud);
    UIValue result(ui.hud);
    ASSERT_TRUE(ui.CallMethod("GetGameState", args, result));
    UIValue state(nullptr);
    ASSERT_TRUE(result.GetMember("state", &state));
    EXPECT_EQ(std::string(state.GetString()), "unknown");

    machine.PushState(0);
    machine.PopState();  // loading
    ui.loadingScreen = 3;
    UIValue loadingResult(ui.hud);
    ASSERT_TRUE(ui.CallMethod("GetGameState", args, loadingResult));
    ASSERT_TRUE(loadingResult.GetMember("state", &state));
    EXPECT_EQ(std::string(state.GetString()), "loading");
    UIValue context(nullptr);
    UIValue which(nullptr);
    ASSERT_TRUE(loadingResult.GetMember("context", &context));
    ASSERT_TRUE(context.GetMember("whichscreen", &which));
    EXPECT_EQ(which.GetNumber(), 3.0);
}

TEST_F(StateMachine, TheHolderStartsAsASilentStack) {
    GameStateStack* held = ZatMainStateMachine::GetHolder();
    ASSERT_NE(held, nullptr);
    held->PushState(5);
    held->PopState();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_TRUE(ui.requests.empty());
}

}  // namespace
