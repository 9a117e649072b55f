// Bodies of game messages 1531 to 1772: their bits on the wire, what a cut
// body leaves, their defaults and their UI members.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "engine/main/ni_point3.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"
#include "platform/ui/kit_value.h"

namespace {

std::string HighBodyBits(const net::BitStream& s) {
    std::string bits;
    const std::vector<std::uint8_t> bytes = s.Bytes();
    for (std::size_t i = 0; i < s.GetNumberOfBitsUsed(); ++i)
        bits += (bytes[i >> 3] & (0x80u >> (i & 7))) ? '1' : '0';
    return bits;
}

template <class T>
std::string HighBitsOf(T v) {
    net::BitStream s;
    s.Write(v);
    return HighBodyBits(s);
}

std::string HighWritten(const GameMessage& m) {
    net::BitStream s;
    m.Serialize(s);
    return HighBodyBits(s);
}

net::BitStream HighStreamOfBits(const std::string& bits) {
    net::BitStream s;
    for (char c : bits) s.Write(c == '1');
    return s;
}

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

template <class Msg>
std::unique_ptr<GameMessage> HighDefaults() {
    return std::make_unique<Msg>();
}

template <class Msg, class Set>
std::unique_ptr<GameMessage> HighWith(Set set) {
    auto m = std::make_unique<Msg>();
    set(*m);
    return m;
}

struct HighBody {
    const char* label;
    std::unique_ptr<GameMessage> (*make)();
    std::string bits;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const std::vector<HighBody>& HighBodies() {
    static const std::vector<HighBody> bodies = {
        {"1768 new", &HighDefaults<MsgId1768>, "00"},
        {"1768 reforgedKOT 0", [] { return HighWith<MsgId1768>([](MsgId1768& m) { m.reforgedKOT = 0; }); },
         "01" + Zeros(32)},
        {"1767 new", &HighDefaults<MsgId1767>, "000"},
        {"1762 UseSkillSet", &HighDefaults<MsgUseSkillSet>, "000"},
        {"1750 UpdateProjectileLauncherRotation", &HighDefaults<MsgUpdateProjectileLauncherRotation>,
         Zeros(224)},
        {"1735 NotifyLevelRewards level 5",
         [] { return HighWith<MsgNotifyLevelRewards>([](MsgNotifyLevelRewards& m) { m.level = 5; }); },
         HighBitsOf(std::int32_t{5}) + "0"},
        {"1718 AttemptToCraftItem id 0", &HighDefaults<MsgAttemptToCraftItem>, "0"},
        {"1718 AttemptToCraftItem id 5",
         [] { return HighWith<MsgAttemptToCraftItem>([](MsgAttemptToCraftItem& m) { m.id = 5; }); },
         "1" + HighBitsOf(std::int32_t{5})},
        {"1720 SetCScore amount before category",
         [] {
             return HighWith<MsgSetCScore>([](MsgSetCScore& m) {
                 m.category = 2;
                 m.amount = 1;
             });
         },
         "1" + HighBitsOf(std::int32_t{1}) + "1" + HighBitsOf(std::int32_t{2})},
        {"1713 JetPackPadEntered padID first",
         [] { return HighWith<MsgJetPackPadEntered>([](MsgJetPackPadEntered& m) { m.padID = 3; }); },
         "1" + HighBitsOf(std::uint64_t{3}) + "0"},
        {"1710 AddPlayerJetPackPad", &HighDefaults<MsgAddPlayerJetPackPad>, Zeros(64)},
        {"1707 CanUseJetPack", &HighDefaults<MsgCanUseJetPack>, "00"},
        {"1706 StopLauncher bExit first",
         [] { return HighWith<MsgStopLauncher>([](MsgStopLauncher& m) { m.bExit = true; }); }, "10"},
        {"1694 VehicleNotifyHitWeaponPowerupServer", &HighDefaults<MsgVehicleNotifyHitWeaponPowerupServer>,
         "0000"},
        {"1694 pickupSpawnerIndex 0",
         [] {
             return HighWith<MsgVehicleNotifyHitWeaponPowerupServer>(
                 [](MsgVehicleNotifyHitWeaponPowerupServer& m) { m.pickupSpawnerIndex = 0; });
         },
         "001" + Zeros(32) + "0"},
        {"1690 GateRushAddGate pos (0, 0, -0.0)",
         [] {
             return HighWith<MsgGateRushAddGate>(
                 [](MsgGateRushAddGate& m) { m.pos = NiPoint3(0.0f, 0.0f, -0.0f); });
         },
         "00"},
        {"1678 ForceCameraTargetCycle", &HighDefaults<MsgForceCameraTargetCycle>, Zeros(66)},
        {"1678 cyclingMode 7",
         [] {
             return HighWith<MsgForceCameraTargetCycle>(
                 [](MsgForceCameraTargetCycle& m) { m.cyclingMode = static_cast<CyclingMode>(7); });
         },
         "01" + HighBitsOf(std::int32_t{7}) + Zeros(64)},
        {"1677 PlayerGetCameraCyclingMode", &HighDefaults<MsgPlayerGetCameraCyclingMode>, Zeros(33)},
        {"1676 PlayerSetCameraCyclingMode", &HighDefaults<MsgPlayerSetCameraCyclingMode>, "10"},
        {"1667 new", &HighDefaults<MsgId1667>, "000"},
        {"1667 iResult 0", [] { return HighWith<MsgId1667>([](MsgId1667& m) { m.iResult = 0; }); },
         "001" + Zeros(32)},
        {"1666 RequestMoveItemBetweenInventoryTypes", &HighDefaults<MsgRequestMoveItemBetweenInventoryTypes>,
         "100000100"},
        {"1666 iStackCount 5",
         [] {
             return HighWith<MsgRequestMoveItemBetweenInventoryTypes>(
                 [](MsgRequestMoveItemBetweenInventoryTypes& m) { m.iStackCount = 5; });
         },
         "101" + HighBitsOf(std::uint32_t{5}) + "000100"},
        {"1648 RemoveBuff", &HighDefaults<MsgRemoveBuff>, Zeros(35)},
        {"1647 AddBuff", &HighDefaults<MsgAddBuff>, "0001001000000" + Zeros(1 + 32 + 1)},
        {"1623 new", &HighDefaults<MsgId1623>, "000"},
        {"1617 VehicleStopBoost", &HighDefaults<MsgVehicleStopBoost>, "1"},
        {"1606 VehicleNotifyHitImaginationServer (0, 0, 1)",
         [] {
             return HighWith<MsgVehicleNotifyHitImaginationServer>(
                 [](MsgVehicleNotifyHitImaginationServer& m) {
                     m.vehiclePosition = NiPoint3(0.0f, 0.0f, 1.0f);
                 });
         },
         "0001" + Zeros(64) + HighBitsOf(1.0f)},
        {"1591 SetResurrectRestoreValues", &HighDefaults<MsgSetResurrectRestoreValues>, "000"},
        {"1591 iHealthRestore 0",
         [] {
             return HighWith<MsgSetResurrectRestoreValues>(
                 [](MsgSetResurrectRestoreValues& m) { m.iHealthRestore = 0; });
         },
         "01" + Zeros(32) + "0"},
        {"1579 FreezeAnimation", &HighDefaults<MsgFreezeAnimation>, "000"},
        {"1579 duration 0.0",
         [] { return HighWith<MsgFreezeAnimation>([](MsgFreezeAnimation& m) { m.duration = 0.0f; }); },
         "01" + Zeros(32) + "0"},
        {"1579 duration NaN",
         [] { return HighWith<MsgFreezeAnimation>([](MsgFreezeAnimation& m) { m.duration = kNaN; }); },
         "01" + HighBitsOf(kNaN) + "0"},
        {"1577 SetEmotesEnabled", &HighDefaults<MsgSetEmotesEnabled>, "1"},
        {"1573 OrvoClubAccessResult", &HighDefaults<MsgOrvoClubAccessResult>, "0"},
        {"1566 ucLootFlag 1", [] { return HighWith<MsgId1566>([](MsgId1566& m) { m.ucLootFlag = 1; }); },
         "00000001"},
        {"1557 TeamSetLeader", &HighDefaults<MsgTeamSetLeader>, Zeros(64)},
        {"1552 new", &HighDefaults<MsgId1552>, "000"},
        {"1552 i64Value2 5", [] { return HighWith<MsgId1552>([](MsgId1552& m) { m.i64Value2 = 5; }); },
         "001" + HighBitsOf(std::int64_t{5})},
        {"1547 fValue -0.0", [] { return HighWith<MsgId1547>([](MsgId1547& m) { m.fValue = -0.0f; }); }, "0"},
        {"1536 PlayBehaviorSound soundID 0",
         [] { return HighWith<MsgPlayBehaviorSound>([](MsgPlayBehaviorSound& m) { m.soundID = 0; }); },
         "1" + Zeros(32)},
        {"1771 NotifyClientRailStartFailed", &HighDefaults<MsgNotifyClientRailStartFailed>, ""},
        {"1747", &HighDefaults<MsgId1747>, ""},
        {"1746", &HighDefaults<MsgId1746>, ""},
        {"1734", &HighDefaults<MsgId1734>, ""},
        {"1709 TurnOffJetPack", &HighDefaults<MsgTurnOffJetPack>, ""},
        {"1705 StartLauncher", &HighDefaults<MsgStartLauncher>, ""},
        {"1642 ServerDoneLoadingAllObjects", &HighDefaults<MsgServerDoneLoadingAllObjects>, ""},
        {"1634 StopPrimaryModuleSounds", &HighDefaults<MsgStopPrimaryModuleSounds>, ""},
        {"1633 PlayPrimaryModuleSounds", &HighDefaults<MsgPlayPrimaryModuleSounds>, ""},
        {"1632 CelebrationCompleted", &HighDefaults<MsgCelebrationCompleted>, ""},
        {"1622", &HighDefaults<MsgId1622>, ""},
        {"1553", &HighDefaults<MsgId1553>, ""},
        {"1564 empty", &HighDefaults<MsgId1564>, Zeros(32)},
        {"1564 one member",
         [] {
             return HighWith<MsgId1564>([](MsgId1564& m) {
                 m.ucLootFlag = 1;
                 m.iValue = 4;
                 m.members.push_back({5, true});
             });
         },
         HighBitsOf(std::uint32_t{1}) + HighBitsOf(std::uint64_t{5}) + "1"},
    };
    return bodies;
}

// Each body has its bits, reads back into a fresh message that writes the
// same bits, and (when it has any) fails one bit short unless only optional
// fields were cut.
TEST(MessageBodiesHigh, BodiesHaveTheirBitsAndReadBackIntoAFreshMessage) {
    for (const HighBody& c : HighBodies()) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<GameMessage> m = c.make();
        net::BitStream s;
        m->Serialize(s);
        EXPECT_EQ(HighBodyBits(s), c.bits);
        std::unique_ptr<MessageEventBase> fresh(GameMessageRegistry::Get().FindByID(m->messageID)->Create(0));
        net::BitStream in = HighStreamOfBits(c.bits);
        ASSERT_TRUE(fresh->GetGameMessage().Unserialize(in));
        EXPECT_EQ(HighWritten(fresh->GetGameMessage()), c.bits);
    }
}

struct HighCut {
    const char* label;
    std::unique_ptr<GameMessage> (*make)();
    std::size_t bits;  // the bits offered: one short of the whole body
};

TEST(MessageBodiesHigh, BodiesCutInsideAnAlwaysWrittenValueFail) {
    const HighCut cuts[] = {
        {"1750 at 223", &HighDefaults<MsgUpdateProjectileLauncherRotation>, 223},
        {"1735 at 32", &HighDefaults<MsgNotifyLevelRewards>, 32},
        {"1710 at 63", &HighDefaults<MsgAddPlayerJetPackPad>, 63},
        {"1677 at 32", &HighDefaults<MsgPlayerGetCameraCyclingMode>, 32},
        {"1678 at 65", &HighDefaults<MsgForceCameraTargetCycle>, 65},
        {"1648 at 34", &HighDefaults<MsgRemoveBuff>, 34},
        {"1647 at 45", &HighDefaults<MsgAddBuff>, 45},
        {"1557 at 63", &HighDefaults<MsgTeamSetLeader>, 63},
        {"1566 at 7", &HighDefaults<MsgId1566>, 7},
        {"1706 at 1", &HighDefaults<MsgStopLauncher>, 1},
    };
    for (const HighCut& c : cuts) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<GameMessage> m = c.make();
        net::BitStream in = HighStreamOfBits(Zeros(c.bits));
        EXPECT_FALSE(m->Unserialize(in));
    }
}

