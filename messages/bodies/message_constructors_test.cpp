// Game messages 37 to 1753 as their constructors make them, the bit-stream
// reader of nameless message 255 and the UI readers of the bodies whose
// readers the constructors come with.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "messages/bodies/body_bits_testutil.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "platform/net/bit_stream.h"
#include "platform/ui/kit_value.h"

namespace {

ui::KitValue LowBandNumber(double d) {
    ui::KitValue v;
    v.SetNumber(d);
    return v;
}

UIValue LowBandObject(std::initializer_list<std::pair<const char*, ui::KitValue>> members) {
    UIValue v(nullptr);
    v.Kit() = ui::KitValue::MakeObject();
    for (const auto& [name, value] : members) v.Kit().SetMember(name, value);
    return v;
}

TEST(MessageBodiesLowBand, AnimationAndDeathDefaults) {
    const MsgPlayAnimation play;
    EXPECT_EQ(play.fPriority, 0.4f);
    EXPECT_EQ(play.fScale, 1.0f);
    EXPECT_TRUE(play.bExpectAnimToExist);
    EXPECT_FALSE(play.bPlayImmediate);
    EXPECT_FALSE(play.bTriggerOnCompleteMsg);

    const MsgBlendPrimaryAnimation blend;
    EXPECT_EQ(blend.fScale, 0.0f);
    EXPECT_EQ(blend.fBlendTime, 0.0f);
    EXPECT_EQ(blend.fPriority, 0.0f);
    EXPECT_TRUE(blend.bExpectAnimToExist);
    EXPECT_TRUE(MsgAnimationComplete().bPlayed);

    const MsgDie die;
    EXPECT_TRUE(die.bSpawnLoot);
    EXPECT_FALSE(die.bClientDeath);
    EXPECT_EQ(die.killType, KillType::VIOLENT);
    EXPECT_EQ(MsgRequestDie().killType, KillType::VIOLENT);
    EXPECT_FALSE(MsgRequestDie().bDieAccepted);
}

TEST(MessageBodiesLowBand, SkillEffectAndProximityDefaults) {
    const MsgStartSkill start;
    const MsgEchoStartSkill echo;
    for (const NiQuaternion& rot : {start.originatorRot, echo.originatorRot}) {
        EXPECT_EQ(rot.m_fW, 0.0f);  // all zero, not the identity
        EXPECT_EQ(rot.m_fX, 0.0f);
        EXPECT_EQ(rot.m_fY, 0.0f);
        EXPECT_EQ(rot.m_fZ, 0.0f);
    }
    EXPECT_EQ(start.consumableItemID, 0u);
    EXPECT_EQ(echo.uiSkillHandle, 0u);

    const MsgPlayFXEffect fx;
    EXPECT_EQ(fx.effectID, -1);
    EXPECT_EQ(fx.priority, 1.0f);
    EXPECT_EQ(fx.fScale, 1.0f);
    EXPECT_TRUE(fx.serialize);

    const MsgSetProximityRadius set;
    EXPECT_EQ(set.collisionGroup, -1);
    EXPECT_EQ(set.iconID, -1);
    EXPECT_EQ(MsgGetProximityData().collisionGroup, 0);
    EXPECT_EQ(MsgSetProximityRadiusIcon().iconID, -1);

    const MsgCastLocalSkill cast;
    EXPECT_FALSE(cast.succeeded);
    EXPECT_TRUE(cast.sOutBitStream.empty());
    EXPECT_EQ(MsgEchoLocalSkill().fCasterLatency, 0.0f);
}

TEST(MessageBodiesLowBand, RowsWithoutNamesHoldTheirFieldsFromTheStart) {
    const MsgId39 zoneLoad;
    EXPECT_EQ(zoneLoad.param1, 0u);
    EXPECT_FALSE(zoneLoad.param2);
    EXPECT_EQ(zoneLoad.param4, 0);
    const MsgId55 decal;
    EXPECT_EQ(decal.param4, nullptr);
    EXPECT_EQ(MsgId238().param1, nullptr);
    EXPECT_EQ(MsgId239().param1, nullptr);
    // The destructible stats start as the record's own defaults.
    EXPECT_EQ(MsgId58().param1.m_value, -1);
    EXPECT_EQ(MsgId59().param1.m_range1[0], 1.0f);
    EXPECT_TRUE(MsgId283().param1.empty());
    MsgId289 ignored;
    ignored.param1.push_back({7, u"Pat"});
    EXPECT_EQ(ignored.param1[0].playerId, 7u);
    EXPECT_EQ(MsgId299().param3, 0u);
    EXPECT_TRUE(MsgGetProximityObjects().objects.empty());
    EXPECT_TRUE(MsgGetFaction().factionList.empty());

    // None of them is held back any more.
    for (std::uint32_t id :
         {37u, 38u, 39u, 55u, 58u, 59u, 86u, 96u, 97u, 170u, 238u, 239u, 283u, 289u, 298u, 299u}) {
        const GameMessageDescriptor* d = GameMessageRegistry::Get().FindByID(id);
        ASSERT_NE(d, nullptr) << id;
        EXPECT_FALSE(d->IsPending()) << id;
    }
}

// 32-bit values, first bit first, as the bit stream writes them.
std::string LowBandWords(std::initializer_list<std::uint32_t> words) {
    std::string bits;
    for (std::uint32_t w : words) bits += BitTextOfValue(w);
    return bits;
}

TEST(MessageBodiesLowBand, Reader255) {
    struct Case {
        const char* what;
        std::string bits;
        bool ok;
        std::vector<std::uint32_t> values;  // param3 after the read, starting from {9}
    };
    const std::string head = LowBandWords({5, 6});
    const std::vector<Case> cases = {
        {"count 0", head + BitTextOfValue(std::uint8_t{0}), true, {9}},
        {"count 3, two values",
         head + BitTextOfValue(std::uint8_t{3}) + LowBandWords({1, 2}),
         false,
         {9, 1, 2}},
        {"count 255, short", head + BitTextOfValue(std::uint8_t{255}) + LowBandWords({4}), false, {9, 4}},
        {"count 2, all there",
         head + BitTextOfValue(std::uint8_t{2}) + LowBandWords({1, 2}),
         true,
         {9, 1, 2}},
    };
    for (const Case& c : cases) {
        MsgId255 m;
        m.param3 = {9};
        net::BitStream in = StreamOfBitText(c.bits);
        EXPECT_EQ(m.Unserialize(in), c.ok) << c.what;
        EXPECT_EQ(m.param1, 5u) << c.what;
        EXPECT_EQ(m.param2, 6u) << c.what;
        EXPECT_EQ(m.param3, c.values) << c.what;
    }

    // A read that stops in the first values keeps what it read before.
    MsgId255 cut;
    net::BitStream in = StreamOfBitText(LowBandWords({5}) + "1010");
    EXPECT_FALSE(cut.Unserialize(in));
    EXPECT_EQ(cut.param1, 5u);
    EXPECT_TRUE(cut.param3.empty());
}

TEST(MessageBodiesLowBand, StopFXEffectFromUi) {
    struct Case {
        double number;
        bool kill;
    };
    for (const Case& c : {Case{2.0, true}, Case{0.5, true}, Case{0.0, false}, Case{-1.0, false}}) {
        MsgStopFXEffect m;
        m.bKillImmediate = !c.kill;
        m.fromGFx(LowBandObject({{"bKillImmediate", LowBandNumber(c.number)}}));
        EXPECT_EQ(m.bKillImmediate, c.kill) << c.number;
    }

    MsgStopFXEffect named;
    ui::KitValue text;
    text.SetString("sparks");
    named.fromGFx(LowBandObject({{"name", text}}));
    EXPECT_EQ(named.name, "sparks");
    // A name given as a number is the empty text.
    named.fromGFx(LowBandObject({{"name", LowBandNumber(3.0)}}));
    EXPECT_EQ(named.name, "");
}

TEST(MessageBodiesLowBand, ZoneTransferIconAndTextDefaults) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    const MsgTransferToZone transfer;
    const MsgTransferToZoneCheckedIM checked;
    for (const auto* m :
         {&transfer.pos_x, &transfer.pos_y, &transfer.pos_z, &checked.pos_x, &checked.pos_y, &checked.pos_z})
        EXPECT_EQ(*m, kLargest);
    EXPECT_EQ(transfer.rot_x, 0.0f);
    EXPECT_EQ(transfer.rot_y, 0.0f);
    EXPECT_EQ(transfer.rot_z, 0.0f);
    EXPECT_EQ(transfer.rot_w, 1.0f);
    EXPECT_EQ(checked.rot_w, 1.0f);
    EXPECT_FALSE(checked.bIsThereaQueue);

