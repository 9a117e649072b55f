#include "messages/network/chat_messages.h"

#include "messages/message_event.h"
#include "messages/messages_0000.h"
#include "messages/messages_0200.h"
#include "messages/messages_0400.h"
#include "messages/messages_0600.h"
#include "messages/messages_1400.h"
#include "messages/messages_1600.h"

namespace {

bool AskIsIgnored(std::uint64_t localCharacter, const std::u16string& name) {
    MessageEvent<MsgId293> event(localCharacter);
    event.m_message.param1 = name;
    SendToGameObject(event);
    return event.m_message.param2;
}

void ShowChatBubble(std::uint64_t sender, const std::u16string& text) {
    MessageEvent<MsgDisplayChatBubble> event(sender);
    event.m_message.wsText = text;
    SendToGameObject(event);
}

void PlayTalkAnimation(std::uint64_t sender) {
    MessageEvent<MsgPlayAnimation> event(sender);
    event.m_message.animationID = u"talk";
    SendToGameObject(event);
}

bool AskChatServerOnline(std::uint64_t localCharacter) {
    MessageEvent<MsgGetServerState> event(localCharacter);
    SendToGameObject(event);
    return event.m_message.bChatServerOnline;
}

bool AskTeamIsLocal(std::uint64_t localCharacter) {
    MessageEvent<MsgTeamIsLocal> event(localCharacter);
    SendToGameObject(event);
    return event.m_message.bIsLocal;
}

void AskLatestChannel(std::uint64_t localCharacter, std::uint8_t& channel, std::u16string& senderBox) {
    MessageEvent<MsgGetLatestChatChannelUsed> event(localCharacter);
    SendToGameObject(event);
    channel = event.m_message.ucChatChannelUsed;
    senderBox = event.m_message.wxSenderBox;
}

void TellChatConnection(std::uint64_t localCharacter, bool connected) {
    MessageEvent<MsgChatConnectionUpdate> event(localCharacter);
    event.m_message.bIsConnected = connected;
    SendToGameObject(event);
}

void TellServerState(std::uint64_t localCharacter, bool online) {
    MessageEvent<MsgServerStateNotify> event(localCharacter);
    event.m_message.bChatServerOnline = online;
    SendToGameObject(event);
}

}  // namespace

zatnet::ChatObjectHooks MakeChatMessageHooks() {
    zatnet::ChatObjectHooks hooks;
    hooks.isIgnored = &AskIsIgnored;
    hooks.showBubble = &ShowChatBubble;
    hooks.playTalk = &PlayTalkAnimation;
    hooks.chatServerOnline = &AskChatServerOnline;
    hooks.teamIsLocal = &AskTeamIsLocal;
    hooks.latestChannel = &AskLatestChannel;
    hooks.chatConnectionUpdate = &TellChatConnection;
    hooks.serverStateNotify = &TellServerState;
    return hooks;
}