TEST(MessageBodiesHigh, AbsentOptionalsReadAsTheirDefaults) {
    MsgId1768 reforge;
    reforge.itemID = 9;
    reforge.reforgedKOT = 4;
    net::BitStream empty;
    ASSERT_TRUE(reforge.Unserialize(empty));
    EXPECT_EQ(reforge.itemID, 0u);
    EXPECT_EQ(reforge.reforgedKOT, -1);

    MsgVehicleNotifyHitWeaponPowerupServer powerup;
    powerup.pickupSpawnerIndex = 3;
    net::BitStream four = HighStreamOfBits("0000");
    ASSERT_TRUE(powerup.Unserialize(four));
    EXPECT_EQ(powerup.pickupSpawnerIndex, -1);

    MsgVehicleNotifyHitImaginationServer imagination;
    imagination.vehiclePosition = NiPoint3(1.0f, 2.0f, 3.0f);
    net::BitStream absent = HighStreamOfBits("0000");
    ASSERT_TRUE(imagination.Unserialize(absent));
    EXPECT_EQ(imagination.vehiclePosition.x, 0.0f);
    EXPECT_EQ(imagination.vehiclePosition.z, 0.0f);

    // A position cut inside its components fails; the vector reader takes
    // all three components or none, so the field keeps what it held.
    MsgVehicleNotifyHitImaginationServer cut;
    cut.vehiclePosition = NiPoint3(7.0f, 7.0f, 7.0f);
    net::BitStream partial = HighStreamOfBits("0001" + HighBitsOf(5.0f) + Zeros(8));
    EXPECT_FALSE(cut.Unserialize(partial));
    EXPECT_EQ(cut.vehiclePosition.x, 7.0f);

    MsgCanUseJetPack jet;
    jet.ownerID = 4;
    net::BitStream one = HighStreamOfBits("1");
    ASSERT_TRUE(jet.Unserialize(one));
    EXPECT_TRUE(jet.bCanUse);
    EXPECT_EQ(jet.ownerID, 0u);

    MsgId1547 zero;
    net::BitStream bit = HighStreamOfBits("0");
    zero.fValue = -0.0f;
    ASSERT_TRUE(zero.Unserialize(bit));
    EXPECT_FALSE(std::signbit(zero.fValue));

    MsgForceCameraTargetCycle cycle;
    net::BitStream seven = HighStreamOfBits("01" + HighBitsOf(std::int32_t{7}) + Zeros(64));
    ASSERT_TRUE(cycle.Unserialize(seven));
    EXPECT_EQ(static_cast<std::int32_t>(cycle.cyclingMode), 7);
}