    const MsgSetIconAboveHead icon;
    EXPECT_EQ(icon.verticalLocation, OverheadIndicatorVerticalLocation::MIDDLE);
    EXPECT_EQ(icon.horizontalLocation, OverheadIndicatorHorizontalLocation::LEFT);
    EXPECT_EQ(icon.overrideVertOffset, 4.5f);
    EXPECT_EQ(icon.overrideScale, 1.0f);
    EXPECT_TRUE(icon.overrideIsClickable);
    EXPECT_TRUE(icon.overrideRotatesToFace);
    EXPECT_FALSE(icon.overrideAlwaysRotates);
    for (std::int32_t v :
         {icon.interactType, icon.multiInteractType, icon.overrideIconID, icon.overrideIconKOT})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(icon.iconMode, 0);
    EXPECT_EQ(icon.iconType, 0);

    EXPECT_EQ(MsgGetSkillInfo().skillID, -1);
    EXPECT_EQ(MsgRequest2DTextElement().uiFloatSpeed, 10u);
    EXPECT_EQ(MsgRenderFloatingText().uiFloatSpeed, 10u);
    EXPECT_EQ(MsgRenderFloatingText().niTextColor.a, 0.0f);
    EXPECT_TRUE(MsgFollowWaypoints().bGoForward);
    EXPECT_EQ(MsgGetInteractionInfo().Script_BlueValue, 1.0f);
    EXPECT_EQ(MsgHandleInteractionCamera().actionType, InteractionCameraAction::ACTION_TYPE_ENABLE);
    EXPECT_EQ(MsgArrived().pathName, nullptr);
    EXPECT_EQ(MsgId719().param2, -1);
    EXPECT_EQ(MsgId447().param1, nullptr);
    EXPECT_EQ(MsgId496().param3, nullptr);
    const MsgAddIconComposite composite;
    EXPECT_EQ(composite.scale, 1.0f);
    EXPECT_EQ(composite.KOTMultiInteractionMissions, -1);
    EXPECT_EQ(composite.KOTMultiInteractionVendor, -1);
}

