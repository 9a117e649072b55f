// Chat lines to and from the chat and world servers: the pending table of
// the player's own lines, received lines on their channels, whispers and
// the game master's private chat, and the chat-mode answers.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/util/text_convert.h"
#include "net/client/chat_object_hooks.h"
#include "net/client/chat_packets.h"
#include "net/client/world_packets.h"
#include "net/client/chat_ui.h"
#include "net/client/network_notices.h"
#include "net/client/zat_network_client.h"
#include "platform/net/bit_stream.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

constexpr std::size_t kMaxChatUnits = 512;
constexpr std::size_t kWhisperLineChars = 512;

bool IsIgnoredName(std::uint64_t local, const std::u16string& name) {
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    return hooks.isIgnored != nullptr && hooks.isIgnored(local, name);
}

std::u16string DisplayName(const std::u16string& name, std::uint8_t gmLevel) {
    GameObjMessage5057 request;
    request.m_name = name;
    request.m_level = gmLevel;
    if (!DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, request)) return name;
    return request.m_displayName;
}

char16_t FoldUnit(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualsCaseBlind(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldUnit(a[i]) != FoldUnit(b[i])) return false;
    }
    return true;
}

void UIWithMembers(const char* function, const std::function<void(UISendMessageRequest&)>& fill) {
    UISendMessageRequest request(function);
    fill(request);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

UIValue NumberValue(ui::Movie* movie, double number) {
    UIValue value(movie);
    value = number;
    return value;
}

UIValue TextValue(ui::Movie* movie, const std::string& text) {
    UIValue value(movie);
    value.SetString(text.c_str());
    return value;
}

}  // namespace

void ZatNetworkClient::ShowSystemChatLine(const std::u16string& text, std::uint32_t) {
    ChatUILine line;
    line.channel = 0;
    line.text = text;
    SendChatToUI(line);
}

void ZatNetworkClient::ConfirmChatMessage(std::uint16_t source) {
    auto found = pendingChat_.find(source);
    if (found == pendingChat_.end()) return;
    pendingChat_.erase(found);
    SendChatSourceToUI("ChatMessageValid", source);
}

void ZatNetworkClient::ExpirePendingChat() {
    const std::uint64_t now = clock_();
    for (auto it = pendingChat_.begin(); it != pendingChat_.end();) {
        if ((now - it->second) / 1000 > kChatTimeoutMs) {
            const std::uint16_t source = it->first;
            it = pendingChat_.erase(it);
            SendChatSourceToUI("ChatMessageError", source);
        } else {
            ++it;
        }
    }
}

std::optional<std::u16string> ZatNetworkClient::ResolveWhisperTarget(const std::u16string& name) const {
    if (name.empty()) return std::nullopt;
    if (EqualsCaseBlind(name, LocalizedText(u"UI_ROZEVOR"))) {
        if (gmChatPartner_.empty()) return std::nullopt;
        return gmChatPartner_;
    }
    if (name[0] == u'[') {
        const std::size_t close = name.find(u']');
        return close == std::u16string::npos ? std::u16string() : name.substr(close + 1);
    }
    return name;
}

void ZatNetworkClient::SendChatMessage(std::uint8_t channel, const std::u16string& text,
                                       const std::u16string& recipient, std::uint32_t userChannel,
                                       std::uint16_t source) {
    pendingChat_[source] = clock_();
    if (text.empty()) return;
    const std::u16string line = RewriteChatText(text.substr(0, kMaxChatUnits));
    std::vector<std::uint8_t> packet;
    if (channel == 7) {
        const std::optional<std::u16string> target = ResolveWhisperTarget(recipient);
        if (!target) return;
        if (target->size() > kNameFieldUnits - 1) {
            // A cut name would reach another player.
            net::NetLog(3, "Whisper not sent: the recipient's name is longer than 32 characters");
            ShowSystemChatLine(FillPhrase(LocalizedText(u"MSG_WHISPER_WHISPER_TO_NAME_COULD_NOT_BE_SENT"),
                                          {*target}, kWhisperLineChars));
            return;
        }
        const ChatObjectHooks& hooks = GetChatObjectHooks();
        const bool online =
            hooks.chatServerOnline == nullptr || hooks.chatServerOnline(LocalCharacterObjectId());
        if (!online) {
            SendTooltipToUI(5000, LocalizedText(u"WHISPER_UNAVAILABLE"));
            return;
        }
        packet = BuildPrivateChat(*target, line);
    } else if (channel == 22) {
        packet = BuildUserChannelChat(userChannel, line);
    } else {
        if (channel == 8) {
            const ChatObjectHooks& hooks = GetChatObjectHooks();
            if (hooks.teamIsLocal != nullptr && hooks.teamIsLocal(LocalCharacterObjectId())) channel = 9;
        }
        switch (channel) {
            case 4:
            case 5:
            case 6:
            case 9:
            case 19:
            case 20:
            case 21:
                if (!WorldLink().IsSet()) return;
                packet = BuildWorldChat(channel, line);
                break;
            default:
                packet = BuildGeneralChat(channel, line);
                break;
        }
    }
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
}