TEST(MessageBodiesHigh, DefaultsThatAreNotZero) {
    EXPECT_TRUE(MsgGetComponentTemplateID().bFailed);
    EXPECT_EQ(MsgGetComponentTemplateID().iTemplateID, 0);
    const MsgGetConInfo con;
    EXPECT_EQ(con.playerLevelOverride, -1);
    EXPECT_EQ(con.lootScalar_Coins, 1.0f);
    EXPECT_EQ(con.lootScalar_Items, 1.0f);
    const MsgGetRespawnVolumeInfo respawn;
    EXPECT_EQ(respawn.rot.m_fW, 0.0f);
    const MsgId1703 scheme;
    EXPECT_EQ(scheme.fValue1, 1.0f);
    EXPECT_EQ(scheme.fValue2, 10.0f);
    EXPECT_EQ(scheme.fValue3, 15.0f);
    EXPECT_TRUE(MsgDoPitchRotation().bUseDegrees);
    EXPECT_TRUE(MsgDoYawRotation().bUseDegrees);
    EXPECT_EQ(MsgSkillCountChanged().iSkillID, -1);
    EXPECT_EQ(MsgSetOverheadIndicatorGridLocation().verticalLocation,
              OverheadIndicatorVerticalLocation::MIDDLE);
    EXPECT_EQ(MsgGetFactionTokenType().tokenTemplate, -1);
    EXPECT_EQ(MsgId1651().iResult, -1);
    EXPECT_EQ(MsgId1607().iValue, -1);
    EXPECT_EQ(MsgVehicleAddSlipperyAction().fRearSlipAngleAdd, 0.1f);
    EXPECT_EQ(MsgCheckListOfPreconditionsFromLua().Context, -1);
    EXPECT_EQ(MsgCheckListOfPreconditionsFromLua().TargetKOT, -1);
    EXPECT_TRUE(MsgId1531().bValue1);
    EXPECT_EQ(MsgId1764().pUIValue, nullptr);
    EXPECT_EQ(MsgId1652().pContext, nullptr);
    EXPECT_EQ(MsgId1571().pItem, nullptr);
}

