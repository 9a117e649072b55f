// The network interface against a fake authentication server and a fake
// world server on 127.0.0.1: login, character selection, the character
// login and the zone-ready report; and the interface's own requests.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/test_interface_testutil.h"
#include "client/core/requests/pointer_payload_message.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "client/core/requests/requests_9000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/ui/ui_value_setters.h"
#include "net/client/fake_servers_testutil.h"
#include "net/client/world_packets.h"
#include "net/interface/zat_network_interface.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

constexpr const char* kChecksum = "0123456789abcdef0123456789abcdef";

// What one fake interface was handed: dispatched ids, and the posted
// messages, kept until the rig ends.
struct Received {
    std::vector<std::uint32_t> dispatched;
    std::vector<std::unique_ptr<InterfaceMessage>> posted;

    std::vector<std::uint32_t> PostedIds() const {
        std::vector<std::uint32_t> ids;
        for (const auto& message : posted) ids.push_back(message->m_id);
        return ids;
    }
    template <typename T>
    std::vector<const T*> Posted(std::uint32_t id) const {
        std::vector<const T*> found;
        for (const auto& message : posted) {
            if (message->m_id == id) found.push_back(static_cast<const T*>(message.get()));
        }
        return found;
    }
    bool Dispatched(std::uint32_t id) const {
        for (std::uint32_t got : dispatched) {
            if (got == id) return true;
        }
        return false;
    }
};

struct NetworkRig {
    NetworkRig() {
        auth.worldPort = world.Port();
        world.databaseChecksum = kChecksum;
        network = std::make_unique<ZatNetworkInterface>(net::HandDrivenLoopbackOptions());
        ZatInterfaceManager::Get()->RegisterInterface(network.get());
        network->Startup();
    }
    ~NetworkRig() {
        ZatInterfaceManager::Get()->RemoveInterface(kNetworkInterfaceIndex);
        network.reset();
        ClearAllSlots();
    }

    void Drain(ZatInterface& iface, Received& into) {
        while (InterfaceMessage* message = iface.PopMessage()) into.posted.emplace_back(message);
    }
    void Frame() {
        auth.Poll();
        world.Poll();
        network->Run(0, 0.016f);
        Drain(ui, uiGot);
        Drain(resmgr, resmgrGot);
    }
    bool Pump(const std::function<bool()>& done, int maxMs = 5000) {
        return net::PumpUntil(
            {&auth.peer.GetPeer(), &world.peer.GetPeer(), &network->Client().GetPeer()},
            [&] {
                Frame();
                return done();
            },
            maxMs);
    }
    std::vector<int> States() const {
        std::vector<int> states;
        for (const auto* state : uiGot.Posted<UINetworkStateRequest>(UINetworkStateRequest::kId)) {
            states.push_back(state->m_state);
        }
        return states;
    }
    std::vector<std::string> OpenedScenes() const {
        std::vector<std::string> scenes;
        for (const auto* open : uiGot.Posted<UIOpenSceneRequest>(UIOpenSceneRequest::kId))
            scenes.push_back(open->m_scene);
        return scenes;
    }
    void LogIn() {
        NetworkLoginRequest login(8000, u"builder", u"hunter2");
        EXPECT_TRUE(network->HandleMessage(&login));
        ASSERT_TRUE(
            Pump([&] { return !uiGot.Posted<UICharacterListRequest>(UICharacterListRequest::kId).empty(); }));
    }

    FakeAuthServer auth;
    FakeWorldServer world;
    std::uint32_t outstandingLoads = 0;
    std::vector<ZatZoneID> loadedZones;
    std::vector<NiPoint3> spawns;
    std::vector<std::uint32_t> physicsZones;
    Received uiGot, resmgrGot, gameObjGot;
    bool levelHandlesWorldChange = false;