void ZatNetworkClient::SendMinimumChatModeRequest(std::uint8_t channel, const std::u16string& name) {
    std::vector<std::uint8_t> packet;
    if (channel == 7 && !name.empty()) {
        const std::optional<std::u16string> target = ResolveWhisperTarget(name);
        packet = BuildMinimumChatModePrivate(target ? *target : name);
    } else {
        packet = BuildMinimumChatMode(channel);
    }
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
}

void ZatNetworkClient::SendCloseGMPrivateChat(const std::u16string& name) {
    const std::vector<std::uint8_t> packet = BuildCloseGMPrivateChat(name);
    SendPacket(packet.data(), static_cast<std::uint32_t>(packet.size()));
}

void ZatNetworkClient::OnGeneralChatMessage(const std::uint8_t* packet, std::uint32_t length, NetID) {
    std::uint8_t channel = packet[15];
    const std::uint32_t units = ChatU32(packet + 16);
    const std::u16string senderName = ReadNameField(packet + 20);
    const std::uint64_t senderId = ChatU64(packet + 86);
    const std::uint16_t source = ChatU16(packet + 94);
    const std::uint8_t gmLevel = packet[96];
    const std::u16string text = ReadFixedWide(packet + 97, std::min<std::uint64_t>(units, (length - 97) / 2));

    const std::uint64_t local = LocalCharacterObjectId();
    if (senderId == local) ConfirmChatMessage(source);
    if (gmLevel == 0 && IsIgnoredName(local, senderName)) return;
    if (channel == 9) channel = 8;
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    if ((channel == 4 || channel == 5 || channel == 12) && hooks.showBubble != nullptr)
        hooks.showBubble(senderId, text);
    if (channel != 5 && channel != 6 && hooks.playTalk != nullptr) hooks.playTalk(senderId);
    ChatUILine line;
    line.channel = channel;
    line.sender = DisplayName(senderName, gmLevel);
    line.senderId = senderId;
    line.text = text;
    SendChatToUI(line);
}

void ZatNetworkClient::OnPrivateChatMessage(const std::uint8_t* packet, std::uint32_t length, NetID) {
    const std::uint8_t channel = packet[15];
    const std::uint32_t units = ChatU32(packet + 16);
    const std::u16string senderName = ReadNameField(packet + 20);
    const std::uint64_t senderId = ChatU64(packet + 86);
    const std::uint16_t source = ChatU16(packet + 94);
    const std::uint8_t senderLevel = packet[96];
    const std::u16string recipient = ReadNameField(packet + 97);
    const std::uint8_t recipientLevel = packet[163];
    const std::uint8_t result = packet[164];
    const std::u16string text =
        ReadFixedWide(packet + 165, std::min<std::uint64_t>(units, (length - 165) / 2));

    const std::uint64_t local = LocalCharacterObjectId();
    if (senderId == local) ConfirmChatMessage(source);
    if (result == 0 || result == 3) {
        if (senderLevel == 0 && IsIgnoredName(local, senderName)) return;
        if (senderLevel > 0 && result == 3) gmChatPartner_ = senderName;
        ChatUILine line;
        line.channel = channel;
        line.sender = DisplayName(senderName, senderLevel);
        line.senderId = senderId;
        line.receiver = DisplayName(recipient, recipientLevel);
        line.text = text;
        SendChatToUI(line);
        return;
    }
    std::u16string shown;
    if (result == 1)
        shown = FillPhrase(LocalizedText(u"MSG_GENERIC_NAME_IS_NOT_ONLINE"), {recipient}, kWhisperLineChars);
    else if (result == 4)
        shown = FillPhrase(LocalizedText(u"MSG_WHISPER_REQUIRES_FRIENDS"), {}, kWhisperLineChars);
    else
        shown = FillPhrase(LocalizedText(u"MSG_WHISPER_WHISPER_TO_NAME_COULD_NOT_BE_SENT"), {recipient},
                           kWhisperLineChars);
    ShowSystemChatLine(shown);
}

