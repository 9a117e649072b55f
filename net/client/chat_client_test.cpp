// Chat lines and server notices of the client: channels, ignoring, the
// confirmation and time-out of the player's own lines, whispers, the chat
// validity answers and the chat-service notices.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/locale/localizer.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_requests.h"
#include "net/client/chat_object_hooks.h"
#include "net/client/chat_packets.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

constexpr std::uint64_t kLocal = 100;

struct UICall {
    std::string function;
    ui::KitValue argument;

    bool Has(const std::string& name) const { return argument.HasMember(name); }
    ui::KitValue Member(const std::string& name) const {
        ui::KitValue value;
        argument.GetMember(name, &value);
        return value;
    }
    double Number(const std::string& name) const { return Member(name).GetNumber(); }
    std::u16string Wide(const std::string& name) const { return Member(name).GetWString(); }
    std::string Text(const std::string& name) const { return Member(name).GetString(); }
};

struct ObjectCalls {
    std::vector<std::uint64_t> bubbles, talks;
    std::set<std::u16string> ignored;
    bool online = true;
    bool teamLocal = false;
    std::vector<bool> connectionUpdates;
};
ObjectCalls* g_objects = nullptr;

class ChatTestClient : public ZatNetworkClient {
public:
    explicit ChatTestClient(std::uint64_t* now)
        : ZatNetworkClient(net::HandDrivenLoopbackOptions(), [now] { return *now; }) {}
    std::vector<std::vector<std::uint8_t>> sent;
    void Feed(const std::vector<std::uint8_t>& packet) {
        DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 1);
    }

protected:
    bool SendOnLink(const std::uint8_t* data, std::uint32_t length, std::uint8_t, std::uint8_t, std::uint8_t,
                    NetID) override {
        sent.emplace_back(data, data + length);
        return true;
    }
};

struct ChatRig {
    ChatRig()
        : ui(ZAT_MAIN_INTERFACE_UI,
             [this](InterfaceMessage* message) {
                 if (message->m_id != UISendMessageRequest::kId) return false;
                 auto* send = static_cast<UISendMessageRequest*>(message);
                 calls.push_back({send->m_function, send->m_argument.Kit()});
                 return true;
             }),
          gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ,
                  [this](InterfaceMessage* message) {
                      if (message->m_id == DBTableQueryRequest::kId && database != nullptr) {
                          auto* query = static_cast<DBTableQueryRequest*>(message);
                          auto table = database->m_tables.find(query->m_tableName);
                          if (table == database->m_tables.end()) return true;
                          query->m_result.m_table = table->second.get();
                          query->m_result.m_row = database->FindRow(table->second.get(), query->m_key);
                          return true;
                      }
                      if (message->m_id == GetLocalCharacterIDRequest::kId) {
                          static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = kLocal;
                          return true;
                      }
                      if (message->m_id == GameObjMessage5057::kId) {
                          auto* name = static_cast<GameObjMessage5057*>(message);
                          name->m_displayName = name->m_level == 0 ? name->m_name : u"[GM]" + name->m_name;
                          return true;
                      }
                      return false;
                  }),
          client(&now) {
        g_objects = &objects;
        ChatObjectHooks hooks;
        hooks.isIgnored = [](std::uint64_t, const std::u16string& name) {
            return g_objects->ignored.count(name) != 0;
        };
        hooks.showBubble = [](std::uint64_t sender, const std::u16string&) {
            g_objects->bubbles.push_back(sender);
        };
        hooks.playTalk = [](std::uint64_t sender) { g_objects->talks.push_back(sender); };
        hooks.chatServerOnline = [](std::uint64_t) { return g_objects->online; };
        hooks.teamIsLocal = [](std::uint64_t) { return g_objects->teamLocal; };
        hooks.latestChannel = [](std::uint64_t, std::uint8_t& channel, std::u16string& box) {
            channel = 7;
            box = u"Friend";
        };
        hooks.chatConnectionUpdate = [](std::uint64_t, bool on) {
            g_objects->connectionUpdates.push_back(on);
        };
        SetChatObjectHooks(hooks);
        client.SetWorldLink({1, 0x0100007F, 2000});
    }
    ~ChatRig() {
        SetChatObjectHooks({});
        g_objects = nullptr;
    }

    std::vector<UICall> Calls(const std::string& function) const {
        std::vector<UICall> found;
        for (const UICall& call : calls) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }
    // The chat packet inside the last routed send (WORLD 21 carries CHAT packets).
    std::vector<std::uint8_t> LastChatPacket() const {
        const std::vector<std::uint8_t>& last = client.sent.back();
        if (last[0] == WORLD && last[2] == 21) return {last.begin() + 11, last.end()};
        return last;
    }

    std::uint64_t now = 0;
    FakeClientDatabase* database = nullptr;  // answers 5001 when set
    ObjectCalls objects;
    std::vector<UICall> calls;
    ScopedAnsweringInterface ui;
    ScopedAnsweringInterface gameObj;
    ChatTestClient client;
};