std::string HighUiText(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    if (!v.GetMember(name, &member)) return "<none>";
    const std::u16string wide = member.GetWString() ? member.GetWString() : u"";
    if (!wide.empty()) return std::string(wide.begin(), wide.end());
    return member.GetString();
}

double HighUiNumber(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(v.GetMember(name, &member)) << name;
    return member.GetNumber();
}

std::size_t HighUiMemberCount(const UIValue& v) {
    const ui::KitObjectData* object = v.RawObject();
    return object == nullptr ? 0 : object->members.size();
}

TEST(MessageBodiesHigh, UiMembers) {
    MsgGetRespawnVolumeInfo respawn;
    UIValue r(nullptr);
    respawn.toGFx(r);
    UIValue rot(nullptr);
    ASSERT_TRUE(r.GetMember("rot", &rot));
    EXPECT_EQ(HighUiNumber(rot, "m_fW"), 0.0);

    MsgGetConInfo con;
    con.color.a = 0.5f;
    UIValue c(nullptr);
    con.toGFx(c);
    UIValue color(nullptr);
    ASSERT_TRUE(c.GetMember("color", &color));
    EXPECT_EQ(HighUiMemberCount(color), 4u);
    EXPECT_EQ(HighUiNumber(color, "a"), 0.5);
    EXPECT_EQ(HighUiNumber(c, "lootScalar_Tokens"), 1.0);
    EXPECT_EQ(HighUiNumber(c, "playerLevelOverride"), -1.0);

    MsgCanItemsBeReforged reforge;
    UIValue f(nullptr);
    reforge.toGFx(f);
    EXPECT_EQ(HighUiNumber(f, "originalKOT"), -1.0);
    EXPECT_EQ(HighUiNumber(f, "newKOT"), -1.0);

    MsgSetOverheadIndicatorGridLocation grid;
    UIValue g(nullptr);
    grid.toGFx(g);
    EXPECT_EQ(HighUiText(g, "verticalLocation"), "MIDDLE");
    EXPECT_EQ(HighUiText(g, "horizontalLocation"), "CENTER");
    EXPECT_EQ(HighUiText(g, "indicatorType"), "INVALID");

    MsgForceCameraTargetCycle cycle;
    cycle.cyclingMode = static_cast<CyclingMode>(7);
    cycle.optionalTargetID = 0x8000000000000001ull;
    UIValue y(nullptr);
    cycle.toGFx(y);
    EXPECT_EQ(HighUiText(y, "cyclingMode"), "<none>");
    EXPECT_EQ(HighUiText(y, "optionalTargetID"), "-9223372036854775807");

    MsgLocalizedAnnouncementServerToSingleClient announce;
    announce.strMessageTitle = u"t";
    UIValue a(nullptr);
    announce.toGFx(a);
    EXPECT_EQ(HighUiMemberCount(a), 5u);
    EXPECT_EQ(HighUiText(a, "bodyParams"), "<none>");

    MsgGetInventoryGroupCount groups;
    groups.totalGroups = 0x80000000u;
    UIValue n(nullptr);
    groups.toGFx(n);
    EXPECT_EQ(HighUiNumber(n, "totalGroups"), 2147483648.0);

    MsgGetLatestChatChannelUsed chat;
    chat.ucChatChannelUsed = 255;
    UIValue l(nullptr);
    chat.toGFx(l);
    EXPECT_EQ(HighUiNumber(l, "ucChatChannelUsed"), 255.0);
}

