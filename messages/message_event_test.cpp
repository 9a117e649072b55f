// MessageEvent: the interface message that carries a game message.
#include "messages/message_event.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "client/core/interface/interface_manager.h"
#include "messages/messages_0100.h"
#include "messages/messages_1600.h"

namespace {

int g_countedMessagesAlive = 0;

class CountedGameMessage : public GameMessage {
public:
    CountedGameMessage() : GameMessage(7, 0x140) { ++g_countedMessagesAlive; }
    CountedGameMessage(const CountedGameMessage& other) : GameMessage(other) { ++g_countedMessagesAlive; }
    ~CountedGameMessage() override { --g_countedMessagesAlive; }
};

TEST(MessageEvent, DeletingTheEventDestroysItsMessage) {
    g_countedMessagesAlive = 0;
    InterfaceMessage* event = MessageEvent<CountedGameMessage>::Create(42);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(g_countedMessagesAlive, 1);
    delete event;  // through the base, as a queue deletes it
    EXPECT_EQ(g_countedMessagesAlive, 0);

    {
        MessageEvent<CountedGameMessage> onStack(1);
        EXPECT_EQ(g_countedMessagesAlive, 1);
    }
    EXPECT_EQ(g_countedMessagesAlive, 0);
}

TEST(MessageEvent, APostedEventIsDeletedWithItsMessage) {
    g_countedMessagesAlive = 0;
    // Slot 12 stays empty: the null interface deletes what is posted to it.
    ZatInterfaceManager::Get()->PostMessage(12, 1.0f, MessageEvent<CountedGameMessage>::Create(5));
    EXPECT_EQ(g_countedMessagesAlive, 0);
}

TEST(MessageEvent, TargetFromTwoHalvesLowFirst) {
    MessageEvent<MsgInformAFK> event(0x89abcdefu, 0x01234567u);
    EXPECT_EQ(event.m_target, 0x0123456789abcdefull);
    EXPECT_EQ(event.m_id, MessageEventBase::kId);
    EXPECT_EQ(event.m_message.messageID, 1672u);
}

TEST(MessageEvent, AnswersWrittenThroughTheBaseAreReadFromTheMessage) {
    MessageEvent<MsgGetGMLevel> event(99);
    InterfaceMessage* sent = &event;
    ASSERT_EQ(sent->m_id, 5003u);
    // What the game-object interface does: reach the message without its class.
    auto& message = static_cast<MsgGetGMLevel&>(static_cast<MessageEventBase*>(sent)->GetGameMessage());
    message.ucGMLevel = 3;
    message.bIsGM = true;
    EXPECT_EQ(event.m_message.ucGMLevel, 3);
    EXPECT_TRUE(event.m_message.bIsGM);
}

}  // namespace
