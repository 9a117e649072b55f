#include "net/mail/zat_mail_client.h"

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/ui/ui_value_setters.h"
#include "client/core/util/local_time.h"
#include "client/core/util/member_callback.h"
#include "client/core/util/number_clamp.h"
#include "client/core/util/small_requests.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/wide_format.h"
#include "net/client/chat_ui.h"
#include "net/client/network_notices.h"
#include "net/mail/mail_object_hooks.h"
#include "net/mail/mail_packets.h"
#include "net/packets/game_packet.h"
#include "platform/net/net_log.h"

namespace zatnet {
namespace {

MailObjectHooks g_mailObjectHooks;

constexpr std::size_t kMailErrorTextUnits = 255;
constexpr std::size_t kAuctionTextUnits = 255;
constexpr std::size_t kMailDateUnits = 256;
constexpr std::uint16_t kDefaultMailLanguage = 1033;
constexpr std::uint32_t kWorldMailPacket = 23;

struct MailCallbackRow {
    const char* name;
    MemberCallback (*bind)(ZatMailClient* client);
};

constexpr MailCallbackRow kMailCallbacks[] = {
    {"GetMailList", [](ZatMailClient* c) { return MakeMemberCallback<&ZatMailClient::OnGetMailList>(c); }},
    {"DeleteMail", [](ZatMailClient* c) { return MakeMemberCallback<&ZatMailClient::OnDeleteMail>(c); }},
    {"SendMail", [](ZatMailClient* c) { return MakeMemberCallback<&ZatMailClient::OnSendMail>(c); }},
    {"UpdateMailEntry",
     [](ZatMailClient* c) { return MakeMemberCallback<&ZatMailClient::OnUpdateMailEntry>(c); }},
    {"GetMailCost", [](ZatMailClient* c) { return MakeMemberCallback<&ZatMailClient::OnGetMailCost>(c); }},
    {"GFxWidgetLoaded",
     [](ZatMailClient* c) { return MakeMemberCallback<&ZatMailClient::OnWidgetLoaded>(c); }},
};

void MailLog(const char* text) { net::NetLog(3, text); }

std::string MemberText(const UIValue& args, const char* name) {
    UIValue value(args.Movie());
    if (!args.GetMember(name, &value)) return {};
    const char* text = value.GetString();
    return text != nullptr ? text : "";
}

double MemberNumber(const UIValue& args, const char* name) {
    UIValue value(args.Movie());
    return args.GetMember(name, &value) ? value.GetNumber() : 0.0;
}

bool MemberBool(const UIValue& args, const char* name) {
    UIValue value(args.Movie());
    return args.GetMember(name, &value) && value.GetBool();
}

// The text read as the C library reads an unsigned decimal number.
std::uint64_t MemberId(const UIValue& args, const char* name) {
    const std::string text = MemberText(args, name);
    return std::strtoull(text.c_str(), nullptr, 10);
}

std::u16string CutUnits(std::u16string text, std::size_t units) {
    if (text.size() > units) text.resize(units);
    return text;
}

void DispatchToUI(UISendMessageRequest& request) {
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

std::u16string MailDate(std::int64_t seconds) {
    char16_t text[kMailDateUnits] = {};
    // The original platform's C-locale "%c": month/day/year and the time.
    if (!FormatLocalTime(seconds, text, kMailDateUnits, u"%m/%d/%y %H:%M:%S")) return {};
    return text;
}

}  // namespace

void SetMailObjectHooks(const MailObjectHooks& hooks) { g_mailObjectHooks = hooks; }
const MailObjectHooks& GetMailObjectHooks() { return g_mailObjectHooks; }

ZatMailClient::~ZatMailClient() {
    for (const MailCallbackRow& row : kMailCallbacks) {
        UnregisterUIListenerMessage request;
        request.m_listenerName = row.name;
        request.m_callback = row.bind(this);
        ZatInterfaceManager* manager = ZatInterfaceManager::Get();
        if (manager != nullptr) manager->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    }
}

void ZatMailClient::RegisterUICallbacks() {
    if (uiCallbacksRegistered_) return;
    for (const MailCallbackRow& row : kMailCallbacks) {
        RegisterUIListenerMessage request;
        request.m_listenerName = row.name;
        request.m_callback = row.bind(this);
        DispatchTo(ZAT_MAIN_INTERFACE_UI, request);
    }
    uiCallbacksRegistered_ = true;
}

std::u16string ZatMailClient::Localize(const char16_t* key) {
    return key != nullptr ? LocalizedText(key) : std::u16string();
}

// ---- Requests ----

void ZatMailClient::SendMailPacket(const std::uint8_t* body, std::size_t length) {
    if (LocalCharacterObjectId() == 0) {
        MailLog("Could not SendMailPacket, no local character found");
        return;
    }
    if (body == nullptr) {
        MailLog("Could not SendMailPacket, no packet data passed in");
        return;
    }
    std::vector<std::uint8_t> packet(kGameHeaderLength + length, 0);
    WriteGameHeader(packet.data(), WORLD, kWorldMailPacket);
    std::copy(body, body + length, packet.begin() + kGameHeaderLength);
    NetworkRequest8058 send;
    send.m_data = packet.data();
    send.m_size = static_cast<std::uint32_t>(packet.size());
    DispatchTo(ZAT_MAIN_INTERFACE_NETWORK, send);
}

void ZatMailClient::RequestMailList() {
    const auto body = BuildMailKindOnly(kMailListRequest);
    SendMailPacket(body.data(), body.size());
}

void ZatMailClient::RequestMailDelete(std::uint64_t mailId) {
    const std::uint64_t character = LocalCharacterObjectId();
    if (character == 0) {
        MailLog("Could not RequestMailDelete, no local character found");
        return;
    }
    const auto body = BuildMailItemRequest(kMailDeleteRequest, mailId, character);
    SendMailPacket(body.data(), body.size());
}

void ZatMailClient::RequestMailContentCollect(std::uint64_t mailId) {
    const std::uint64_t character = LocalCharacterObjectId();
    if (character == 0) {
        MailLog("Could not RequestMailContentCollect, no local character found");
        return;
    }
    const auto body = BuildMailItemRequest(kMailCollectRequest, mailId, character);
    SendMailPacket(body.data(), body.size());
}

bool ZatMailClient::RequestMailSend(const std::u16string& recipient, const std::u16string& subject,
                                    const std::u16string& body, std::int64_t currency,
                                    std::uint64_t attachmentId, std::uint16_t attachmentCount,
                                    std::uint16_t language) {
    // A cut name would be somebody else's.
    if (recipient.size() > MailRecord::kNameUnits - 1) return false;
    const auto packet =
        BuildMailSendRequest(recipient, subject, body, currency, attachmentId, attachmentCount, language);
    SendMailPacket(packet.data(), packet.size());
    return true;
}

// ---- UI callbacks ----

void ZatMailClient::OnGetMailList(const UIValue&) { RequestMailList(); }

void ZatMailClient::OnDeleteMail(const UIValue& args) {
    const std::uint64_t id = MemberId(args, "mailID");
    if (id > 0) RequestMailDelete(id);
}

void ZatMailClient::OnSendMail(const UIValue& args) {
    const std::u16string recipient = Utf8StringToWide(MemberText(args, "playerName"));
    const std::u16string subject = Utf8StringToWide(MemberText(args, "subject"));
    const std::u16string text = Utf8StringToWide(MemberText(args, "description"));
    const auto count =
        static_cast<std::uint16_t>(SaturatingTruncateToInt64(MemberNumber(args, "attachmentCount")));
    if (subject.empty()) {
        const std::u16string error = Localize(u"MAIL_SEND_FAILED_NO_SUBJECT");
        SendMailResponse("creating", false, &error);
        return;
    }
    if (recipient.size() > MailRecord::kNameUnits - 1) {
        const std::u16string error = Localize(u"MAIL_SEND_FAILED_RECIPIENT_NOT_FOUND");
        SendMailResponse("creating", false, &error);
        return;
    }
    const std::uint64_t item = MemberId(args, "attachmentID");
    if (item != 0) {
        const MailObjectHooks& hooks = g_mailObjectHooks;
        const std::uint64_t character = LocalCharacterObjectId();
        const std::int32_t itemTemplate =
            hooks.itemTemplate != nullptr ? hooks.itemTemplate(character, item) : -1;
        const std::int32_t userModelMod = hooks.userModelMod != nullptr ? hooks.userModelMod(item) : 1;
        const bool checked = character == 0 || (hooks.gmLevel != nullptr && hooks.gmLevel(character) >= 9);
        if (!checked) {
            const bool canRemove =
                hooks.canRemoveItem != nullptr && hooks.canRemoveItem(character, item, itemTemplate, 0, 1);
            if (!canRemove || userModelMod != 1) {
                const std::u16string error = Localize(u"MAIL_SEND_FAILED_RESTRICTED_OBJECT");
                SendMailResponse("creating", false, &error);
                return;
            }
        }
    }
    CFGGetValueRequest language;
    language.m_values.SetInt32(u"COMLANG", kDefaultMailLanguage);
    DispatchTo(ZAT_MAIN_INTERFACE_CFG, language);
    const auto languageId = static_cast<std::uint16_t>(language.m_values.GetInt32Value(u"COMLANG"));
    RequestMailSend(recipient, subject, text, 0, item, count, languageId);
}

void ZatMailClient::OnUpdateMailEntry(const UIValue& args) {
    const bool markAsRead = MemberBool(args, "markAsRead");
    const bool collect = MemberBool(args, "collectMailContent");
    const std::uint64_t id = MemberId(args, "mailID");
    if (markAsRead) {
        const auto body = BuildMailReadRequest(id);
        SendMailPacket(body.data(), body.size());
    }
    if (collect) RequestMailContentCollect(id);
}

void ZatMailClient::OnGetMailCost(const UIValue& args) {
    const auto itemTemplate =
        static_cast<std::int32_t>(SaturatingTruncateToInt64(MemberNumber(args, "itemTemplate")));
    const auto count =
        static_cast<std::int32_t>(SaturatingTruncateToInt64(MemberNumber(args, "attachmentCount")));
    std::int32_t value = 0;
    GameObjMessage5029 rows;
    rows.m_template = itemTemplate;
    rows.m_tableName = "ItemComponent";
    if (DispatchTo(ZAT_MAIN_INTERFACE_GAMEOBJ, rows)) {
        std::int32_t baseValue = 0;
        if (!rows.m_rows.empty()) rows.m_rows.front().GetField("ItemComponent", "baseValue", &baseValue);
        // 32-bit arithmetic, wrapping as the original does.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(baseValue) *
                                          static_cast<std::uint32_t>(count));
    }
    UISendMessageRequest request("UpdateMailCost");
    SetUIMemberInt(request.m_argument, "cost", MailPostage(value));
    DispatchToUI(request);
}

void ZatMailClient::OnWidgetLoaded(const UIValue& args) {
    if (MemberText(args, "widgetName") != "MailNotification") return;
    notificationWidgetLoaded_ = true;
    if (pendingNewMail_ > 0) {
        SendNewMailCount(pendingNewMail_);
        pendingNewMail_ = 0;
    }
}

// ---- UI messages ----

void ZatMailClient::SendMailResponse(const char* type, bool success, const std::u16string* errorText,
                                     bool deletePending) {
    UISendMessageRequest request("MailResponse");
    SetUIMemberString(request.m_argument, "type", type);
    SetUIMemberBool(request.m_argument, "Success", success);
    if (errorText != nullptr)
        SetUIMemberWString(request.m_argument, "errorText",
                           CutUnits(*errorText, kMailErrorTextUnits).c_str());
    if (deletePending) SetUIMemberBool(request.m_argument, "bDeletePending", true);
    DispatchToUI(request);
}

void ZatMailClient::SendNewMailCount(std::uint32_t count) {
    UISendMessageRequest request("MailNotify");
    SetUIMemberInt(request.m_argument, "mailCount", static_cast<std::int32_t>(count));
    SetUIMemberWString(request.m_argument, "errorText",
                       CutUnits(Localize(u"MAIL_NEW_NOTIFICATION"), kMailErrorTextUnits).c_str());
    DispatchToUI(request);
}

std::u16string ZatMailClient::LocalizedBody(const std::u16string& body) {
    if (body.find(u'\x1F') == std::u16string::npos) return Localize(body.c_str());
    std::list<std::u16string> parts;
    SplitWString(parts, body, u"\x1F", false);
    if (parts.size() != 2) return {};
    NameValue values;
    values.ParseDelimited(parts.front());
    const char16_t* text = Localizer::Get()->GetText(parts.back().c_str(), &values, nullptr);
    return text != nullptr ? std::u16string(text) : parts.back();
}

// ---- Responses ----

void ZatMailClient::HandleSendResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    const std::u16string error = Localize(MailSendResultKey(result.result));
    SendMailResponse("creating", result.result == 0, &error);
}

