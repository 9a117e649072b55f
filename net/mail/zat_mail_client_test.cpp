// The mail client's UI side: the six callbacks, the mail list as UI objects
// (at most 20, mails from the game localised), the new-mail count that waits
// for its widget, the postage, the attachment checks and the responses.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/ui/ui_value_setters.h"
#include "net/mail/mail_object_hooks.h"
#include "net/mail/mail_packets.h"
#include "net/mail/mail_testutil.h"
#include "net/mail/zat_mail_client.h"
#include "net/packets/game_packet.h"

namespace zatnet {
namespace {

using namespace mailtest;

struct MailUICall {
    std::string function;
    ui::KitValue argument;

    ui::KitValue Member(const std::string& name) const {
        ui::KitValue value;
        argument.GetMember(name, &value);
        return value;
    }
    bool Has(const std::string& name) const { return argument.HasMember(name); }
};

struct MailItemState {
    std::int32_t itemTemplate = 31;
    std::int32_t userModelMod = 1;
    std::uint8_t gmLevel = 0;
    bool canRemove = true;
    std::vector<std::int32_t> askedTemplates;
};
MailItemState* g_mailItems = nullptr;

struct MailRig {
    MailRig()
        : ui(ZAT_MAIN_INTERFACE_UI,
             [this](InterfaceMessage* message) {
                 switch (message->m_id) {
                     case UISendMessageRequest::kId: {
                         auto* send = static_cast<UISendMessageRequest*>(message);
                         calls.push_back({send->m_function, send->m_argument.Kit()});
                         return true;
                     }
                     case RegisterUIListenerMessage::kId: {
                         auto* listen = static_cast<RegisterUIListenerMessage*>(message);
                         listeners[listen->m_listenerName] = listen->m_callback;
                         order.push_back(listen->m_listenerName);
                         return true;
                     }
                     case UnregisterUIListenerMessage::kId: {
                         auto* listen = static_cast<UnregisterUIListenerMessage*>(message);
                         unregistered.push_back(listen->m_listenerName);
                         return true;
                     }
                     default:
                         return false;
                 }
             }),
          gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ,
                  [this](InterfaceMessage* message) { return AnswerGameObj(message); }),
          config(ZAT_MAIN_INTERFACE_CFG,
                 [this](InterfaceMessage* message) {
                     if (message->m_id != CFGGetValueRequest::kId) return false;
                     auto* get = static_cast<CFGGetValueRequest*>(message);
                     if (language != 0 && get->m_values.Has(u"COMLANG"))
                         get->m_values.SetInt32(u"COMLANG", language);
                     return true;
                 }),
          network(ZAT_MAIN_INTERFACE_NETWORK, [this](InterfaceMessage* message) {
              if (message->m_id != NetworkRequest8058::kId) return false;
              auto* send = static_cast<NetworkRequest8058*>(message);
              sent.emplace_back(send->m_data, send->m_data + send->m_size);
              return true;
          }) {
        g_mailItems = &items;
        MailObjectHooks hooks;
        hooks.itemTemplate = [](std::uint64_t, std::uint64_t) { return g_mailItems->itemTemplate; };
        hooks.userModelMod = [](std::uint64_t) { return g_mailItems->userModelMod; };
        hooks.gmLevel = [](std::uint64_t) { return g_mailItems->gmLevel; };
        hooks.canRemoveItem = [](std::uint64_t, std::uint64_t, std::int32_t itemTemplate, std::uint64_t,
                                 std::uint32_t) {
            g_mailItems->askedTemplates.push_back(itemTemplate);
            return g_mailItems->canRemove;
        };
        hooks.objectName = [](std::uint64_t) { return std::u16string(u"Red Brick"); };
        SetMailObjectHooks(hooks);
        FakeDBTable& world =
            database.AddTable("WorldConfig", {"id", "mail_base_fee", "mail_percent_attachment_fee"});
        DBRow& row = world.AddRow(1);
        FakeDBTable::SetInteger(row, "mail_base_fee", 10);
        FakeDBTable::SetFloat(row, "mail_percent_attachment_fee", 0.05f);
        FakeDBTable& component = database.AddTable("ItemComponent", {"id", "baseValue"});
        FakeDBTable::SetInteger(component.AddRow(7), "baseValue", 100);
    }
    ~MailRig() {
        SetMailObjectHooks({});
        g_mailItems = nullptr;
    }