    ScopedAnsweringInterface config{ZAT_MAIN_INTERFACE_CFG, [this](InterfaceMessage* message) {
                                        if (message->m_id != CFGGetValueRequest::kId) return false;
                                        auto* get = static_cast<CFGGetValueRequest*>(message);
                                        if (get->m_values.Has(u"AUTHSERVERPORT"))
                                            get->m_values.SetUInt32(u"AUTHSERVERPORT", auth.Port());
                                        return true;
                                    }};
    ScopedAnsweringInterface resmgr{
        ZAT_MAIN_INTERFACE_RESMGR, [this](InterfaceMessage* message) {
            resmgrGot.dispatched.push_back(message->m_id);
            if (message->m_id == ResMgrMessage11009::kId)
                static_cast<ResMgrMessage11009*>(message)->m_total = outstandingLoads;
            if (message->m_id == ResMgrMessage11003::kId) {
                loadedZones.push_back(static_cast<ResMgrMessage11003*>(message)->m_zone);
                spawns.push_back(static_cast<ResMgrMessage11003*>(message)->m_position);
            }
            return true;
        }};
    ScopedAnsweringInterface gameObj{
        ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
            gameObjGot.dispatched.push_back(message->m_id);
            if (message->m_id == GetClientDatabaseChecksumRequest::kId) {
                static_cast<GetClientDatabaseChecksumRequest*>(message)->m_checksum = kChecksum;
                return true;
            }
            if (message->m_id == GetLocalCharacterIDRequest::kId)
                static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = localCharacter;
            return message->m_id == GetLocalCharacterIDRequest::kId;
        }};
    ScopedAnsweringInterface level{ZAT_MAIN_INTERFACE_LEVEL, [this](InterfaceMessage* message) {
                                       return message->m_id == 7037 && levelHandlesWorldChange;
                                   }};
    ScopedAnsweringInterface physics{
        ZAT_MAIN_INTERFACE_PHYSICS, [this](InterfaceMessage* message) {
            if (message->m_id == PhysicsRequest9028::kId)
                physicsZones.push_back(static_cast<PhysicsRequest9028*>(message)->m_zone);
            return true;
        }};
    ScopedAnsweringInterface ui{
        ZAT_MAIN_INTERFACE_UI, [this](InterfaceMessage* message) {
            uiGot.dispatched.push_back(message->m_id);
            if (message->m_id == UICharacterResultRequest::kIds[1]) {
                createResults.push_back(static_cast<UICharacterResultRequest*>(message)->m_result);
            }
            if (message->m_id == UISendMessageRequest::kId) {
                auto* send = static_cast<UISendMessageRequest*>(message);
                uiCalls.emplace_back(send->m_function, send->m_argument.Kit());
            }
            if (message->m_id == RegisterUIListenerMessage::kId) {
                auto* listen = static_cast<RegisterUIListenerMessage*>(message);
                uiListeners[listen->m_listenerName] = listen->m_callback;
            }
            return true;
        }};
    std::uint64_t localCharacter = 0;
    std::vector<std::pair<std::string, ui::KitValue>> uiCalls;
    std::map<std::string, MemberCallback> uiListeners;
    std::vector<std::uint8_t> createResults;
    std::unique_ptr<ZatNetworkInterface> network;
};

