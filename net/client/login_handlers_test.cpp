// The handlers of the login flow, fed packets directly: server notices,
// drops, the login queue, brick models, character answers and the
// load-zone answer, with fake interfaces in the slots they reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/test_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/version_features.h"
#include "net/client/fake_servers_testutil.h"
#include "net/client/network_notices.h"
#include "net/client/world_packets.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

constexpr NetID kAuthId = 3;
constexpr NetID kWorldId = 4;

struct HandlerRig {
    HandlerRig() : client(net::HandDrivenLoopbackOptions()) {
        client.SetAuthLink(ServerLink{kAuthId, 0x0100007F, 1001});
        client.SetWorldLink(ServerLink{kWorldId, 0x0100007F, 2002});
    }
    ~HandlerRig() {
        while (InterfaceMessage* message = ui.PopMessage()) delete message;
    }
    // Takes what the UI was posted.
    void Drain() {
        while (InterfaceMessage* message = ui.PopMessage()) posted.emplace_back(message);
    }
    template <typename T>
    std::vector<const T*> Posted(std::uint32_t id) {
        Drain();
        std::vector<const T*> found;
        for (const auto& message : posted) {
            if (message->m_id == id) found.push_back(static_cast<const T*>(message.get()));
        }
        return found;
    }
    std::vector<std::u16string> Popups() {
        std::vector<std::u16string> texts;
        for (const auto* popup : Posted<UIMessage14083>(UIMessage14083::kId)) texts.push_back(popup->m_text);
        return texts;
    }
    std::vector<int> Results() {
        std::vector<int> results;
        for (const auto* r : Posted<UINetworkResultRequest>(UINetworkResultRequest::kId))
            results.push_back(r->m_result);
        return results;
    }
    std::vector<int> States() {
        std::vector<int> states;
        for (const auto* s : Posted<UINetworkStateRequest>(UINetworkStateRequest::kId))
            states.push_back(s->m_state);
        return states;
    }
    bool Dispatch(const std::vector<std::uint8_t>& packet, NetID from) {
        return client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), from);
    }
    bool LevelGot(std::uint32_t id) const {
        for (std::uint32_t got : levelIds) {
            if (got == id) return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<InterfaceMessage>> posted;
    std::vector<std::uint32_t> uiDispatched;
    std::vector<std::uint32_t> levelIds;
    std::vector<std::uint32_t> resmgrIds;
    bool levelHandlesWorldChange = false;
    bool uiHandlesTimeout = false;
    std::vector<std::array<std::uint8_t, kBrickModelEntryBytes>> brickEntries;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> characterResults;

    ScopedAnsweringInterface ui{
        ZAT_MAIN_INTERFACE_UI, [this](InterfaceMessage* message) {
            uiDispatched.push_back(message->m_id);
            if (message->m_id == UIRequest14070::kId)
                static_cast<UIRequest14070*>(message)->m_handled = uiHandlesTimeout;
            if (message->m_id == UIBrickModelsRequest::kId)
                brickEntries = static_cast<UIBrickModelsRequest*>(message)->m_entries;
            if (message->m_id == 14090 || message->m_id == 14092) {
                characterResults.push_back(
                    {message->m_id, static_cast<UICharacterResultRequest*>(message)->m_result});
            }
            return true;
        }};
    ScopedAnsweringInterface level{ZAT_MAIN_INTERFACE_LEVEL, [this](InterfaceMessage* message) {
                                       levelIds.push_back(message->m_id);
                                       return message->m_id == 7037 && levelHandlesWorldChange;
                                   }};
    ScopedAnsweringInterface resmgr{ZAT_MAIN_INTERFACE_RESMGR, [this](InterfaceMessage* message) {
                                        resmgrIds.push_back(message->m_id);
                                        return true;
                                    }};
    ZatNetworkClient client;
};

std::vector<std::uint8_t> TwoWordPacket(std::uint16_t type, std::uint32_t id, std::uint32_t first,
                                        std::uint32_t second, std::size_t length) {
    std::vector<std::uint8_t> packet(length, 0);
    WriteGameHeader(packet.data(), type, id);
    for (int i = 0; i < 4; ++i) {
        packet[7 + i] = static_cast<std::uint8_t>(first >> (8 * i));
        if (11 + i < static_cast<int>(length)) packet[11 + i] = static_cast<std::uint8_t>(second >> (8 * i));
    }
    return packet;
}

TEST(LoginHandlers, AuthDropsReportTheirReason) {
    struct Case {
        ConnectionDropReason reason;
        std::vector<int> results;
        std::vector<int> states;
    };
    const Case cases[] = {
        {kDropUnknown, {1}, {0}},
        {kDropAttemptFailed, {0}, {0}},
        {kDropRemoteDisconnected, {}, {}},
        {kDropNoFreeIncoming, {0}, {0}},
        {kDropConnectionLost, {0}, {0}},
        {kDropPublicKeyMismatch, {0}, {0}},
        {kDropBanned, {0}, {0}},
        {kDropInvalidPassword, {1}, {0}},
        {kDropClosedWithoutNotice, {0}, {0}},
        {kDropReconnected, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        HandlerRig rig;
        rig.client.OnConnectionDropped(0x0100007F, 1001, kAuthId, c.reason);
        EXPECT_FALSE(rig.client.AuthLink().IsSet());
        EXPECT_TRUE(rig.client.WorldLink().IsSet());
        EXPECT_EQ(rig.Results(), c.results);
        EXPECT_EQ(rig.States(), c.states);
    }
}

TEST(LoginHandlers, WorldDropsReturnToTheFrontEndWithTheirText) {
    struct Case {
        ConnectionDropReason reason;
        bool levelHandles;
        bool uiHandlesTimeout;
        std::vector<std::u16string> popups;
        bool frontEnd;
        bool linkKept;
    };
    const Case cases[] = {
        {kDropReconnected, false, false, {}, false, true},
        {kDropUnknown, false, false, {u"NET_CONNDROP_WORLD_REFUSED"}, true, false},
        {kDropConnectionLost, false, false, {u"NET_CONNDROP_WORLD_LOST"}, true, false},
        {kDropConnectionLost, true, false, {}, false, false},
        {kDropAttemptFailed, false, false, {u"NET_CONNDROP_WORLD_TIMEOUT"}, true, false},
        {kDropAttemptFailed, false, true, {}, true, false},
        {kDropRemoteDisconnected, false, false, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        HandlerRig rig;
        rig.client.SetAuthLink(ServerLink{});
        rig.levelHandlesWorldChange = c.levelHandles;
        rig.uiHandlesTimeout = c.uiHandlesTimeout;
        rig.client.OnConnectionDropped(0x0100007F, 2002, kWorldId, c.reason);
        EXPECT_EQ(rig.client.WorldLink().IsSet(), c.linkKept);
        EXPECT_EQ(rig.Popups(), c.popups);
        const auto opened = rig.Posted<UIOpenSceneRequest>(UIOpenSceneRequest::kId);
        EXPECT_EQ(!opened.empty(), c.frontEnd);
        if (c.levelHandles) {
            EXPECT_TRUE(rig.LevelGot(7275));
        }
        if (c.uiHandlesTimeout) {
            EXPECT_EQ(rig.Results(), std::vector<int>{3});
        }
    }
}

TEST(LoginHandlers, WorldDisconnectNoticesShowTheirText) {
    struct Case {
        std::uint32_t reason;
        std::u16string popup;
    };
    const Case cases[] = {
        {4, u"NET_DISCONNECT_OTHER_ACCOUNT"},
        {5, u"NET_DISCONNECT_SERVER_SHUTDOWN"},
        {6, u"NET_DISCONNECT_BAD_MAP"},
        {7, u"NET_DISCONNECT_INVALID_SESSION"},
        {8, u"NET_DISCONNECT_NO_PENDING"},
        {9, u"NET_DISCONNECT_NO_CHARACTER"},
        {10, u"NET_DISCONNECT_CORRUPT_CHARACTER"},
        {11, u""},
        {14, u"NET_DISCONNECT_PLAY_SCHEDULE_TIME_UP"},
        {12, u"NET_DISCONNECT_UNKNOWN_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        HandlerRig rig;
        EXPECT_TRUE(rig.Dispatch(TwoWordPacket(SERVER, 1, c.reason, 0, 15), kWorldId));
        EXPECT_TRUE(rig.LevelGot(7037));
        EXPECT_EQ(rig.Popups(),
                  c.popup.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.popup});
        // Back at the front end, both connections closed.
        EXPECT_FALSE(rig.client.WorldLink().IsSet());
        EXPECT_FALSE(rig.client.AuthLink().IsSet());
        EXPECT_FALSE(rig.Posted<UIOpenSceneRequest>(UIOpenSceneRequest::kId).empty());
    }
}

TEST(LoginHandlers, AuthDisconnectNoticesPostTheirResult) {
    struct Case {
        std::uint32_t reason, version;
        std::vector<int> results;
    };
    const Case cases[] = {{0, 0, {0}}, {3, 0, {0}}, {1, 2, {1}}, {1, 0, {2}}, {2, 5, {}}, {6, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        HandlerRig rig;
        EXPECT_TRUE(rig.Dispatch(TwoWordPacket(SERVER, 1, c.reason, c.version, 15), kAuthId));
        EXPECT_EQ(rig.Results(), c.results);
        EXPECT_TRUE(rig.Popups().empty());
    }
    // A notice shorter than its two words reaches no handler.
    HandlerRig rig;
    EXPECT_FALSE(rig.Dispatch(TwoWordPacket(SERVER, 1, 1, 2, 14), kAuthId));
    EXPECT_TRUE(rig.Results().empty());
}

TEST(LoginHandlers, DuplicateLoginNoticeShowsAPopupOnlyWhenAsked) {
    for (std::uint32_t show : {0u, 1u}) {
        HandlerRig rig;
        auto packet = TwoWordPacket(SERVER, 2, 0, 0, 12);
        packet[11] = static_cast<std::uint8_t>(show);
        EXPECT_TRUE(rig.Dispatch(packet, kWorldId));
        EXPECT_EQ(rig.Popups().size(), show);
    }
}

TEST(LoginHandlers, LoginQueuePicksItsPhraseByPosition) {
    for (std::uint32_t position : {1u, 7u}) {
        HandlerRig rig;
        auto packet = TwoWordPacket(CLIENT, 61, position, 3, 19);
        EXPECT_TRUE(rig.Dispatch(packet, kAuthId));
        const auto states = rig.Posted<UINetworkStateRequest>(UINetworkStateRequest::kId);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0]->m_state, -1);
        EXPECT_EQ(states[0]->m_text, position == 1
                                         ? u"FE_LOGIN_FEEDBACK_IN_QUEUE2FE_LOGIN_FEEDBACK_IN_QUEUE3"
                                         : u"FE_LOGIN_FEEDBACK_IN_QUEUE1FE_LOGIN_FEEDBACK_IN_QUEUE3");
    }
}

std::vector<std::uint8_t> BrickModelsPacket(const std::u16string& name, std::uint16_t count,
                                            std::size_t extra = 0) {
    std::vector<std::uint8_t> packet(73 + kBrickModelEntryBytes * count + extra, 0);
    WriteGameHeader(packet.data(), CLIENT, 24);
    for (std::size_t i = 0; i < name.size(); ++i) packet[7 + 2 * i] = static_cast<std::uint8_t>(name[i]);
    packet[71] = static_cast<std::uint8_t>(count);
    for (std::size_t i = 73; i < packet.size(); ++i) packet[i] = static_cast<std::uint8_t>(i);
    return packet;
}

TEST(LoginHandlers, BrickModelsNeedTheirExactLength) {
    {
        HandlerRig rig;
        rig.Dispatch(BrickModelsPacket(u"maker", 0), kWorldId);
        EXPECT_EQ(rig.Popups(),
                  std::vector<std::u16string>{
                      u"Error retrieving BBB objects: Cannot find any objects from account maker"});
    }
    {
        HandlerRig rig;
        rig.Dispatch(BrickModelsPacket(u"", 0), kWorldId);
        EXPECT_TRUE(rig.Popups().empty());
    }
    {
        HandlerRig rig;
        rig.Dispatch(BrickModelsPacket(u"maker", 2), kWorldId);
        ASSERT_EQ(rig.brickEntries.size(), 2u);
        EXPECT_EQ(rig.brickEntries[1][0], static_cast<std::uint8_t>(73 + 144));
        EXPECT_EQ(rig.Popups().size(), 1u);
    }
    {
        HandlerRig rig;
        rig.Dispatch(BrickModelsPacket(u"maker", 2, 1), kWorldId);
        EXPECT_TRUE(rig.brickEntries.empty());
        EXPECT_TRUE(rig.Popups().empty());
    }
}

TEST(LoginHandlers, CharacterAnswersReachTheUI) {
    HandlerRig rig;
    rig.Dispatch(FakeResultPacket(7, 1), kWorldId);
    rig.Dispatch(FakeResultPacket(8, 0), kWorldId);
    rig.Dispatch(FakeResultPacket(11, 0), kWorldId);
    EXPECT_EQ(rig.characterResults,
              (std::vector<std::pair<std::uint32_t, std::uint8_t>>{{14092, 1}, {14090, 0}}));
    EXPECT_NE(std::find(rig.uiDispatched.begin(), rig.uiDispatched.end(), UIMovieCallRequest::kId),
              rig.uiDispatched.end());
    const auto deleted = rig.Posted<UICharacterDeletedRequest>(UICharacterDeletedRequest::kId);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_FALSE(deleted[0]->m_deleted);
}

TEST(LoginHandlers, AccountCreateAnswersCloseTheAuthLink) {
    struct Case {
        std::uint8_t result;
        std::vector<std::u16string> popups;
    };
    const Case cases[] = {{0, {u"NET_ACCOUNT_CREATE_SUCCESS"}},
                          {1, {u"NET_ACCOUNT_CREATE_FAIL_GENERAL"}},
                          {2, {u"NET_ACCOUNT_CREATE_FAIL_ACCOUNT_EXISTS"}},
                          {3, {}}};
    for (const Case& c : cases) {
        HandlerRig rig;
        EXPECT_FALSE(rig.Dispatch(FakeResultPacket(10, c.result), kWorldId));
        EXPECT_TRUE(rig.client.AuthLink().IsSet());
        EXPECT_TRUE(rig.Dispatch(FakeResultPacket(10, c.result), kAuthId));
        EXPECT_FALSE(rig.client.AuthLink().IsSet());
        EXPECT_EQ(rig.Popups(), c.popups);
    }
}

TEST(LoginHandlers, LoadZoneWhileTheLevelChangesWorldsClosesTheWorldLink) {
    HandlerRig rig;
    rig.levelHandlesWorldChange = true;
    rig.Dispatch(FakeLoadZone(1200, 0, 0, 5), kWorldId);
    EXPECT_FALSE(rig.client.WorldLink().IsSet());
    EXPECT_TRUE(std::find(rig.resmgrIds.begin(), rig.resmgrIds.end(), ResMgrMessage11003::kId) ==
                rig.resmgrIds.end());
    EXPECT_EQ(rig.client.MapChecksum(), 0u);
}

TEST(LoginHandlers, LocalCharacterKeepsAValidRotationAndSkipsAKnownObject) {
    const float turned[4] = {0.0f, 0.70710678f, 0.0f, 0.70710678f};
    {
        HandlerRig rig;
        rig.Dispatch(FakeLocalCharacter(77, turned), kWorldId);
        std::vector<std::unique_ptr<InterfaceMessage>> posted;
        while (InterfaceMessage* message = rig.resmgr.PopMessage()) posted.emplace_back(message);
        ASSERT_EQ(posted.size(), 1u);
        const auto* create = static_cast<const ResMgrRequest11005*>(posted[0].get());
        EXPECT_FLOAT_EQ(create->m_rotation[1], turned[1]);
        EXPECT_EQ(rig.client.LocalCharacterId(), 77u);
    }
    {
        HandlerRig rig;
        ScopedAnsweringInterface objects(ZAT_MAIN_INTERFACE_GAMEOBJ, [](InterfaceMessage* message) {
            return message->m_id == GetObjectByIDRequest::kId;
        });
        rig.Dispatch(FakeLocalCharacter(77, turned), kWorldId);
        EXPECT_EQ(rig.resmgr.PopMessage(), nullptr);
    }
    {
        // A store whose announced length runs past the packet is dropped.
        HandlerRig rig;
        auto packet = FakeLocalCharacter(77, turned);
        packet[7] = static_cast<std::uint8_t>(packet[7] + 1);
        rig.Dispatch(packet, kWorldId);
        EXPECT_EQ(rig.resmgr.PopMessage(), nullptr);
        EXPECT_EQ(rig.client.LocalCharacterId(), 0u);
    }
}

TEST(LoginHandlers, LoginResponseGrantsTheServersFeatures) {
    VersionFeatures& features = VersionFeatures::Get();
    const VersionFeatures saved = features;
    HandlerRig rig;
    bool askedForZones = false;
    ScopedAnsweringInterface objects(ZAT_MAIN_INTERFACE_GAMEOBJ, [&](InterfaceMessage* message) {
        askedForZones |= message->m_id == DBTableQueryRequest::kId;
        return false;
    });
    auto response = FakeLoginResponse(1, u"key", "", 0);
    const char* names[] = {"racing", "", "pets"};
    for (int i = 0; i < 3; ++i) std::memcpy(&response[8 + 33 * i], names[i], std::strlen(names[i]));
    response[272] = 2;
    response[274] = 7;
    response[276] = 9;
    EXPECT_TRUE(rig.Dispatch(response, kAuthId));
    EXPECT_EQ(features.m_serverFeatures, (std::set<std::string>{"pets", "racing"}));
    EXPECT_EQ(features.m_versionMajor, 2);
    EXPECT_EQ(features.m_versionCurrent, 7);
    EXPECT_EQ(features.m_versionMinor, 9);
    EXPECT_TRUE(askedForZones);
    // An empty world address: no world server.
    EXPECT_EQ(rig.Results(), std::vector<int>{3});
    EXPECT_EQ(rig.States(), std::vector<int>{0});
    features.m_serverFeatures = saved.m_serverFeatures;
    features.m_versionMajor = saved.m_versionMajor;
    features.m_versionCurrent = saved.m_versionCurrent;
    features.m_versionMinor = saved.m_versionMinor;
}

TEST(NetworkNotices, FillPhraseUsesOnlyTheGivenValues) {
    struct Case {
        std::u16string phrase;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"Queue %d of %u", u"Queue 5 of 9"}, {u"%s logged off (100%%)", u"5 logged off (100%)"},
        {u"%s %s %s %n %p", u"5 9  "},        {u"%-10.3ls!", u"5!"},
        {u"ends with %", u"ends with %"},     {u"plain", u"plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillPhrase(c.phrase, {u"5", u"9"}, 511), c.expected);
    }
    EXPECT_EQ(FillPhrase(u"%s", {std::u16string(600, u'x')}, 511).size(), 511u);
}

}  // namespace
}  // namespace zatnet