    bool AnswerGameObj(InterfaceMessage* message) {
        if (message->m_id == GetLocalCharacterIDRequest::kId) {
            static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = character;
            return true;
        }
        if (message->m_id == GameObjMessage5029::kId) {
            auto* rows = static_cast<GameObjMessage5029*>(message);
            const FakeDBTable* table = database.m_tables["ItemComponent"].get();
            for (const auto& row : table->m_rows) {
                if (row->key == rows->m_template && rows->m_tableName == "ItemComponent") {
                    DBResult result;
                    result.m_table = table;
                    result.m_row = row.get();
                    rows->m_rows.push_back(result);
                }
            }
            return true;
        }
        if (message->m_id == DBTableQueryRequest::kId) {
            auto* query = static_cast<DBTableQueryRequest*>(message);
            auto table = database.m_tables.find(query->m_tableName);
            if (table == database.m_tables.end()) return true;
            query->m_result.m_table = table->second.get();
            query->m_result.m_row = table->second->m_rows.front().get();
            return true;
        }
        return false;
    }

    void Call(const std::string& name, const std::function<void(UIValue&)>& fill = {}) {
        UIValue args(nullptr);
        if (fill) fill(args);
        ASSERT_TRUE(listeners.count(name)) << name;
        listeners[name].Call<void, const UIValue&>(args);
    }
    std::vector<MailUICall> Calls(const std::string& function) const {
        std::vector<MailUICall> found;
        for (const MailUICall& call : calls) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }
    // The mail body inside the last WORLD 23 packet.
    std::vector<std::uint8_t> LastBody() const {
        const std::vector<std::uint8_t>& last = sent.back();
        EXPECT_EQ(last[0], WORLD);
        EXPECT_EQ(last[2], 23);
        return {last.begin() + kGameHeaderLength, last.end()};
    }
    void Feed(const std::vector<std::uint8_t>& body) { owned->HandleMailPacket(body.data(), body.size()); }