TEST(NetworkInterface, LoginAndCharacterSelectionAgainstTheFakeServers) {
    NetworkRig rig;
    rig.LogIn();
    EXPECT_EQ(rig.States(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(rig.uiGot.Posted<UINetworkResultRequest>(UINetworkResultRequest::kId).empty());
    EXPECT_TRUE(rig.world.validated);
    const auto lists = rig.uiGot.Posted<UICharacterListRequest>(UICharacterListRequest::kId);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->m_count, 2);
    EXPECT_EQ(lists[0]->m_records[0][0], 0xA0);
    EXPECT_EQ(lists[0]->m_records[1][215], 0xA1);
    EXPECT_EQ(lists[0]->m_records[2][0], 0);
    EXPECT_EQ(lists[0]->m_items[1], (std::vector<std::uint32_t>{6010, 6011}));
    EXPECT_EQ(rig.OpenedScenes(),
              (std::vector<std::string>{"LoginVignettes", "CharacterSelection", "FEHelpScreen"}));

    // Creation: WORLD 3, the result, and a new list with the third character.
    NetworkCharacterCreateRequest create;
    create.m_name = u"Brickster";
    create.m_appearance[0] = 7;
    create.m_nameParts = {1, 2, 3};
    EXPECT_TRUE(rig.network->HandleMessage(&create));
    ASSERT_TRUE(rig.Pump(
        [&] { return rig.uiGot.Posted<UICharacterListRequest>(UICharacterListRequest::kId).size() == 2; }));
    const FakeGotPacket* created = rig.world.Find(WORLD, 3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->body.size(), 135u);
    EXPECT_EQ(FakeBodyText(created->body, 7, 33), u"Brickster");
    EXPECT_EQ(rig.createResults, std::vector<std::uint8_t>{0});
    EXPECT_EQ(rig.uiGot.Posted<UICharacterListRequest>(UICharacterListRequest::kId)[1]->m_count, 3);

    // Deletion: WORLD 6 and the deleted notice.
    NetworkCharacterRequest remove(8008, rig.world.characterId + 1);
    EXPECT_TRUE(rig.network->HandleMessage(&remove));
    ASSERT_TRUE(rig.Pump([&] {
        return !rig.uiGot.Posted<UICharacterDeletedRequest>(UICharacterDeletedRequest::kId).empty();
    }));
    ASSERT_NE(rig.world.Find(WORLD, 6), nullptr);
    EXPECT_EQ(rig.world.Find(WORLD, 6)->body.size(), 15u);
    EXPECT_TRUE(rig.uiGot.Posted<UICharacterDeletedRequest>(UICharacterDeletedRequest::kId)[0]->m_deleted);

    // The character login: the local character and the zone to load.
    NetworkCharacterRequest play(8005, rig.world.characterId);
    EXPECT_TRUE(rig.network->HandleMessage(&play));
    ASSERT_TRUE(rig.Pump([&] { return !rig.loadedZones.empty(); }));
    ASSERT_NE(rig.world.Find(WORLD, 4), nullptr);
    EXPECT_EQ(rig.network->Client().LocalCharacterId(), rig.world.characterId);
    const auto creates = rig.resmgrGot.Posted<ResMgrRequest11005>(ResMgrRequest11005::kId);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]->m_objectId, rig.world.characterId);
    EXPECT_EQ(creates[0]->m_rotation, (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(creates[0]->m_config.GetFloatValue(u"rotation.w"), 1.0f);
    ASSERT_NE(creates[0]->m_xmlDocument, nullptr);
    EXPECT_EQ(creates[0]->m_flags[0], 1);
    EXPECT_TRUE(rig.network->CharacterPending());
    EXPECT_EQ(rig.loadedZones[0], ZatZoneID(1100, 0, 0));
    EXPECT_EQ(rig.spawns[0].x, 1.5f);
    EXPECT_EQ(rig.network->Client().MapChecksum(), rig.world.mapChecksum);

    NetworkZoneFlagRequest flag;
    EXPECT_TRUE(rig.network->HandleMessage(&flag));
    EXPECT_EQ(flag.m_flag, 0x7F);

    // The zone has loaded: after 8060 and the loads are done, WORLD 19.
    rig.outstandingLoads = 2;
    auto* ready = NewNetworkMessage8060();
    ready->m_zone = ZatZoneID(1100, 0, 0);
    ready->m_word = rig.world.mapChecksum;
    ZatInterfaceManager::Get()->PostMessage(kNetworkInterfaceIndex, 1.0f, ready);
    rig.Frame();
    EXPECT_TRUE(rig.network->ZoneLoadPending());
    EXPECT_FALSE(rig.network->MapVersionInvalid());
    EXPECT_EQ(rig.physicsZones, std::vector<std::uint32_t>{1100});
    rig.Pump([] { return false; }, 50);
    EXPECT_FALSE(rig.world.Has(WORLD, 19));
    rig.outstandingLoads = 0;
    ASSERT_TRUE(rig.Pump([&] { return rig.world.Has(WORLD, 19); }));
    const FakeGotPacket* complete = rig.world.Find(WORLD, 19);
    ASSERT_EQ(complete->body.size(), 15u);
    EXPECT_EQ(complete->body[7] | (complete->body[8] << 8), 1100);
    EXPECT_FALSE(rig.network->ZoneLoadPending());
    EXPECT_TRUE(rig.resmgrGot.Dispatched(ResMgrRequest11044::kId));

    // The character is ready: the UI hears of it once.
    NetworkCharacterReadyRequest readyCharacter;
    rig.network->HandleMessage(&readyCharacter);
    rig.Frame();
    EXPECT_EQ(rig.uiGot.Posted<UINoticeRequest>(14086).size(), 1u);
    EXPECT_FALSE(rig.network->CharacterPending());
}

TEST(NetworkInterface, WrongDatabaseChecksumIsNotValidated) {
    NetworkRig rig;
    rig.world.databaseChecksum = "ffffffffffffffffffffffffffffffff";
    NetworkLoginRequest login(8000, u"builder", u"hunter2");
    rig.network->HandleMessage(&login);
    ASSERT_TRUE(rig.Pump([&] { return rig.world.refusedValidation; }));
    EXPECT_FALSE(rig.world.validated);
}

TEST(NetworkInterface, LoginResultCodesReachTheUI) {
    struct Case {
        std::uint8_t code;
        int result;  // -1: none
        bool popup;
    };
    const Case cases[] = {{2, 6, false},  {6, 4, false},  {7, 7, false},  {8, 4, false}, {9, 4, false},
                          {10, 4, false}, {13, -1, true}, {14, -1, true}, {42, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        NetworkRig rig;
        rig.auth.result = c.code;
        NetworkLoginRequest login(8000, u"builder", u"hunter2");
        rig.network->HandleMessage(&login);
        ASSERT_TRUE(rig.Pump([&] { return !rig.States().empty() && rig.States().back() == 7; }));
        const auto results = rig.uiGot.Posted<UINetworkResultRequest>(UINetworkResultRequest::kId);
        if (c.result < 0) {
            EXPECT_TRUE(results.empty());
        } else {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0]->m_result, c.result);
        }
        EXPECT_EQ(rig.uiGot.Posted<UIMessage14083>(UIMessage14083::kId).size(), c.popup ? 1u : 0u);
        EXPECT_FALSE(rig.network->Client().AuthLink().IsSet());
        EXPECT_FALSE(rig.world.Has(WORLD, 1));
    }
}

