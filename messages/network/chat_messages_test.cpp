// The chat handlers' questions and notices reach objects as game messages,
// and the objects' answers come back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "messages/message_event.h"
#include "messages/messages_0000.h"
#include "messages/messages_0200.h"
#include "messages/messages_0400.h"
#include "messages/messages_0600.h"
#include "messages/messages_1400.h"
#include "messages/messages_1600.h"
#include "messages/network/game_message_net_hooks.h"
#include "net/client/chat_object_hooks.h"

namespace zatnet {
namespace {

struct ChatMessageRig {
    ChatMessageRig() { InstallGameMessageNetworkHooks(); }
    ~ChatMessageRig() { RemoveGameMessageNetworkHooks(); }

    std::vector<std::uint32_t> ids;
    std::vector<std::uint64_t> targets;
    std::u16string askedName, bubble, animation;
    bool connected = false;
    bool serverOnline = true;
    bool objectsAnswer = true;
    ScopedAnsweringInterface objects{
        ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
            if (message->m_id != MessageEventBase::kId || !objectsAnswer) return false;
            auto* event = static_cast<MessageEventBase*>(message);
            ids.push_back(event->GetGameMessage().messageID);
            targets.push_back(event->m_target);
            switch (event->GetGameMessage().messageID) {
                case MsgId293::kId: {
                    auto& ask = static_cast<MessageEvent<MsgId293>*>(event)->m_message;
                    askedName = ask.param1;
                    ask.param2 = ask.param1 == u"Pest";
                    break;
                }
                case MsgDisplayChatBubble::kId:
                    bubble = static_cast<MessageEvent<MsgDisplayChatBubble>*>(event)->m_message.wsText;
                    break;
                case MsgPlayAnimation::kId:
                    animation = static_cast<MessageEvent<MsgPlayAnimation>*>(event)->m_message.animationID;
                    break;
                case MsgGetServerState::kId:
                    static_cast<MessageEvent<MsgGetServerState>*>(event)->m_message.bChatServerOnline = false;
                    break;
                case MsgTeamIsLocal::kId:
                    static_cast<MessageEvent<MsgTeamIsLocal>*>(event)->m_message.bIsLocal = true;
                    break;
                case MsgGetLatestChatChannelUsed::kId: {
                    auto& latest = static_cast<MessageEvent<MsgGetLatestChatChannelUsed>*>(event)->m_message;
                    latest.ucChatChannelUsed = 7;
                    latest.wxSenderBox = u"Oak";
                    break;
                }
                case MsgChatConnectionUpdate::kId:
                    connected =
                        static_cast<MessageEvent<MsgChatConnectionUpdate>*>(event)->m_message.bIsConnected;
                    break;
                case MsgServerStateNotify::kId:
                    serverOnline =
                        static_cast<MessageEvent<MsgServerStateNotify>*>(event)->m_message.bChatServerOnline;
                    break;
                default:
                    break;
            }
            return true;
        }};
};

TEST(ChatMessages, QuestionsAndNoticesBecomeGameMessages) {
    ChatMessageRig rig;
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    ASSERT_NE(hooks.isIgnored, nullptr);
    EXPECT_TRUE(hooks.isIgnored(7, u"Pest"));
    EXPECT_FALSE(hooks.isIgnored(7, u"Pal"));
    EXPECT_EQ(rig.askedName, u"Pal");
    hooks.showBubble(9, u"Hi");
    EXPECT_EQ(rig.bubble, u"Hi");
    hooks.playTalk(9);
    EXPECT_EQ(rig.animation, u"talk");
    EXPECT_FALSE(hooks.chatServerOnline(7));
    EXPECT_TRUE(hooks.teamIsLocal(7));
    std::uint8_t channel = 0;
    std::u16string box;
    hooks.latestChannel(7, channel, box);
    EXPECT_EQ(channel, 7);
    EXPECT_EQ(box, u"Oak");
    hooks.chatConnectionUpdate(7, true);
    EXPECT_TRUE(rig.connected);
    hooks.serverStateNotify(7, false);
    EXPECT_FALSE(rig.serverOnline);
    EXPECT_EQ(rig.ids, (std::vector<std::uint32_t>{293, 293, 495, 43, 1432, 1600, 1615, 622, 1431}));
    EXPECT_EQ(rig.targets, (std::vector<std::uint64_t>{7, 7, 9, 9, 7, 7, 7, 7, 7}));
}

TEST(ChatMessages, WithoutAnAnsweringObjectTheDefaultsHold) {
    ChatMessageRig rig;
    rig.objectsAnswer = false;
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    EXPECT_FALSE(hooks.isIgnored(7, u"Pest"));
    EXPECT_TRUE(hooks.chatServerOnline(7));
    EXPECT_FALSE(hooks.teamIsLocal(7));
}

}  // namespace
}  // namespace zatnet