    std::uint64_t character = 100;
    std::int32_t language = 0;
    MailItemState items;
    FakeClientDatabase database;
    std::vector<MailUICall> calls;
    std::map<std::string, MemberCallback> listeners;
    std::vector<std::string> order, unregistered;
    std::vector<std::vector<std::uint8_t>> sent;
    ScopedAnsweringInterface ui, gameObj, config, network;
    std::unique_ptr<ZatMailClient> owned = std::make_unique<ZatMailClient>();
    ZatMailClient& mail = *owned;
};

void SetText(UIValue& args, const char* name, const char* text) {
    UIValue value(args.Movie());
    SetUIValueString(value, text);
    args.SetMember(name, value);
}
void SetNumber(UIValue& args, const char* name, double number) {
    UIValue value(args.Movie());
    SetUIValueNumber(value, number);
    args.SetMember(name, value);
}
void SetFlag(UIValue& args, const char* name, bool flag) {
    UIValue value(args.Movie());
    SetUIValueBool(value, flag);
    args.SetMember(name, value);
}

std::uint64_t MailU64At(const std::vector<std::uint8_t>& body, std::size_t at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | body[at + i];
    return value;
}
std::u16string MailWideAt(const std::vector<std::uint8_t>& body, std::size_t at, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = static_cast<char16_t>(body[at + 2 * i] | body[at + 2 * i + 1] << 8);
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

TEST(MailClient, RegistersTheSixCallbacksOnceAndRemovesThemAtTheEnd) {
    std::vector<std::string> unregistered;
    {
        MailRig rig;
        rig.mail.RegisterUICallbacks();
        rig.mail.RegisterUICallbacks();
        EXPECT_EQ(rig.order, (std::vector<std::string>{"GetMailList", "DeleteMail", "SendMail",
                                                       "UpdateMailEntry", "GetMailCost", "GFxWidgetLoaded"}));
        EXPECT_TRUE(rig.mail.UICallbacksRegistered());
        rig.owned.reset();
        unregistered = rig.unregistered;
    }
    EXPECT_EQ(unregistered, (std::vector<std::string>{"GetMailList", "DeleteMail", "SendMail",
                                                      "UpdateMailEntry", "GetMailCost", "GFxWidgetLoaded"}));
}

TEST(MailClient, ListOfMailsBecomesAtMostTwentyUIObjects) {
    for (const auto& [count, full] : std::vector<std::pair<int, bool>>{{19, false}, {20, true}, {21, true}}) {
        MailRig rig;
        std::vector<EntrySpec> entries(count);
        for (int i = 0; i < count; ++i) entries[i].id = 1000 + i;
        entries[0].attachmentKot = 5;
        entries[0].attachmentSubkey = 77;
        entries[0].attachmentCount = -2;
        entries[0].attachmentId = 4242;
        entries[0].read = 1;
        rig.Feed(ListBody(entries));
        const auto lists = rig.Calls("LoadMailList");
        ASSERT_EQ(lists.size(), 1u);
        const MailUICall& list = lists[0];
        EXPECT_EQ(list.Member("mailBoxFull").GetBool(), full) << count;
        EXPECT_TRUE(list.Has("Mail" + std::to_string(std::min(count, 20))));
        EXPECT_FALSE(list.Has("Mail21"));
        EXPECT_FALSE(list.Has("Mail0"));
        ui::KitValue first = list.Member("Mail1");
        ui::KitValue member;
        ASSERT_TRUE(first.GetMember("mailID", &member));
        EXPECT_EQ(member.GetString(), "1000");
        ASSERT_TRUE(first.GetMember("attachmentSubkey", &member));
        EXPECT_EQ(member.GetString(), "77");
        ASSERT_TRUE(first.GetMember("attachmentCount", &member));
        EXPECT_EQ(member.GetNumber(), -2);
        ASSERT_TRUE(first.GetMember("newMessage", &member));
        EXPECT_FALSE(member.GetBool());
        ASSERT_TRUE(first.GetMember("allowed", &member));
        EXPECT_TRUE(member.GetBool());
        ui::KitValue second = list.Member("Mail2");
        ASSERT_TRUE(second.GetMember("attachmentKOT", &member));
        EXPECT_EQ(member.GetNumber(), -1);
        EXPECT_FALSE(second.HasMember("attachmentSubkey"));
        EXPECT_FALSE(second.HasMember("attachmentCount"));
        ASSERT_TRUE(second.GetMember("attachmentID", &member));
        EXPECT_EQ(member.GetString(), "-1");
        ASSERT_TRUE(second.GetMember("newMessage", &member));
        EXPECT_TRUE(member.GetBool());
    }
}

TEST(MailClient, MailsFromTheGameAreLocalised) {
    MailRig rig;
    struct Case {
        std::u16string body;
        std::u16string shown;
    };
    const std::u16string values =
        u"Item\x1D"
        u"7:Red Brick\x1E"
        u"Count\x1D"
        u"1:3";
    const Case cases[] = {
        {u"MAIL_PLAIN_KEY", u"MAIL_PLAIN_KEY"},
        // Values, one separator and a phrase key: the key is looked up with the values.
        {values + u"\x1F"
                  u"MAIL_WITH_VALUES",
         u"MAIL_WITH_VALUES"},
        {u"\x1F" + values +
             u"\x1F\x1F"
             u"MAIL_WITH_VALUES",
         u"MAIL_WITH_VALUES"},
        {u"a\x1F"
         u"b\x1F"
         u"c",
         u""},
        {u"MAIL_ONE_PART\x1F", u""},
    };
    std::vector<EntrySpec> entries;
    for (const Case& c : cases) {
        EntrySpec entry;
        entry.localized = 1;
        entry.body = c.body;
        entry.sender = u"MAIL_SENDER_KEY";
        entries.push_back(entry);
    }
    rig.Feed(ListBody(entries));
    const MailUICall list = rig.Calls("LoadMailList").at(0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ui::KitValue mail = list.Member("Mail" + std::to_string(i + 1));
        ui::KitValue member;
        ASSERT_TRUE(mail.GetMember("description", &member));
        EXPECT_EQ(member.GetWString(), cases[i].shown) << i;
        ASSERT_TRUE(mail.GetMember("playerName", &member));
        EXPECT_EQ(member.GetWString(), u"MAIL_SENDER_KEY");
    }
}

TEST(MailClient, NewMailCountsWaitForTheWidget) {
    MailRig rig;
    rig.mail.RegisterUICallbacks();
    rig.Feed(NoticeBody(0, 0, 2));
    rig.Feed(NoticeBody(0, 0, 3));
    EXPECT_TRUE(rig.Calls("MailNotify").empty());
    EXPECT_EQ(rig.mail.PendingNewMail(), 5u);
    rig.Call("GFxWidgetLoaded", [](UIValue& args) { SetText(args, "widgetName", "SomethingElse"); });
    EXPECT_TRUE(rig.Calls("MailNotify").empty());
    rig.Call("GFxWidgetLoaded", [](UIValue& args) { SetText(args, "widgetName", "MailNotification"); });
    ASSERT_EQ(rig.Calls("MailNotify").size(), 1u);
    EXPECT_EQ(rig.Calls("MailNotify")[0].Member("mailCount").GetNumber(), 5);
    EXPECT_EQ(rig.Calls("MailNotify")[0].Member("errorText").GetWString(), u"MAIL_NEW_NOTIFICATION");
    EXPECT_EQ(rig.mail.PendingNewMail(), 0u);
    rig.Feed(NoticeBody(0, 0, 1));
    ASSERT_EQ(rig.Calls("MailNotify").size(), 2u);
    EXPECT_EQ(rig.Calls("MailNotify")[1].Member("mailCount").GetNumber(), 1);
    rig.Feed(NoticeBody(1, 0, 1));  // kind 1 is ignored
    EXPECT_EQ(rig.calls.size(), 2u);
}

TEST(MailClient, PostageOfAnAttachment) {
    MailRig rig;
    rig.mail.RegisterUICallbacks();
    rig.Call("GetMailCost", [](UIValue& args) {
        SetNumber(args, "itemTemplate", 7.9);
        SetNumber(args, "attachmentCount", 3);
    });
    rig.Call("GetMailCost", [](UIValue& args) {
        SetNumber(args, "itemTemplate", 8);
        SetNumber(args, "attachmentCount", 3);
    });
    const auto costs = rig.Calls("UpdateMailCost");
    ASSERT_EQ(costs.size(), 2u);
    EXPECT_EQ(costs[0].Member("cost").GetNumber(), 25);  // 10 + 300 x 0.05
    EXPECT_EQ(costs[1].Member("cost").GetNumber(), 10);  // no ItemComponent row
}

TEST(MailClient, SendMailChecksTheSubjectTheNameAndTheAttachment) {
    struct Case {
        const char* name;
        const char* subject;
        const char* recipient;
        const char* item;
        std::int32_t userModelMod;
        bool canRemove;
        std::uint8_t gmLevel;
        const char16_t* refusal;  // null: sent
    };
    const std::string longName(32, 'n');
    const Case cases[] = {
        {"plain", "Hi", "Oak", "0", 1, false, 0, nullptr},
        {"no subject", "", "Oak", "0", 1, true, 0, u"MAIL_SEND_FAILED_NO_SUBJECT"},
        {"name too long", "Hi", longName.c_str(), "0", 1, true, 0, u"MAIL_SEND_FAILED_RECIPIENT_NOT_FOUND"},
        {"item allowed", "Hi", "Oak", "55", 1, true, 0, nullptr},
        {"item bound", "Hi", "Oak", "55", 1, false, 0, u"MAIL_SEND_FAILED_RESTRICTED_OBJECT"},
        {"user model", "Hi", "Oak", "55", 0, true, 0, u"MAIL_SEND_FAILED_RESTRICTED_OBJECT"},
        {"user model by a GM", "Hi", "Oak", "55", 0, false, 9, nullptr},
        {"GM level 8", "Hi", "Oak", "55", 0, true, 8, u"MAIL_SEND_FAILED_RESTRICTED_OBJECT"},
    };
    for (const Case& c : cases) {
        MailRig rig;
        rig.language = 1031;
        rig.items.userModelMod = c.userModelMod;
        rig.items.canRemove = c.canRemove;
        rig.items.gmLevel = c.gmLevel;
        rig.mail.RegisterUICallbacks();
        rig.Call("SendMail", [&c](UIValue& args) {
            SetText(args, "playerName", c.recipient);
            SetText(args, "subject", c.subject);
            SetText(args, "description", "Body \xC3\xA9");
            SetNumber(args, "attachmentCount", 4);
            SetText(args, "attachmentID", c.item);
        });
        if (c.refusal != nullptr) {
            EXPECT_TRUE(rig.sent.empty()) << c.name;
            const auto responses = rig.Calls("MailResponse");
            ASSERT_EQ(responses.size(), 1u) << c.name;
            EXPECT_EQ(responses[0].Member("type").GetString(), "creating");
            EXPECT_FALSE(responses[0].Member("Success").GetBool());
            EXPECT_EQ(responses[0].Member("errorText").GetWString(), c.refusal) << c.name;
            continue;
        }
        ASSERT_EQ(rig.sent.size(), 1u) << c.name;
        const auto body = rig.LastBody();
        ASSERT_EQ(body.size(), kMailSendRequestBytes);
        EXPECT_EQ(MailWideAt(body, 4, 50), u"Hi");
        EXPECT_EQ(MailWideAt(body, 104, 400), u"Body \u00e9");
        EXPECT_EQ(MailWideAt(body, 904, 32), u"Oak");
        EXPECT_EQ(MailU64At(body, 968), 0u);
        EXPECT_EQ(MailU64At(body, 976), std::stoull(c.item));
        EXPECT_EQ(body[984], 4);
        EXPECT_EQ(body[986] | body[987] << 8, 1031);
        if (std::string(c.item) != "0" && c.gmLevel < 9) {
            EXPECT_EQ(rig.items.askedTemplates, std::vector<std::int32_t>{31}) << c.name;
        }
    }
}

TEST(MailClient, DeleteUpdateAndRequestsNeedACharacter) {
    MailRig rig;
    rig.mail.RegisterUICallbacks();
    rig.Call("DeleteMail", [](UIValue& args) { SetText(args, "mailID", "0"); });
    rig.Call("DeleteMail", [](UIValue& args) { SetText(args, "mailID", "abc"); });
    EXPECT_TRUE(rig.sent.empty());
    rig.Call("DeleteMail", [](UIValue& args) { SetText(args, "mailID", "18446744073709551615"); });
    ASSERT_EQ(rig.sent.size(), 1u);
    auto body = rig.LastBody();
    EXPECT_EQ(body.size(), 24u);
    EXPECT_EQ(body[0], kMailDeleteRequest);
    EXPECT_EQ(MailU64At(body, 8), ~std::uint64_t{0});
    EXPECT_EQ(MailU64At(body, 16), 100u);

    rig.Call("UpdateMailEntry", [](UIValue& args) {
        SetFlag(args, "markAsRead", true);
        SetFlag(args, "collectMailContent", true);
        SetText(args, "mailID", "42");
    });
    ASSERT_EQ(rig.sent.size(), 3u);
    std::vector<std::uint8_t> read(rig.sent[1].begin() + kGameHeaderLength, rig.sent[1].end());
    EXPECT_EQ(read.size(), 16u);
    EXPECT_EQ(read[0], kMailReadRequest);
    EXPECT_EQ(MailU64At(read, 8), 42u);
    body = rig.LastBody();
    EXPECT_EQ(body[0], kMailCollectRequest);
    EXPECT_EQ(MailU64At(body, 8), 42u);

    rig.character = 0;
    rig.mail.RequestMailDelete(42);
    rig.Call("GetMailList");
    EXPECT_EQ(rig.sent.size(), 3u);
}

TEST(MailClient, ResponsesReachTheMailbox) {
    MailRig rig;
    EntrySpec withItem;
    withItem.id = 5;
    withItem.body = u"";
    withItem.attachmentId = 9;
    withItem.attachmentKot = 3;
    withItem.attachmentSubkey = 44;
    withItem.currency = 12;
    EntrySpec other;
    other.id = 6;
    rig.Feed(ListBody({withItem, other}));

    // Collecting from a mail without text deletes it at once.
    rig.Feed(ResultBody(kMailCollectResponse, 0, 5));
    auto taking = rig.Calls("MailResponse");
    ASSERT_EQ(taking.size(), 1u);
    EXPECT_EQ(taking[0].Member("type").GetString(), "taking");
    EXPECT_TRUE(taking[0].Member("Success").GetBool());
    EXPECT_TRUE(taking[0].Member("bDeletePending").GetBool());
    EXPECT_EQ(taking[0].Member("errorText").GetWString(), u"MAIL_REM_ATTACH_SUCCESS");
    const MailRecord* collected = rig.mail.FindMail(5);
    EXPECT_EQ(collected->attachmentId, kNoMailId);
    EXPECT_EQ(collected->attachmentKot, -1);
    EXPECT_EQ(collected->attachmentSubkey, 44u);
    EXPECT_EQ(collected->currency, 0);
    ASSERT_EQ(rig.sent.size(), 1u);
    EXPECT_EQ(rig.LastBody()[0], kMailDeleteRequest);

    rig.Feed(ResultBody(kMailCollectResponse, 2, 77));  // unknown mail: checked before the code
    EXPECT_EQ(rig.Calls("MailResponse")[1].Member("errorText").GetWString(),
              u"MAIL_REM_ATTACH_FAIL_MAIL_NOT_FOUND");
    rig.Feed(ResultBody(kMailCollectResponse, 2, 6));
    EXPECT_EQ(rig.Calls("MailResponse")[2].Member("errorText").GetWString(), u"MAIL_REM_ATTACH_FAIL_NOT_FIT");
    EXPECT_FALSE(rig.Calls("MailResponse")[2].Has("bDeletePending"));

    rig.Feed(ResultBody(kMailDeleteResponse, 7, 5));
    EXPECT_EQ(rig.Calls("MailResponse")[3].Member("errorText").GetWString(), u"");
    EXPECT_TRUE(rig.mail.FindMail(5) != nullptr);
    rig.Feed(ResultBody(kMailDeleteResponse, 0, 5));
    EXPECT_TRUE(rig.Calls("MailResponse")[4].Member("Success").GetBool());
    EXPECT_EQ(rig.mail.FindMail(5), nullptr);

    rig.Feed(ResultBody(kMailSendResponse, 10, 0, 8));
    EXPECT_EQ(rig.Calls("MailResponse")[5].Member("errorText").GetWString(), u"MAIL_SEND_FAILED_UNKNOWN");
    rig.Feed(ResultBody(kMailReadResponse, 0, 6));
    const MailUICall reading = rig.Calls("MailResponse")[6];
    EXPECT_EQ(reading.Member("type").GetString(), "reading");
    EXPECT_EQ(reading.Member("id").GetString(), "6");
    EXPECT_FALSE(reading.Has("errorText"));
    EXPECT_EQ(rig.mail.FindMail(6)->read, 0);

    rig.Feed(ListBody({}, 1));
    const MailUICall throttled = rig.Calls("MailResponse")[7];
    EXPECT_EQ(throttled.Member("type").GetString(), "loading");
    EXPECT_EQ(throttled.Member("errorText").GetWString(), u"MAIL_FAIL_THROTTLED");
    EXPECT_EQ(rig.mail.Mails().size(), 1u);
}

TEST(MailClient, AuctionResultsAndNotices) {
    MailRig rig;
    AuctionSpec a;
    a.id = 1;
    AuctionSpec b;
    b.id = 2;
    rig.Feed(AuctionListBody(true, 0, 0, {a, b}));
    rig.Feed(ResultBody(kMailAuctionBidResponse, 4, 1, 24));
    rig.Feed(ResultBody(kMailAuctionBidResponse, 10, 2, 24));    // nothing shown
    rig.Feed(ResultBody(kMailAuctionCancelResponse, 0, 2, 24));  // nothing shown
    rig.Feed(ResultBody(kMailAuctionCreateResponse, 3, 0));
    const auto chat = rig.Calls("SendChat");
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0].Member("chatVal").GetWString(), u"AUCTION_BID_FAIL_NOT_FOUND");
    EXPECT_EQ(chat[1].Member("chatVal").GetWString(), u"AUCTION_CREATE_FAILED_ITEM_NOT_SELLABLE");
    EXPECT_EQ(rig.mail.FindAuctionRecord(1), nullptr);
    EXPECT_NE(rig.mail.FindAuctionRecord(2), nullptr);

    rig.Feed(NoticeBody(kMailNoticeOutbid, 0, 0));
    rig.Feed(NoticeBody(kMailNoticeAuctionWon, 31, 0));
    rig.Feed(NoticeBody(8, 31, 0));
    const auto notices = rig.Calls("");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].Member("errorText").GetWString(), u"AUCTION_GEN_YOU_WERE_OUTBID_ON_AN_AUCTION");
    EXPECT_EQ(notices[1].Member("errorText").GetWString(), u"AUCTION_ITEM_AUCTION_WON: Red Brick");
}

}  // namespace
}  // namespace zatnet
