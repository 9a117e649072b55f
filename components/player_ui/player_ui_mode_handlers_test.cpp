// The player-UI mode handlers: one at a time, registered for 1064-1066 while
// attached, and answering no other message.
#include <gtest/gtest.h>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "components/player_ui/player_ui_component.h"
#include "messages/game_messages.h"
#include "objects/zat_gameobj.h"

namespace {

TEST(PlayerUIModeHandlers, ModeValueChoosesTheHandlerAndItsRegistrations) {
    ScopedAnsweringInterface gameObjects(ZAT_MAIN_INTERFACE_GAMEOBJ, [](InterfaceMessage*) { return false; });
    ZatGameObj object(7, NameValue(), kNoTemplate, 0);
    auto* ui = new PlayerUIComponent(nullptr);
    object.AddComponent(ui);
    object.AttachComponent(ui);

    ui->SetUIMode(32);
    EXPECT_EQ(ui->GetModeHandlerId(), 13);
    ComponentSubHandler* handler = nullptr;
    ASSERT_TRUE(ui->FindSubHandler(13, handler));
    EXPECT_EQ(static_cast<PlayerUIModeHandler*>(handler)->GetMode(), 4u);
    for (std::uint32_t id : {1064u, 1065u, 1066u}) EXPECT_EQ(object.GetRegistrations(id).size(), 1u);
    MsgTimerDone other;
    EXPECT_FALSE(handler->HandleMessage(other));

    ui->SetUIMode(16);
    EXPECT_EQ(ui->GetModeHandlerId(), 14);
    EXPECT_FALSE(ui->FindSubHandler(13, handler));
    EXPECT_EQ(ui->GetSubHandlerCount(), 1u);
    for (std::uint32_t id : {1064u, 1065u, 1066u}) EXPECT_EQ(object.GetRegistrations(id).size(), 1u);

    ui->SetUIMode(5);
    EXPECT_EQ(ui->GetModeHandlerId(), 0);
    EXPECT_EQ(ui->GetSubHandlerCount(), 0u);
    for (std::uint32_t id : {1064u, 1065u, 1066u}) EXPECT_TRUE(object.GetRegistrations(id).empty());

    ui->SetUIMode(2);
    EXPECT_EQ(ui->GetModeHandlerId(), 12);
}

}  // namespace