TEST(MessageBodiesHigh, TeamMemberListAppendsWhatFitsAndKeepsItsHeldFields) {
    MsgId1564 sent;
    sent.members = {{1, false}, {2, true}};
    net::BitStream s;
    sent.Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 32u + 2u * 65u);

    MsgId1564 back;
    back.members = {{9, true}};
    back.ucLootFlag = 3;
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(in));
    ASSERT_EQ(back.members.size(), 3u);
    EXPECT_EQ(back.members[2].playerID, 2u);
    EXPECT_TRUE(back.members[2].bValue);
    EXPECT_EQ(back.ucLootFlag, 3);  // held, never read

    // A count far beyond the bytes: the records that fit, then false.
    net::BitStream huge;
    huge.Write(std::uint32_t{0xFFFFFFFFu});
    huge.Write(std::uint64_t{7});
    huge.Write(true);
    huge.Write(std::uint32_t{0});
    MsgId1564 cut;
    EXPECT_FALSE(cut.Unserialize(huge));
    ASSERT_EQ(cut.members.size(), 1u);
    EXPECT_EQ(cut.members[0].playerID, 7u);
    EXPECT_LE(cut.members.capacity(), 8u);
    EXPECT_EQ(cut.iValue, -1);
}

TEST(MessageBodiesHigh, SkillsForKOTGiveScriptsTheSkillIds) {
    lua_State* state = luaL_newstate();
    MsgGetSkillsForKOT m;
    m.skills = {{11, {1, 2}}, {12, {3, 4}}};
    m.ToLua(state);
    ASSERT_TRUE(lua_istable(state, -1));
    lua_getfield(state, -1, "skills");
    ASSERT_TRUE(lua_istable(state, -1));
    lua_rawgeti(state, -1, 2);
    EXPECT_EQ(lua_tointeger(state, -1), 12);
    lua_pop(state, 2);
    lua_getfield(state, -1, "templateID");
    EXPECT_EQ(lua_tointeger(state, -1), -1);
    lua_close(state);
    EXPECT_TRUE(MsgId1702().missionIDs.empty());
}

}  // namespace
