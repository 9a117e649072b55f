// Notices of the servers: the chat service's connection answer and online
// state, raw debug output, texts to localise here, and achievement
// announcements built from the mission-mail table.
#include <algorithm>
#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_requests.h"
#include "net/client/chat_object_hooks.h"
#include "net/client/chat_packets.h"
#include "net/client/world_packets.h"
#include "net/client/chat_ui.h"
#include "net/client/network_notices.h"
#include "net/client/zat_network_client.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

constexpr std::size_t kNoticeLineChars = 512;

std::u16string NoticeWiden(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string PhraseWith(const std::u16string& key, const NameValue& params) {
    const char16_t* text =
        Localizer::Get()->GetText(key.c_str(), params.Count() > 0 ? &params : nullptr, nullptr);
    return text != nullptr ? std::u16string(text) : key;
}

struct MissionMail {
    std::u16string key;
    std::int32_t missionId = 0;
    std::uint32_t group = 0;
};

MissionMail LookUpMissionMail(std::uint32_t id) {
    MissionMail mail;
    DBTableQueryRequest request;
    request.m_tableName = "MissionEmail";
    request.m_key = static_cast<std::int32_t>(id);
    if (!DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, request) || request.m_result.m_row == nullptr) return mail;
    request.m_result.GetField("MissionEmail", "missionID", &mail.missionId);
    std::int32_t group = 0;
    request.m_result.GetField("MissionEmail", "notificationGroup", &group);
    mail.group = static_cast<std::uint32_t>(group);
    std::u16string key = u"MissionEmail_" + NoticeWiden(std::to_string(id)) + u"_announceText";
    std::replace(key.begin(), key.end(), u' ', u'_');
    mail.key = key;
    return mail;
}

// The localised database text of the mission's name; empty without a phrase.
std::u16string MissionName(std::int32_t missionId) {
    std::u16string name;
    Localizer::Get()->GetDBTextOrEmpty(u"Missions", u"name", missionId, name);
    return name;
}

}  // namespace

void ZatNetworkClient::OnChatConnectResponse(const std::uint8_t* packet, std::uint32_t, NetID sender) {
    const std::uint32_t code = ChatU32(packet + 7);
    if (code == 0) {
        net::NetLog(2, "Connected to the chat service. Response (" + std::to_string(code) + ")");
        const ChatObjectHooks& hooks = GetChatObjectHooks();
        if (hooks.chatConnectionUpdate != nullptr) hooks.chatConnectionUpdate(LocalCharacterObjectId(), true);
        return;
    }
    CloseConnectionByNetID(sender, true, 0);
    const std::string text = "Unable to connect to the chat service. Response (" + std::to_string(code) + ")";
    net::NetLog(5, text);
    ShowSystemChatLine(NoticeWiden(text).substr(0, kNoticeLineChars - 1));
}

void ZatNetworkClient::OnServerStates(const std::uint8_t* packet, std::uint32_t, NetID) {
    const bool online = packet[7] != 0;
    UISendMessageRequest request("UpdateServerStatus");
    UIValue flag(request.m_movie);
    flag.SetBool(online);
    request.m_argument.SetMember("chatServerOnline", flag);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    if (hooks.serverStateNotify != nullptr) hooks.serverStateNotify(LocalCharacterObjectId(), online);
}

void ZatNetworkClient::OnDebugOutput(const std::uint8_t* packet, std::uint32_t length, NetID) {
    const std::uint32_t count = ChatU32(packet + 7);
    const std::uint32_t present = length - 11;
    if (count > present) {
        net::NetLog(3, "Debug output claims " + std::to_string(count) + " bytes but holds " +
                           std::to_string(present) + "; shown cut");
    }
    ChatUILine line;
    line.channel = 2;
    line.narrowText = std::string(reinterpret_cast<const char*>(packet + 11), std::min(count, present));
    SendChatToUI(line);
}

void ZatNetworkClient::OnGeneralTextForLocalization(const std::uint8_t* packet, std::uint32_t length, NetID) {
    net::NetLog(2, "MessageHandlerChatLocalizationMessage -->");
    const std::uint8_t channel = packet[7];
    const std::uint64_t keyUnits = ChatU32(packet + 8);
    const std::uint64_t argUnits = ChatU32(packet + 12);
    if (length < 16 + 2 * (keyUnits + argUnits)) return;
    std::u16string key;
    for (std::uint64_t i = 0; i < keyUnits; ++i)
        key.push_back(static_cast<char16_t>(ChatU16(packet + 16 + 2 * i)));
    NameValue params;
    if (argUnits > 0) {
        std::u16string args;
        const std::uint8_t* at = packet + 16 + 2 * keyUnits;
        for (std::uint64_t i = 0; i < argUnits; ++i)
            args.push_back(static_cast<char16_t>(ChatU16(at + 2 * i)));
        params.ParseText(std::u16string_view(args));
    }
    ChatUILine line;
    line.channel = channel;
    line.text = PhraseWith(key, params);
    SendChatToUI(line);
}

void ZatNetworkClient::OnAchievementNotify(const std::uint8_t* packet, std::uint32_t, NetID) {
    const std::u16string achiever = ReadNameField(packet + 20);
    const std::uint32_t mailId = ChatU32(packet + 101);
    const std::uint64_t achieverId = ChatU64(packet + 105);
    const std::u16string receiver = ReadNameField(packet + 113);
    const ChatObjectHooks& hooks = GetChatObjectHooks();
    if (hooks.isIgnored != nullptr && hooks.isIgnored(LocalCharacterObjectId(), achiever)) return;
    const MissionMail mail = LookUpMissionMail(mailId);
    NameValue params;
    params.SetWString(u"PlayerName", achiever);
    params.SetWString(u"MissionName", MissionName(mail.missionId));
    ChatUILine line;
    line.sender = achiever;
    line.senderId = achieverId;
    if (mail.group == 1) {
        line.receiver = receiver;
        line.channel = 4;
    } else if (mail.group == 2) {
        line.channel = 10;
    } else {
        line.channel = 3;
    }
    line.text = PhraseWith(mail.key, params).substr(0, kNoticeLineChars);
    SendChatToUI(line);
}

}  // namespace zatnet