TEST(NetworkInterface, ChecksumMismatchMarksTheMapInvalidAndTheCharacterReturnsToTheFrontEnd) {
    NetworkRig rig;
    NetworkMessage8060 ready;
    ready.m_zone = ZatZoneID(1200, 1, 2);
    ready.m_word = 99;
    EXPECT_TRUE(rig.network->HandleMessage(&ready));
    EXPECT_TRUE(rig.network->MapVersionInvalid());
    EXPECT_TRUE(rig.network->ZoneLoadPending());

    NetworkLocalCharacterCreatedRequest created;
    rig.network->HandleMessage(&created);
    rig.Frame();
    const auto popups = rig.uiGot.Posted<UIMessage14083>(UIMessage14083::kId);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->m_text, u"NET_INVALID_MAP_VERSION");
    EXPECT_EQ(popups[0]->m_buttonLabel, u"Ok");
    // The front-end reset cleared the flags (request 8011 to itself).
    EXPECT_FALSE(rig.network->MapVersionInvalid());
    EXPECT_FALSE(rig.network->CharacterPending());
    const auto scenes = rig.OpenedScenes();
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"LoginVignettes", "LoginScreen", "FEHelpScreen", "GenericPopup"}));

    // The same checksum as the load-zone answer's (0 here) clears the mark.
    ready.m_word = 0;
    rig.network->HandleMessage(&ready);
    EXPECT_FALSE(rig.network->MapVersionInvalid());
}