void ZatNetworkClient::OnInvalidChatMessage(const std::uint8_t* packet, std::uint32_t length, NetID) {
    const std::uint16_t source = ChatU16(packet + 7);
    if (IsChatPending(source)) {
        std::vector<std::u16string> words;
        net::BitStream stream = net::BitStream::View(packet + 9, length - 9);
        while (stream.GetNumberOfUnreadBits() > 16 && !stream.Failed()) {
            std::uint16_t count = 0;
            if (!stream.Read(count)) break;
            if (count == 0) continue;
            if (static_cast<std::size_t>(count) * 16 > stream.GetNumberOfUnreadBits()) break;
            std::u16string word(count, u'\0');
            for (char16_t& unit : word) {
                std::uint16_t raw = 0;
                stream.Read(raw);
                unit = static_cast<char16_t>(raw);
            }
            words.push_back(std::move(word));
        }
        pendingChat_.erase(source);
        SendChatInvalidToUI(source, words);
    }
    std::uint8_t channel = 0;
    std::u16string senderBox;
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    if (hooks.latestChannel != nullptr) hooks.latestChannel(LocalCharacterObjectId(), channel, senderBox);
    ChatUILine line;
    line.channel = channel;
    line.text = LocalizedText(u"MSG_CHAT_FAILED_MODE");
    if (channel == 7) line.receiver = senderBox;
    SendChatToUI(line);
}

void ZatNetworkClient::OnChatModerationString(const std::uint8_t* packet, std::uint32_t, NetID) {
    const bool acceptable = packet[7] != 0;
    UIWithMembers("StringAcceptableResponse", [&](UISendMessageRequest& request) {
        ui::Movie* movie = request.m_movie;
        if (!acceptable) {
            ui::KitValue list = ui::KitValue::MakeArray();
            for (int pair = 0; pair < 64; ++pair) {
                const std::uint8_t index = packet[96 + 2 * pair];
                const std::uint8_t count = packet[97 + 2 * pair];
                if (index == 0 && count == 0) continue;
                ui::KitValue element = ui::KitValue::MakeObject();
                ui::KitValue number;
                number.SetNumber(index);
                element.SetMember("index", number);
                number.SetNumber(count);
                element.SetMember("length", number);
                list.PushBack(element);
            }
            UIValue array(movie);
            array.Kit() = list;
            request.m_argument.SetMember("rejectedWords", array);
        }
        request.m_argument.SetMember("ucChatMode", NumberValue(movie, packet[11]));
        request.m_argument.SetMember("ucChatChannel", NumberValue(movie, packet[10]));
        request.m_argument.SetMember("wsWhisperName",
                                     TextValue(movie, WideToUtf8(ReadFixedWide(packet + 12, 41))));
        UIValue flag(movie);
        flag.SetBool(acceptable);
        request.m_argument.SetMember("bAcceptable", flag);
    });
}

void ZatNetworkClient::OnMinimumChatModeResponse(const std::uint8_t* packet, std::uint32_t, NetID) {
    UIWithMembers("MinimumChatModeResponse", [&](UISendMessageRequest& request) {
        request.m_argument.SetMember("ucChatMode", NumberValue(request.m_movie, packet[7]));
        request.m_argument.SetMember("ucChatChannel", NumberValue(request.m_movie, packet[8]));
    });
}

void ZatNetworkClient::OnMinimumChatModeResponsePrivate(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::u16string recipient = DisplayName(ReadNameField(packet + 9), packet[75]);
    UIWithMembers("MinimumChatModeResponse", [&](UISendMessageRequest& request) {
        request.m_argument.SetMember("ucChatMode", NumberValue(request.m_movie, packet[7]));
        request.m_argument.SetMember("ucChatChannel", NumberValue(request.m_movie, packet[8]));
        request.m_argument.SetMember("wsRecipient", TextValue(request.m_movie, WideToUtf8(recipient)));
    });
}

void ZatNetworkClient::OnSendCannedText(const std::uint8_t* packet, std::uint32_t, NetID) {
    if (packet[7] != 0) return;
    ShowSystemChatLine(LocalizedText(u"MSG_FREE_CHAT_DISABLED"));
    ConfirmChatMessage(ChatU16(packet + 8));
}

void ZatNetworkClient::OnGMCloseTargetChatWindow(const std::uint8_t*, std::uint32_t, NetID) {
    ShowSystemChatLine(LocalizedText(u"MSG_ROZEVOR_ENDED_PRIVATE_CHAT"));
    UIWithMembers("CloseWhisper", [](UISendMessageRequest&) {});
}

}  // namespace zatnet