void ZatMailClient::HandleListResponse(const std::uint8_t* body, std::size_t length) {
    if (ReadMailListHeader(body, length).status == 1) {
        const std::u16string error = Localize(u"MAIL_FAIL_THROTTLED");
        SendMailResponse("loading", false, &error);
        return;
    }
    ZatMailSystem::HandleListResponse(body, length);
    UISendMessageRequest request("LoadMailList");
    UIValue& list = request.m_argument;
    SetUIMemberBool(list, "mailBoxFull", false);
    int position = 1;
    for (const auto& mail : mails_) {
        if (mail == nullptr) continue;
        UIValue entry(list.Movie());
        SetUIMemberInt64(entry, "mailID", static_cast<std::int64_t>(mail->id));
        SetUIMemberInt64(entry, "dateSent", mail->dateSent);
        SetUIMemberInt64(entry, "attachmentID", static_cast<std::int64_t>(mail->attachmentId));
        SetUIMemberInt(entry, "attachmentKOT", mail->attachmentKot < 0 ? -1 : mail->attachmentKot);
        if (mail->attachmentKot >= 0) {
            SetUIMemberInt64(entry, "attachmentSubkey", static_cast<std::int64_t>(mail->attachmentSubkey));
            SetUIMemberInt(entry, "attachmentCount", mail->attachmentCount);
        }
        if (mail->localized != 0) {
            SetUIMemberWString(entry, "playerName", Localize(mail->SenderName().c_str()).c_str());
            SetUIMemberWString(entry, "subject", Localize(mail->Subject().c_str()).c_str());
            SetUIMemberWString(entry, "description", LocalizedBody(mail->Body()).c_str());
        } else {
            SetUIMemberWString(entry, "playerName", mail->SenderName().c_str());
            SetUIMemberWString(entry, "subject", mail->Subject().c_str());
            SetUIMemberWString(entry, "description", mail->Body().c_str());
        }
        SetUIMemberBool(entry, "newMessage", mail->read == 0);
        SetUIMemberBool(entry, "allowed", true);
        SetUIMemberWString(entry, "displayDateSent", MailDate(mail->dateSent).c_str());
        list.SetMember("Mail" + std::to_string(position), entry);
        if (position >= kMailListLimit) {
            SetUIMemberBool(list, "mailBoxFull", true);
            break;
        }
        ++position;
    }
    DispatchToUI(request);
}

