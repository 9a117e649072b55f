// The game-object interface's object requests: existence, messages for an
// object, the device-reset notice and the notification protocol between two
// live objects.
#include <gtest/gtest.h>

#include <memory>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/notification.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"

namespace {

struct Hearing {
    bool Heard(ZatOBJID sender, GameMessage&) {
        ++count;
        return true;
    }
    int count = 0;
};

TEST(GameObjObjectRequests, ExistenceMessagesResetAndNotifications) {
    auto gameObjects = std::make_unique<ZatGameObjInterface>();
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    ASSERT_TRUE(manager->RegisterInterface(gameObjects.get()));
    {
        ASSERT_TRUE(gameObjects->AddObject(std::make_unique<ZatGameObj>(1, NameValue(), kNoTemplate, 0)));
        ASSERT_TRUE(gameObjects->AddObject(std::make_unique<ZatGameObj>(2, NameValue(), kNoTemplate, 0)));
        ZatGameObj& speaker = *gameObjects->FindObject(1);
        ZatGameObj& listener = *gameObjects->FindObject(2);

        GetObjectByIDRequest missing;
        missing.m_objectId = 3;
        EXPECT_FALSE(manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &missing));
        GetObjectByIDRequest found;
        found.m_objectId = 1;
        EXPECT_TRUE(manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &found));
        EXPECT_EQ(found.m_object, &speaker);

        MessageEvent<MsgGetKOT> kot(1);
        EXPECT_TRUE(manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &kot));
        EXPECT_EQ(kot.m_message.objtemplate, kNoTemplate);

        std::vector<std::string> journal;
        auto* component = new RecordingComponent(50, 1, &journal, "A");
        speaker.AddComponent(component);
        GameObjMessage5033 reset;
        EXPECT_TRUE(manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &reset));
        EXPECT_EQ(journal, std::vector<std::string>{"A:reset"});

        Hearing hearing;
        ASSERT_TRUE(listener.RequestNotification(1, MsgGetKOT::kId,
                                                 MakeNotificationCallback<&Hearing::Heard>(&hearing)));
        manager->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &kot);
        EXPECT_EQ(hearing.count, 1);
        speaker.ClearNotifications();  // 5047: the listener forgets its request
        EXPECT_TRUE(listener.GetNotificationRequests().empty());
        gameObjects->m_objects.clear();
    }
    manager->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
}

}  // namespace