TEST(MessageBodiesLowBand, AddIconCompositeFromUi) {
    MsgAddIconComposite m;
    m.fromGFx(LowBandObject(
        {{"iconMode", LowBandNumber(2.9)}, {"KOTMultiInteractionVendor", LowBandNumber(-7.5)}}));
    EXPECT_EQ(m.iconMode, 2);
    EXPECT_EQ(m.KOTMultiInteractionVendor, -7);
    m.fromGFx(LowBandObject({{"iconMode", LowBandNumber(-2.9)}, {"vertOffset", LowBandNumber(0.25)}}));
    EXPECT_EQ(m.iconMode, -2);
    EXPECT_EQ(m.vertOffset, 0.25f);

    // An empty array keeps the scale; a text stores 0.
    m.fromGFx(LowBandObject({{"scale", ui::KitValue::MakeArray()}}));
    EXPECT_EQ(m.scale, 1.0f);
    ui::KitValue text;
    text.SetString("big");
    m.fromGFx(LowBandObject({{"scale", text}, {"connectionNode", text}}));
    EXPECT_EQ(m.scale, 0.0f);
    EXPECT_EQ(m.connectionNode, "big");

    // A number or a text as the whole argument changes nothing.
    MsgAddIconComposite untouched;
    UIValue number(nullptr);
    number.SetNumber(3.0);
    untouched.fromGFx(number);
    UIValue word(nullptr);
    word.SetString("x");
    untouched.fromGFx(word);
    EXPECT_EQ(untouched.iconMode, 0);
    EXPECT_EQ(untouched.scale, 1.0f);
    EXPECT_EQ(untouched.connectionNode, "");
}