void ZatMailClient::HandleCollectResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    MailRecord* mail = FindMail(result.id);
    if (mail == nullptr) {
        const std::u16string error = Localize(u"MAIL_REM_ATTACH_FAIL_MAIL_NOT_FOUND");
        SendMailResponse("taking", false, &error);
        return;
    }
    if (result.result != 0) {
        const std::u16string error = Localize(MailCollectResultKey(result.result));
        SendMailResponse("taking", false, &error);
        return;
    }
    mail->attachmentId = kNoMailId;
    mail->attachmentKot = -1;
    mail->attachmentCount = 0;
    mail->currency = 0;
    const bool deletePending = mail->body[0] == u'\0';
    if (deletePending) RequestMailDelete(result.id);
    const std::u16string error = Localize(u"MAIL_REM_ATTACH_SUCCESS");
    SendMailResponse("taking", true, &error, deletePending);
}

void ZatMailClient::HandleDeleteResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    if (result.result == 0) RemoveMail(result.id);
    const std::u16string error = Localize(MailDeleteResultKey(result.result));
    SendMailResponse("deleting", result.result == 0, &error);
}

void ZatMailClient::HandleReadResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    UISendMessageRequest request("MailResponse");
    SetUIMemberString(request.m_argument, "type", "reading");
    SetUIMemberBool(request.m_argument, "Success", result.result == 0);
    SetUIMemberInt64(request.m_argument, "id", static_cast<std::int64_t>(result.id));
    DispatchToUI(request);
}