TEST(NetworkInterface, MailRoundAgainstTheFakeWorldServer) {
    NetworkRig rig;
    rig.LogIn();
    rig.localCharacter = rig.world.characterId;
    // The local character is made and the map version was accepted: the
    // mailbox movies may call the mail object from now on.
    NetworkLocalCharacterCreatedRequest created;
    rig.network->HandleMessage(&created);
    ASSERT_EQ(rig.uiListeners.size(), 6u);
    const auto call = [&rig](const std::string& name,
                             const std::vector<std::pair<const char*, std::string>>& texts) {
        UIValue args(nullptr);
        for (const auto& [member, text] : texts) {
            UIValue value(nullptr);
            SetUIValueString(value, text.c_str());
            args.SetMember(member, value);
        }
        rig.uiListeners.at(name).Call<void, const UIValue&>(args);
    };
    const auto responses = [&rig](const std::string& function) {
        std::vector<ui::KitValue> found;
        for (const auto& [name, argument] : rig.uiCalls) {
            if (name == function) found.push_back(argument);
        }
        return found;
    };
    const auto member = [](const ui::KitValue& object, const char* name) {
        ui::KitValue value;
        object.GetMember(name, &value);
        return value;
    };

    call("SendMail", {{"playerName", "Oak"}, {"subject", "Bricks"}, {"description", "Two red ones"}});
    ASSERT_TRUE(rig.Pump([&] { return !responses("MailResponse").empty(); }));
    ASSERT_EQ(rig.world.mailbox.size(), 1u);
    EXPECT_EQ(rig.world.mailbox[0].recipient, u"Oak");
    EXPECT_EQ(rig.world.mailbox[0].text, u"Two red ones");
    EXPECT_EQ(member(responses("MailResponse")[0], "type").GetString(), "creating");
    EXPECT_TRUE(member(responses("MailResponse")[0], "Success").GetBool());

    call("GetMailList", {});
    ASSERT_TRUE(rig.Pump([&] { return !responses("LoadMailList").empty(); }));
    const ui::KitValue first = member(responses("LoadMailList")[0], "Mail1");
    EXPECT_EQ(member(first, "subject").GetWString(), u"Bricks");
    EXPECT_EQ(member(first, "mailID").GetString(), "500");
    EXPECT_TRUE(member(first, "newMessage").GetBool());
    ASSERT_EQ(rig.network->Client().Mail().Mails().size(), 1u);

    call("UpdateMailEntry", {{"mailID", "500"}});  // neither flag: nothing
    UIValue read(nullptr);
    UIValue flag(nullptr);
    SetUIValueBool(flag, true);
    read.SetMember("markAsRead", flag);
    UIValue id(nullptr);
    SetUIValueString(id, "500");
    read.SetMember("mailID", id);
    rig.uiListeners.at("UpdateMailEntry").Call<void, const UIValue&>(read);
    ASSERT_TRUE(rig.Pump([&] { return responses("MailResponse").size() == 2; }));
    EXPECT_EQ(member(responses("MailResponse")[1], "type").GetString(), "reading");
    EXPECT_TRUE(rig.world.mailbox[0].read);

    call("DeleteMail", {{"mailID", "500"}});
    ASSERT_TRUE(rig.Pump([&] { return responses("MailResponse").size() == 3; }));
    EXPECT_EQ(member(responses("MailResponse")[2], "type").GetString(), "deleting");
    EXPECT_TRUE(member(responses("MailResponse")[2], "Success").GetBool());
    EXPECT_TRUE(rig.world.mailbox.empty());
    EXPECT_TRUE(rig.network->Client().Mail().Mails().empty());
}