TEST(MessageBodiesLowBand, AudioMissionAndRowsWithoutNamesDefaults) {
    const MsgActivateTkAudioMusicCue cue;
    EXPECT_EQ(cue.m_TkAudioMusicCueID, 4294967295u);
    EXPECT_EQ(cue.m_BoredomTime, -1.0f);
    EXPECT_FALSE(cue.m_Result);
    const MsgId1172 id1172;
    EXPECT_EQ(static_cast<std::uint64_t>(id1172.param1), ~std::uint64_t{0});
    EXPECT_EQ(id1172.param3, -1);
    EXPECT_EQ(MsgSetMissionTypeState().state, MissionTypeState::NEW);
    EXPECT_EQ(MsgServerTradeInitialReply().resultType, TradeInviteResult::NOTFOUND);
    EXPECT_EQ(MsgAddStatTrigger().Operator, StatTriggerOperator::INVALID_OPER);
    EXPECT_EQ(MsgStatEventTriggered().Stat, StatTriggerStat::INVALID_STAT);
    EXPECT_TRUE(MsgMiniGameGetTeamPlayers().objects.empty());
    MsgGetMissionTypeStates states;
    states.typeStates["Story"]["Act1"] = 2;
    EXPECT_EQ(states.typeStates.at("Story").at("Act1"), 2);
    EXPECT_TRUE(MsgGetInventoryGroup().group.templateIDs.empty());

    // Rows whose wire order is not entered yet hold their fields but do not travel.
    for (std::uint32_t id : {1145u, 1172u, 1042u, 1260u, 516u, 529u}) {
        const GameMessageDescriptor* d = GameMessageRegistry::Get().FindByID(id);
        ASSERT_NE(d, nullptr) << id;
        EXPECT_TRUE(d->IsPending()) << id;
    }
    for (std::uint32_t id : {815u, 827u, 1244u, 1247u}) {
        const GameMessageDescriptor* d = GameMessageRegistry::Get().FindByID(id);
        ASSERT_NE(d, nullptr) << id;
        EXPECT_FALSE(d->IsPending()) << id;
    }
}

TEST(MessageBodiesLowBand, CelebrationDefaultsAndTheHighBandUiReaders) {
    const MsgStartCelebrationEffect cele;
    EXPECT_EQ(cele.backgroundObject, 11164);
    EXPECT_EQ(cele.cameraPathKOT, 12458);
    EXPECT_EQ(cele.celeLeadIn, 1.0f);
    EXPECT_EQ(cele.celeLeadOut, 0.8f);
    EXPECT_EQ(cele.celebrationID, -1);

    // Colour members are read one by one.
    MsgGetConInfo con;
    con.color.g = 0.25f;
    ui::KitValue red = ui::KitValue::MakeObject();
    red.SetMember("r", LowBandNumber(0.5));
    con.fromGFx(LowBandObject({{"color", red}, {"playerLevelOverride", LowBandNumber(-2.7)}}));
    EXPECT_EQ(con.color.r, 0.5f);
    EXPECT_EQ(con.color.g, 0.25f);
    EXPECT_EQ(con.color.b, 0.0f);
    EXPECT_EQ(con.playerLevelOverride, -2);

    MsgGetLatestChatChannelUsed channel;
    channel.fromGFx(LowBandObject({{"ucChatChannelUsed", LowBandNumber(258.0)}}));
    EXPECT_EQ(channel.ucChatChannelUsed, 2);

    MsgIsFriendMsg isFriend;
    isFriend.fromGFx(LowBandObject({{"zoneid", LowBandNumber(4294967296.0 + 65536.0 + 1.0)}}));
    EXPECT_EQ(isFriend.zoneid, ZatZoneID(1, 1, 1));

    // An unsigned 32-bit member keeps the low 32 bits of the integer part.
    MsgSyncSkill sync;
    sync.fromGFx(LowBandObject(
        {{"uiSkillHandle", LowBandNumber(4294967296.5)}, {"uiBehaviorHandle", LowBandNumber(-1.0)}}));
    EXPECT_EQ(sync.uiSkillHandle, 0u);
    EXPECT_EQ(sync.uiBehaviorHandle, 4294967295u);

    // NaN, infinities and huge numbers never trap.
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e300}) {
        MsgSyncSkill s;
        s.fromGFx(LowBandObject({{"uiSkillHandle", LowBandNumber(odd)}}));
        MsgAddIconComposite icon;
        icon.fromGFx(LowBandObject({{"iconMode", LowBandNumber(odd)}, {"scale", LowBandNumber(odd)}}));
        SUCCEED();
    }
}

}  // namespace