void ZatMailClient::HandleNotification(const std::uint8_t* body, std::size_t) {
    const MailNotice notice = ReadMailNotice(body);
    if (notice.kind == kMailNoticeNewMail) {
        if (notificationWidgetLoaded_) {
            SendNewMailCount(notice.newMailCount);
        } else {
            pendingNewMail_ += notice.newMailCount;
        }
        return;
    }
    const char16_t* key = AuctionNoticeKey(notice.kind, notice.itemId != 0);
    if (key == nullptr) return;
    std::u16string text;
    if (notice.itemId != 0) {
        const std::u16string name =
            g_mailObjectHooks.objectName != nullptr ? g_mailObjectHooks.objectName(notice.itemId) : u"";
        char16_t work[kAuctionTextUnits + 1] = {};
        FormatWideN(work, kAuctionTextUnits + 1, u"%s: %s", Localize(key).c_str(), name.c_str());
        text = work;
    } else {
        text = CutUnits(Localize(key), kAuctionTextUnits);
    }
    UISendMessageRequest request;
    SetUIMemberWString(request.m_argument, "errorText", text.c_str());
    DispatchToUI(request);
}

void ZatMailClient::ShowAuctionResult(const char16_t* key) {
    if (key == nullptr) return;
    ChatUILine line;
    line.channel = 0;
    line.text = CutUnits(Localize(key), kAuctionTextUnits);
    SendChatToUI(line);
}

void ZatMailClient::HandleAuctionCreateResponse(const std::uint8_t* body, std::size_t length) {
    ShowAuctionResult(AuctionCreateResultKey(ReadMailResult(body, length).result));
}

void ZatMailClient::HandleAuctionCancelResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    ShowAuctionResult(AuctionCancelResultKey(result.result));
    if (result.result == 1 || result.result == 4) RemoveAuctionRecord(result.id);
}

void ZatMailClient::HandleAuctionBidResponse(const std::uint8_t* body, std::size_t length) {
    const MailResult result = ReadMailResult(body, length);
    ShowAuctionResult(AuctionBidResultKey(result.result));
    if (result.result == 3 || result.result == 4) RemoveAuctionRecord(result.id);
}

}  // namespace zatnet