TEST(NetworkInterface, RequestsWithoutConnectionAnswerEmptyValues) {
    NetworkRig rig;
    for (std::uint32_t id : {8012u, 8013u, 8014u, 8015u}) {
        NetworkPingRequest ping(id);
        ping.m_ping = 5;
        EXPECT_TRUE(rig.network->HandleMessage(&ping));
        EXPECT_EQ(ping.m_ping, -1);
    }
    NetworkConnectionStateRequest state;
    state.m_authConnected = state.m_worldConnected = true;
    rig.network->HandleMessage(&state);
    EXPECT_FALSE(state.m_authConnected);
    EXPECT_FALSE(state.m_worldConnected);
    NetworkWorldAddressRequest address;
    rig.network->HandleMessage(&address);
    EXPECT_EQ(address.m_address, "");

    // Unhandled ids answer true and change nothing; 8059 answers false
    // while no construction waits.
    InterfaceMessage unhandled(8031);
    EXPECT_TRUE(rig.network->HandleMessage(&unhandled));
    NetworkRequest8059 construction;
    construction.m_objectId = 5;
    EXPECT_FALSE(rig.network->HandleMessage(&construction));
    EXPECT_FALSE(rig.network->ZoneLoadPending());

    // The mode notice without a world sends nothing but marks a zone load.
    NetworkModeNoticeRequest off(0);
    rig.network->HandleMessage(&off);
    EXPECT_TRUE(rig.network->ZoneLoadPending());
    NetworkClearFlagsRequest clear;
    rig.network->HandleMessage(&clear);
    EXPECT_FALSE(rig.network->ZoneLoadPending());
}

TEST(NetworkInterface, LinkStatisticsAreWrittenUnderTheirKeys) {
    NetworkRig rig;
    NetworkStatisticsRequest none(8017);
    none.m_result = true;
    rig.network->HandleMessage(&none);
    EXPECT_FALSE(none.m_result);
    EXPECT_EQ(none.m_values.Count(), 0);

    rig.LogIn();
    // The authentication link was closed after the login.
    NetworkStatisticsRequest auth(8016);
    rig.network->HandleMessage(&auth);
    EXPECT_FALSE(auth.m_result);

    NetworkStatisticsRequest world(8017);
    rig.network->HandleMessage(&world);
    ASSERT_TRUE(world.m_result);
    EXPECT_EQ(world.m_values.Count(), 38);
    const std::uint64_t sent = world.m_values.GetUInt64Value(u"ba");
    EXPECT_GT(sent, 0u);
    EXPECT_GT(world.m_values.GetUInt32Value(u"aa"), 0u);

    // Accumulating adds the current totals to the stored ones.
    world.m_accumulate = 1;
    rig.network->HandleMessage(&world);
    EXPECT_GE(world.m_values.GetUInt64Value(u"ba"), 2 * sent);
    // Accumulating into an empty store creates nothing.
    NetworkStatisticsRequest fresh(8017, 1, NameValue{});
    rig.network->HandleMessage(&fresh);
    EXPECT_TRUE(fresh.m_result);
    EXPECT_EQ(fresh.m_values.Count(), 0);
}

TEST(NetworkInterface, PacketStatisticsAreHandedOutByReference) {
    NetworkRig rig;
    NetworkPacketRecordingRequest on(1, 0);
    EXPECT_TRUE(rig.network->HandleMessage(&on));
    NetworkMailRequest8030 mail;
    rig.network->HandleMessage(&mail);  // no world link: recorded, then dropped
    NetworkPacketStatsRequest outgoing(8065);
    rig.network->HandleMessage(&outgoing);
    ASSERT_NE(outgoing.m_records, nullptr);
    ASSERT_EQ(outgoing.m_records->size(), 1u);
    EXPECT_EQ(outgoing.m_records->front().name, u"MSG_WORLD_CLIENT_MAIL");
    EXPECT_EQ(outgoing.m_records->front().length, 11u);
    NetworkPacketStatsRequest incoming(8066);
    rig.network->HandleMessage(&incoming);
    ASSERT_NE(incoming.m_totals, nullptr);
    EXPECT_TRUE(incoming.m_totals->empty());
}

TEST(NetworkInterface, InfoDumpNamesTheNetworkVersion) {
    NetworkRig rig;
    std::u16string text;
    rig.network->AppendInfo(text);
    EXPECT_EQ(text, u"Network Version: 1\n");
}

}  // namespace
}  // namespace zatnet
