#pragma once
// What the chat and notice handlers ask of the game objects through game
// messages, which sit above this layer; the game-message module installs the
// real ones. Without hooks nobody is ignored, nothing is shown on objects,
// the chat server counts as online and the team as not local.
#include <cstdint>
#include <string>

namespace zatnet {

struct ChatObjectHooks {
    // Message 293 to the local character: whether the name is ignored.
    bool (*isIgnored)(std::uint64_t localCharacter, const std::u16string& name) = nullptr;
    // DisplayChatBubble ("wsText") to the sender.
    void (*showBubble)(std::uint64_t sender, const std::u16string& text) = nullptr;
    // PlayAnimation ("animationID" "talk") to the sender.
    void (*playTalk)(std::uint64_t sender) = nullptr;
    // GetServerState ("bChatServerOnline") of the local character.
    bool (*chatServerOnline)(std::uint64_t localCharacter) = nullptr;
    // TeamIsLocal ("bIsLocal") of the local character.
    bool (*teamIsLocal)(std::uint64_t localCharacter) = nullptr;
    // GetLatestChatChannelUsed ("ucChatChannelUsed", "wxSenderBox").
    void (*latestChannel)(std::uint64_t localCharacter, std::uint8_t& channel,
                          std::u16string& senderBox) = nullptr;
    // ChatConnectionUpdate ("bIsConnected") to the local character.
    void (*chatConnectionUpdate)(std::uint64_t localCharacter, bool connected) = nullptr;
    // ServerStateNotify ("bChatServerOnline") to the local character.
    void (*serverStateNotify)(std::uint64_t localCharacter, bool online) = nullptr;
};

void SetChatObjectHooks(const ChatObjectHooks& hooks);
const ChatObjectHooks& GetChatObjectHooks();

}  // namespace zatnet