void PutU16At(std::vector<std::uint8_t>& p, std::size_t at, std::uint16_t v) {
    p[at] = static_cast<std::uint8_t>(v);
    p[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32At(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU64At(std::vector<std::uint8_t>& p, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutWideAt(std::vector<std::uint8_t>& p, std::size_t at, const std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) PutU16At(p, at + 2 * i, text[i]);
}

// A received CHAT 1 line, as the chat server sends it.
std::vector<std::uint8_t> GeneralLine(std::uint8_t channel, const std::u16string& sender,
                                      std::uint64_t senderId, std::uint8_t gmLevel,
                                      const std::u16string& text, std::uint16_t source = 0) {
    std::vector<std::uint8_t> p(97 + 2 * (text.size() + 1), 0);
    p[0] = CHAT;
    p[2] = 1;
    p[15] = channel;
    PutU32At(p, 16, static_cast<std::uint32_t>(text.size() + 1));
    PutWideAt(p, 20, sender);
    PutU64At(p, 86, senderId);
    PutU16At(p, 94, source);
    p[96] = gmLevel;
    PutWideAt(p, 97, text);
    return p;
}

std::vector<std::uint8_t> PrivateLine(const std::u16string& sender, std::uint64_t senderId,
                                      std::uint8_t gmLevel, const std::u16string& recipient,
                                      std::uint8_t result, const std::u16string& text) {
    std::vector<std::uint8_t> p(165 + 2 * (text.size() + 1), 0);
    p[0] = CHAT;
    p[2] = 2;
    p[15] = 7;
    PutU32At(p, 16, static_cast<std::uint32_t>(text.size() + 1));
    PutWideAt(p, 20, sender);
    PutU64At(p, 86, senderId);
    p[96] = gmLevel;
    PutWideAt(p, 97, recipient);
    p[164] = result;
    PutWideAt(p, 165, text);
    return p;
}

std::vector<std::uint8_t> ClientPacket(std::uint32_t id, std::size_t length) {
    std::vector<std::uint8_t> p(length, 0);
    p[0] = CLIENT;
    p[2] = static_cast<std::uint8_t>(id);
    return p;
}

TEST(ChatMessages, ChannelTable) {
    struct Case {
        std::uint8_t channel;
        int shownOn;
        bool bubble;
        bool talk;
    };
    const Case cases[] = {{9, 8, false, true},  {4, 4, true, true},   {5, 5, true, false},
                          {6, 6, false, false}, {12, 12, true, true}, {22, 22, false, true}};
    for (const Case& c : cases) {
        ChatRig rig;
        rig.client.Feed(GeneralLine(c.channel, u"Sam", 55, 0, u"hi"));
        const auto lines = rig.Calls("SendChat");
        ASSERT_EQ(lines.size(), 1u) << int(c.channel);
        EXPECT_EQ(lines[0].Number("chatChannel"), c.shownOn);
        EXPECT_EQ(lines[0].Wide("chatVal"), u"hi");
        EXPECT_EQ(lines[0].Wide("chatSender"), u"Sam");
        EXPECT_EQ(lines[0].Text("chatSenderID"), "55");
        EXPECT_EQ(rig.objects.bubbles.size(), c.bubble ? 1u : 0u) << int(c.channel);
        EXPECT_EQ(rig.objects.talks.size(), c.talk ? 1u : 0u) << int(c.channel);
    }
}

TEST(ChatMessages, IgnoredSendersAreDroppedUnlessGameMasters) {
    ChatRig rig;
    rig.objects.ignored.insert(u"Pest");
    rig.client.Feed(GeneralLine(4, u"Pest", 56, 0, u"spam"));
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_TRUE(rig.objects.bubbles.empty());
    EXPECT_TRUE(rig.objects.talks.empty());
    rig.client.Feed(GeneralLine(4, u"Pest", 56, 2, u"notice"));
    const auto lines = rig.Calls("SendChat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Wide("chatSender"), u"[GM]Pest");
}

TEST(ChatMessages, EchoConfirmsOnceAndTheTimeOutFiresOnce) {
    ChatRig rig;
    rig.client.SendChatMessage(4, u"hello", u"", 0, 11);
    rig.client.SendChatMessage(4, u"again", u"", 0, 12);
    EXPECT_TRUE(rig.client.IsChatPending(11));
    rig.client.Feed(GeneralLine(4, u"Me", kLocal, 0, u"hello", 11));
    rig.client.Feed(GeneralLine(4, u"Me", kLocal, 0, u"hello", 11));
    auto valid = rig.Calls("ChatMessageValid");
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0].Number("source"), 11);

    rig.now = 5000 * 1000;  // exactly 5000 ms: not yet
    rig.client.ExpirePendingChat();
    EXPECT_TRUE(rig.Calls("ChatMessageError").empty());
    rig.now = 5001 * 1000;
    rig.client.ExpirePendingChat();
    rig.client.ExpirePendingChat();
    auto errors = rig.Calls("ChatMessageError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number("source"), 12);
    EXPECT_FALSE(rig.client.IsChatPending(12));
}

TEST(ChatMessages, OutgoingPacketsByChannel) {
    ChatRig rig;
    rig.client.SendChatMessage(4, u"OMG a god and orvo", u"", 0, 1);
    std::vector<std::uint8_t> packet = rig.LastChatPacket();
    EXPECT_EQ(packet, BuildWorldChat(4, u"omg a god and ORVO"));
    EXPECT_EQ(packet.size(), 14u + 2 * 19);

    rig.client.SendChatMessage(30, u"x", u"", 0, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildGeneralChat(30, u"x"));
    EXPECT_EQ(rig.LastChatPacket().size(), 97u + 4);

    rig.client.SendChatMessage(22, u"x", u"", 77, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildUserChannelChat(77, u"x"));

    rig.objects.teamLocal = true;
    rig.client.SendChatMessage(8, u"team", u"", 0, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildWorldChat(9, u"team"));
    rig.objects.teamLocal = false;
    rig.client.SendChatMessage(8, u"team", u"", 0, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildGeneralChat(8, u"team"));

    // An empty line sends nothing but is pending.
    const std::size_t before = rig.client.sent.size();
    rig.client.SendChatMessage(4, u"", u"", 0, 40);
    EXPECT_EQ(rig.client.sent.size(), before);
    EXPECT_TRUE(rig.client.IsChatPending(40));
}

TEST(ChatMessages, WhispersAndTheGameMastersPrivateChat) {
    ChatRig rig;
    // No partner yet: the GM placeholder name sends nothing.
    const std::size_t before = rig.client.sent.size();
    rig.client.SendChatMessage(7, u"psst", u"ui_rozevor", 0, 1);
    EXPECT_EQ(rig.client.sent.size(), before);

    rig.client.Feed(PrivateLine(u"Mentor", 60, 3, u"Me", 3, u"hello"));
    EXPECT_EQ(rig.client.GMChatPartner(), u"Mentor");
    const auto lines = rig.Calls("SendChat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Wide("chatReceiver"), u"Me");

    rig.client.SendChatMessage(7, u"psst", u"UI_ROZEVOR", 0, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildPrivateChat(u"Mentor", u"psst"));
    rig.client.SendChatMessage(7, u"psst", u"[GM]Boss", 0, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildPrivateChat(u"Boss", u"psst"));

    // Offline chat server: a tooltip, nothing sent.
    rig.objects.online = false;
    const std::size_t sentBefore = rig.client.sent.size();
    rig.client.SendChatMessage(7, u"psst", u"Boss", 0, 1);
    EXPECT_EQ(rig.client.sent.size(), sentBefore);
    ASSERT_EQ(rig.Calls("ToggleTooltip").size(), 1u);
    EXPECT_EQ(rig.Calls("ToggleTooltip")[0].Number("iTime"), 5000);
}

TEST(ChatMessages, RecipientLongerThanANameFieldIsRefused) {
    ChatRig rig;
    const std::u16string longName(33, u'a');
    const std::size_t before = rig.client.sent.size();
    rig.client.SendChatMessage(7, u"psst", longName, 0, 1);
    EXPECT_EQ(rig.client.sent.size(), before);
    const auto lines = rig.Calls("SendChat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Number("chatChannel"), 0);
    // 32 characters still go out whole.
    rig.client.SendChatMessage(7, u"psst", std::u16string(32, u'b'), 0, 1);
    EXPECT_EQ(rig.LastChatPacket(), BuildPrivateChat(std::u16string(32, u'b'), u"psst"));
}

TEST(ChatMessages, RejectedLinesAndModerationAnswers) {
    ChatRig rig;
    // CLIENT 56 for an unknown source: no ChatMessageInvalid, but the failed-mode line.
    std::vector<std::uint8_t> invalid = ClientPacket(56, 9 + 2 + 4 + 2 + 2);
    PutU16At(invalid, 7, 5);
    PutU16At(invalid, 9, 2);
    PutWideAt(invalid, 11, u"ab");
    PutU16At(invalid, 15, 1);
    PutWideAt(invalid, 17, u"c");
    rig.client.Feed(invalid);
    EXPECT_TRUE(rig.Calls("ChatMessageInvalid").empty());
    ASSERT_EQ(rig.Calls("SendChat").size(), 1u);
    EXPECT_EQ(rig.Calls("SendChat")[0].Number("chatChannel"), 7);
    EXPECT_EQ(rig.Calls("SendChat")[0].Wide("chatReceiver"), u"Friend");

    rig.client.SendChatMessage(4, u"bad words", u"", 0, 5);
    rig.client.Feed(invalid);
    const auto rejected = rig.Calls("ChatMessageInvalid");
    ASSERT_EQ(rejected.size(), 1u);
    const ui::KitValue words = rejected[0].Member("words");
    ASSERT_EQ(words.GetArraySize(), 2u);
    ui::KitValue word;
    words.GetElement(0, &word);
    EXPECT_EQ(word.GetString(), "ab");
    EXPECT_FALSE(rig.client.IsChatPending(5));

    std::vector<std::uint8_t> moderation = ClientPacket(59, 224);
    moderation[96] = 3;
    moderation[97] = 4;
    moderation[100] = 9;
    moderation[101] = 2;
    rig.client.Feed(moderation);
    const auto answers = rig.Calls("StringAcceptableResponse");
    ASSERT_EQ(answers.size(), 1u);
    const ui::KitValue list = answers[0].Member("rejectedWords");
    ASSERT_EQ(list.GetArraySize(), 2u);
    ui::KitValue second;
    list.GetElement(1, &second);
    ui::KitValue index;
    second.GetMember("index", &index);
    EXPECT_EQ(index.GetNumber(), 9);
    EXPECT_FALSE(answers[0].Member("bAcceptable").GetBool());
    moderation[7] = 1;
    rig.client.Feed(moderation);
    EXPECT_FALSE(rig.Calls("StringAcceptableResponse")[1].Has("rejectedWords"));
}

TEST(ChatMessages, ShortChatPacketsAreDropped) {
    ChatRig rig;
    std::vector<std::uint8_t> line = GeneralLine(4, u"Sam", 55, 0, u"hi");
    line.resize(96);
    rig.client.Feed(line);
    std::vector<std::uint8_t> moderation = ClientPacket(59, 223);
    rig.client.Feed(moderation);
    EXPECT_TRUE(rig.calls.empty());
    // A text count beyond the packet reads only what is there.
    std::vector<std::uint8_t> longCount = GeneralLine(4, u"Sam", 55, 0, u"hi");
    PutU32At(longCount, 16, 0xFFFFFFFF);
    longCount.resize(longCount.size() - 2);  // no terminator
    rig.client.Feed(longCount);
    ASSERT_EQ(rig.Calls("SendChat").size(), 1u);
    EXPECT_EQ(rig.Calls("SendChat")[0].Wide("chatVal"), u"hi");
}

TEST(ServerNotices, ChatConnectDebugOutputAndLocalisedTexts) {
    ChatRig rig;
    std::vector<std::uint8_t> connect = ClientPacket(9, 11);
    rig.client.Feed(connect);
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_EQ(rig.objects.connectionUpdates, std::vector<bool>{true});
    PutU32At(connect, 7, 3);
    rig.client.Feed(connect);
    ASSERT_EQ(rig.Calls("SendChat").size(), 1u);
    EXPECT_EQ(rig.Calls("SendChat")[0].Wide("chatVal"),
              u"Unable to connect to the chat service. Response (3)");

    // Debug output whose count claims more than the packet holds shows what is there.
    std::vector<std::uint8_t> debug = ClientPacket(26, 14);
    PutU32At(debug, 7, 1000);
    debug[11] = 'a';
    debug[12] = 'b';
    debug[13] = 'c';
    rig.client.Feed(debug);
    ASSERT_EQ(rig.Calls("SendChat").size(), 2u);
    EXPECT_EQ(rig.Calls("SendChat")[1].Text("chatVal"), "abc");
    EXPECT_EQ(rig.Calls("SendChat")[1].Number("chatChannel"), 2);

    // Text for localisation: the key itself without a phrase; one byte short is ignored.
    std::vector<std::uint8_t> text = ClientPacket(64, 16 + 2 * 3);
    text[7] = 4;
    PutU32At(text, 8, 3);
    PutWideAt(text, 16, u"KEY");
    rig.client.Feed(text);
    ASSERT_EQ(rig.Calls("SendChat").size(), 3u);
    EXPECT_EQ(rig.Calls("SendChat")[2].Wide("chatVal"), u"KEY");
    EXPECT_EQ(rig.Calls("SendChat")[2].Number("chatChannel"), 4);
    text.pop_back();
    rig.client.Feed(text);
    EXPECT_EQ(rig.Calls("SendChat").size(), 3u);
}

TEST(ServerNotices, AchievementOfAnIgnoredPlayerShowsNothing) {
    ChatRig rig;
    rig.objects.ignored.insert(u"Pest");
    std::vector<std::uint8_t> notice(179, 0);
    notice[0] = CHAT;
    notice[2] = 59;
    PutWideAt(notice, 20, u"Pest");
    rig.client.Feed(notice);
    EXPECT_TRUE(rig.calls.empty());
    // Without a mission-mail row: the empty key on channel 3.
    PutWideAt(notice, 20, u"Star");
    PutU64At(notice, 105, 77);
    rig.client.Feed(notice);
    ASSERT_EQ(rig.Calls("SendChat").size(), 1u);
    EXPECT_EQ(rig.Calls("SendChat")[0].Number("chatChannel"), 3);
    EXPECT_EQ(rig.Calls("SendChat")[0].Wide("chatSender"), u"Star");
    EXPECT_FALSE(rig.Calls("SendChat")[0].Has("chatReceiver"));
}

TEST(ServerNotices, AchievementNamesTheMissionInItsAnnouncement) {
    FakeClientDatabase database;
    DBRow& mail = database.AddTable("MissionEmail", {"id", "missionID", "notificationGroup"}).AddRow(5);
    FakeDBTable::SetInteger(mail, "missionID", 12);
    FakeDBTable::SetInteger(mail, "notificationGroup", 1);
    LocaleData english;
    english.name = u"en_US";
    english.phrases[u"MissionEmail_5_announceText"] = u"%(PlayerName) finished %(MissionName)!";
    english.phrases[u"Missions_12_name"] = u"Build a House";
    Localizer::Get()->SetLocales({english}, 0);
    {
        ChatRig rig;
        rig.database = &database;
        std::vector<std::uint8_t> notice(179, 0);
        notice[0] = CHAT;
        notice[2] = 59;
        PutWideAt(notice, 20, u"Star");
        PutU32At(notice, 101, 5);
        PutU64At(notice, 105, 77);
        PutWideAt(notice, 113, u"Friend");
        rig.client.Feed(notice);
        ASSERT_EQ(rig.Calls("SendChat").size(), 1u);
        const UICall line = rig.Calls("SendChat")[0];
        EXPECT_EQ(line.Number("chatChannel"), 4);
        EXPECT_EQ(line.Wide("chatReceiver"), u"Friend");
        EXPECT_EQ(line.Text("chatSenderID"), "77");
        EXPECT_EQ(line.Wide("chatVal"), u"Star finished Build a House!");
    }
    Localizer::Get()->SetLocales({}, -1);
}

std::vector<std::u16string> SystemLines(const ChatRig& rig) {
    std::vector<std::u16string> lines;
    for (const UICall& call : rig.Calls("SendChat")) {
        if (call.Number("chatChannel") == 0) lines.push_back(call.Wide("chatVal"));
    }
    return lines;
}

std::string g_openedUrl;

TEST(ModeratorAnswers, LockAnswerByEditorMode) {
    ChatRig rig;
    bool editor = false;
    std::vector<std::u16string> boxes;
    ScopedAnsweringInterface level(
        ZAT_MAIN_INTERFACE_LEVEL, [&](InterfaceMessage* message) { return message->m_id == 7037 && editor; });
    ScopedAnsweringInterface uiBoxes(ZAT_MAIN_INTERFACE_UI, [&](InterfaceMessage* message) {
        if (message->m_id == UISendMessageRequest::kId) {
            auto* send = static_cast<UISendMessageRequest*>(message);
            rig.calls.push_back({send->m_function, send->m_argument.Kit()});
        } else if (message->m_id == 14083) {
            boxes.push_back(static_cast<UIMessage14083*>(message)->m_text);
        }
        return true;
    });
    std::vector<std::uint8_t> lock = ClientPacket(20, 75);
    lock[74] = 1;
    rig.client.Feed(lock);
    lock[74] = 0;
    rig.client.Feed(lock);
    lock[7] = 3;
    PutWideAt(lock, 8, u"Other");
    rig.client.Feed(lock);
    EXPECT_EQ(SystemLines(rig),
              (std::vector<std::u16string>{u"Map successfully locked", u"Map successfully unlocked",
                                           u"Map already locked by account 'Other'"}));
    editor = true;
    lock[7] = 0;
    rig.client.Feed(lock);
    EXPECT_EQ(SystemLines(rig).size(), 3u);
    EXPECT_TRUE(boxes.empty());
    lock[7] = 9;
    rig.client.Feed(lock);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              u"Warning: There may be problems locking, editing and pushing the map (unknown failure)");
}

TEST(ModeratorAnswers, GMLevelAnswers) {
    struct Case {
        std::uint8_t success;
        std::uint16_t highest, previous, level;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {1, 9, 2, 2, {u"GM Level Unchanged"}},
        {1, 9, 2, 0, {u"[GM Mode Disabled]"}},
        {1, 9, 0, 3, {u"[GM Mode Enabled]", u"GM Level Changed To 3."}},
        {1, 9, 2, 5, {u"GM Level Changed From 2 To 5."}},
        {0, 4, 0, 0, {u"Cannot Set GM Level Higher Than (4)!"}},
        {0, 0, 0, 0, {u"Insufficient Privileges To Change GM Level!"}},
    };
    for (const Case& c : cases) {
        ChatRig rig;
        std::vector<std::uint8_t> answer = ClientPacket(16, 14);
        answer[7] = c.success;
        PutU16At(answer, 8, c.highest);
        PutU16At(answer, 10, c.previous);
        PutU16At(answer, 12, c.level);
        rig.client.Feed(answer);
        EXPECT_EQ(SystemLines(rig), c.lines);
    }
}

TEST(ModeratorAnswers, ShowAllListings) {
    ChatRig rig;
    std::vector<std::uint8_t> totals = ClientPacket(51, 18);
    totals[7] = 1;
    PutU32At(totals, 8, 5);
    rig.client.Feed(totals);
    EXPECT_EQ(SystemLines(rig), (std::vector<std::u16string>{u"----- Players Online -----", u"Total: 5",
                                                             u"-------------------------------"}));

    ChatRig zones;
    std::vector<std::uint8_t> packet = ClientPacket(51, 18 + 3 * 9);
    PutU32At(packet, 8, 2);
    PutU32At(packet, 12, 1);
    packet[17] = 1;
    auto zoneAt = [&](std::size_t record, std::uint16_t zone, std::uint16_t instance, std::uint32_t clone) {
        PutU16At(packet, 18 + record * 9 + 1, zone);
        PutU16At(packet, 18 + record * 9 + 3, instance);
        PutU32At(packet, 18 + record * 9 + 5, clone);
    };
    zoneAt(0, 1200, 1, 0);
    zoneAt(1, 1000, 0, 7);
    zoneAt(2, 1200, 1, 0);
    zones.client.Feed(packet);
    EXPECT_EQ(SystemLines(zones),
              (std::vector<std::u16string>{u"----- Players Online -----", u"Players: 2 Zone: 1200(I:1)",
                                           u"Players: 1 Zone: 1000(I:0)(C:7)", u"Total: 3 (2 real, 1 sims)",
                                           u"-------------------------------"}));

    // Counts beyond the packet read only the records that are there.
    ChatRig cut;
    PutU32At(packet, 8, 0xFFFFFFFF);
    cut.client.Feed(packet);
    EXPECT_EQ(SystemLines(cut).size(), 5u);
}

TEST(ModeratorAnswers, WhoTransferAndMonitor) {
    ChatRig rig;
    std::vector<std::uint8_t> who = ClientPacket(52, 82);
    who[7] = 1;
    PutU16At(who, 8, 1100);
    PutU16At(who, 10, 2);
    PutWideAt(who, 16, std::u16string(33, u'z'));  // the 33rd unit ends the name whatever it is
    rig.client.Feed(who);
    ASSERT_EQ(SystemLines(rig).size(), 1u);
    EXPECT_EQ(SystemLines(rig)[0], u"Player:" + std::u16string(32, u'z') + u" Zone: 1100(I:2)");

    std::vector<std::uint8_t> transfer = ClientPacket(14, 43);
    PutU16At(transfer, 40, 2);
    rig.client.Feed(transfer);
    EXPECT_EQ(SystemLines(rig).back(),
              u"Map change failed: Target specific instance was full, please try again later.");
    EXPECT_TRUE(rig.client.WorldLink().IsSet());

    ZatNetworkClient::SetBrowserOpener([](const std::string& url) { g_openedUrl = url; });
    std::vector<std::uint8_t> monitor = ClientPacket(17, 14);
    PutU16At(monitor, 7, 8080);
    monitor[9] = 1;
    monitor[10] = 1;
    monitor[12] = 1;
    rig.client.Feed(monitor);
    EXPECT_TRUE(g_openedUrl.empty());  // nobody asked
    EXPECT_EQ(SystemLines(rig).back(), u"Supported pages: sum, who, ");
    rig.client.ExpectHttpMonitorInfo();
    rig.client.Feed(monitor);
    EXPECT_EQ(g_openedUrl, "http://127.0.0.1:8080/sum");
    ZatNetworkClient::SetBrowserOpener(nullptr);
    g_openedUrl.clear();
}

}  // namespace
}  // namespace zatnet
