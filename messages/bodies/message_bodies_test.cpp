// Bodies of game messages 0 to 307 and of the text-and-data messages: their
// bits on the wire, what a cut body leaves, their UI members and the script
// readers written by hand.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/namevalue/namevalue_script.h"
#include "client/core/script_state.h"
#include "client/core/ui/ui_value.h"
#include "engine/main/ni_point3.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_message_wire.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"
#include "platform/ui/kit_value.h"

namespace {

std::string BodyBits(const net::BitStream& s) {
    std::string bits;
    const std::vector<std::uint8_t> bytes = s.Bytes();
    for (std::size_t i = 0; i < s.GetNumberOfBitsUsed(); ++i)
        bits += (bytes[i >> 3] & (0x80u >> (i & 7))) ? '1' : '0';
    return bits;
}

template <class T>
std::string BitsOfValue(T v) {
    net::BitStream s;
    s.Write(v);
    return BodyBits(s);
}

std::string Written(const GameMessage& m) {
    net::BitStream s;
    m.Serialize(s);
    return BodyBits(s);
}

// A stream holding exactly the bits ('0'/'1').
net::BitStream StreamOfBits(const std::string& bits) {
    net::BitStream s;
    for (char c : bits) s.Write(c == '1');
    return s;
}

template <class Msg>
std::unique_ptr<GameMessage> BodyDefaults() {
    return std::make_unique<Msg>();
}

struct BodyLength {
    const char* label;
    std::unique_ptr<GameMessage> (*make)();
    std::size_t bits;
};

const BodyLength kBodyLengths[] = {
    {"19 Teleport", &BodyDefaults<MsgTeleport>, 197},
    {"19 Teleport w 0.5",
     [] {
         auto m = std::make_unique<MsgTeleport>();
         m->w = 0.5f;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     229},
    {"30 DropClientLoot", &BodyDefaults<MsgDropClientLoot>, 259},
    {"30 DropClientLoot spawn at -0.0",
     [] {
         auto m = std::make_unique<MsgDropClientLoot>();
         m->spawnPosition = NiPoint3(0.0f, 0.0f, -0.0f);
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     259},
    {"30 DropClientLoot spawn with a NaN",
     [] {
         auto m = std::make_unique<MsgDropClientLoot>();
         m->spawnPosition = NiPoint3(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f);
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     259 + 96},
    {"37 Die", &BodyDefaults<MsgDie>, 196},
    {"37 Die SILENT",
     [] {
         auto m = std::make_unique<MsgDie>();
         m->killType = KillType::SILENT;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     228},
    {"42 PreloadAnimation", &BodyDefaults<MsgPreloadAnimation>, 129},
    {"62 OnHit", &BodyDefaults<MsgOnHit>, 64 + 2 + 32 + 96},
    {"100 GetThreatRating", &BodyDefaults<MsgGetThreatRating>, 96},
    {"120", &BodyDefaults<MsgId120>, 2},
    {"127 AddSkill", &BodyDefaults<MsgAddSkill>, 39},
    {"133 SetCurrency", &BodyDefaults<MsgSetCurrency>, 165},
    {"138 ServerDeleteLootItem", &BodyDefaults<MsgServerDeleteLootItem>, 0},
    {"141 ClientDeleteLootItem", &BodyDefaults<MsgClientDeleteLootItem>, 0},
    {"198 SetStunned", &BodyDefaults<MsgSetStunned>, 49},
    {"224 MoveItemInInventory", &BodyDefaults<MsgMoveItemInInventory>, 161},
    {"227 AddItemToInventoryClientSync", &BodyDefaults<MsgAddItemToInventoryClientSync>, 265},
    // Three flags, two presence bits, the empty extraInfo, forceDeletion and
    // the eight presence bits of the fields after it.
    {"230 RemoveItemFromInventory", &BodyDefaults<MsgRemoveItemFromInventory>, 3 + 2 + 32 + 1 + 8},
};

TEST(MessageBodies, DefaultBodiesHaveTheirLengthsAndReadBack) {
    for (const BodyLength& c : kBodyLengths) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<GameMessage> m = c.make();
        net::BitStream s;
        m->Serialize(s);
        EXPECT_EQ(s.GetNumberOfBitsUsed(), c.bits);
        std::unique_ptr<MessageEventBase> fresh(GameMessageRegistry::Get().FindByID(m->messageID)->Create(0));
        net::BitStream in(s.Bytes().data(), s.Bytes().size());
        ASSERT_TRUE(fresh->GetGameMessage().Unserialize(in));
        EXPECT_EQ(Written(fresh->GetGameMessage()), BodyBits(s));
    }
}

TEST(MessageBodies, StopFXEffectPacksWithoutAlignment) {
    MsgStopFXEffect m;
    m.bKillImmediate = true;
    m.name = "abc";
    net::BitStream s;
    m.Serialize(s);
    ASSERT_EQ(s.GetNumberOfBitsUsed(), 57u);
    EXPECT_EQ(s.Bytes(), (std::vector<std::uint8_t>{0x81, 0x80, 0x00, 0x00, 0x30, 0xB1, 0x31, 0x80}));
}

TEST(MessageBodies, TeleportSendsItsOptionalWBeforeX) {
    MsgTeleport m;
    m.w = 0.5f;
    const std::string bits = Written(m);
    // bIgnoreY, two flags, pos, useNavmesh, then the presence bit of w.
    EXPECT_EQ(bits.substr(0, 3), "100");
    EXPECT_EQ(bits.substr(99, 2), "01");
    EXPECT_EQ(bits.substr(101, 32), BitsOfValue(0.5f));
    EXPECT_EQ(BitsOfValue(0.5f), std::string(16, '0') + "0000000000111111");  // 00 00 00 3F
}

TEST(MessageBodies, ControlSchemeAndSkillOptionals) {
    MsgSetPlayerControlScheme scheme;
    EXPECT_EQ(Written(scheme), "010");
    scheme.iScheme = 3;
    EXPECT_EQ(Written(scheme), "011" + BitsOfValue(std::int32_t{3}));

    MsgQueueAISkill queue;
    queue.skillID = -1;
    EXPECT_EQ(Written(queue).size(), Written(MsgQueueAISkill()).size());
    MsgAddSkill add;
    add.fTimeSecs = 0.0f;
    EXPECT_EQ(Written(add).size(), 39u + 32u);

    MsgRespondToMission respond;
    const std::string bits = Written(respond);
    EXPECT_EQ(bits.back(), '0');
    EXPECT_EQ(bits.size(), 32u + 64u + 64u + 1u);
}

TEST(MessageBodies, OnHitSendsItsTextBeforeTheFloatsAndKeepsItsRecord) {
    MsgOnHit m;
    m.fValue1 = 1.0f;
    const std::string bits = Written(m);
    EXPECT_EQ(bits.substr(66, 32), std::string(32, '0'));  // the empty wsText
    EXPECT_EQ(bits.substr(98, 32), BitsOfValue(1.0f));
    // The record is held, neither sent nor read.
    m.hitOrHealInfo = HitOrHealInfo();
    EXPECT_EQ(Written(m), bits);
}

TEST(MessageBodies, QueueAISkillSendsMinusOneAsOneBit) {
    MsgQueueAISkill m;
    m.skillID = -1;
    const std::string atDefault = Written(m);
    m.skillID = 0;
    const std::string atZero = Written(m);
    EXPECT_EQ(atZero.size(), atDefault.size() + 32);
}

TEST(MessageBodies, StartSkillWithOnlyItsSkillId) {
    MsgStartSkill m;
    m.skillID = 9;
    const std::string expected = std::string("0") + "0" + "0" + "0" +
                                 "0" +                                // bUsedMouse, three optionals, vector
                                 std::string(64, '0') +               // optionalOriginatorID
                                 "0" +                                // optionalTargetID
                                 "1" + std::string(128, '0') +        // originatorRot: built zero
                                 std::string(32, '0') +               // empty sBitStream
                                 BitsOfValue(std::int32_t{9}) + "0";  // skillID, uiSkillHandle
    EXPECT_EQ(Written(m), expected);

    // Absent on the wire, the rotation reads as the identity.
    net::BitStream in = StreamOfBits(std::string(6, '0') + std::string(64, '0') + "00");
    MsgStartSkill back;
    ASSERT_FALSE(back.Unserialize(in));  // the text count is missing
    EXPECT_EQ(back.originatorRot.m_fW, 1.0f);
}

TEST(MessageBodies, TextsAndCountsOfLogAndCurrency) {
    MsgLog log;
    log.string = u"abc";
    net::BitStream s;
    log.Serialize(s);
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    std::uint32_t count = 0;
    ASSERT_TRUE(in.Read(count));
    EXPECT_EQ(count, 3u);
    std::uint8_t body[6] = {};
    ASSERT_TRUE(in.ReadBytes(body, 6));
    EXPECT_EQ(std::vector<std::uint8_t>(body, body + 6),
              (std::vector<std::uint8_t>{0x61, 0, 0x62, 0, 0x63, 0}));

    // 138 and 141 read nothing from an empty body.
    MsgServerDeleteLootItem server;
    MsgClientDeleteLootItem client;
    for (GameMessage* m : {static_cast<GameMessage*>(&server), static_cast<GameMessage*>(&client)}) {
        net::BitStream empty;
        EXPECT_TRUE(m->Unserialize(empty));
        EXPECT_EQ(empty.GetReadOffset(), 0u);
    }
}

TEST(MessageBodies, DieReadsWithoutItsTrailingOptional) {
    MsgDie full;
    full.killerID = 77;
    full.lootOwnerID = 5;
    const std::string bits = Written(full);
    // Everything up to and with killerID: the last optional is cut.
    const std::string cut = bits.substr(0, bits.size() - 65);
    MsgDie back;
    back.lootOwnerID = 9;
    net::BitStream in = StreamOfBits(cut);
    ASSERT_TRUE(back.Unserialize(in));
    EXPECT_EQ(back.killerID, 77u);
    EXPECT_EQ(back.lootOwnerID, 0u);
}

TEST(MessageBodies, PlayCinematicCutAfterLockPlayerFailsAtPathName) {
    MsgPlayCinematic m;
    m.result = true;
    m.skipIfSamePath = true;
    m.startTimeAdvance = 2.0f;
    const std::string bits = Written(m);
    // Four bools, the absent enum, a bool, the absent leadIn, two bools.
    MsgPlayCinematic back;
    net::BitStream in = StreamOfBits(bits.substr(0, 9));
    EXPECT_FALSE(back.Unserialize(in));
    EXPECT_TRUE(back.lockPlayer);
    EXPECT_FALSE(back.result);
    EXPECT_FALSE(back.skipIfSamePath);
    EXPECT_EQ(back.startTimeAdvance, 0.0f);
}

TEST(MessageBodies, ListOf255AppendsBehindWhatItHolds) {
    MsgId255 m;
    m.param3 = {1, 2, 3};
    net::BitStream s;
    m.Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 64u + 8u + 96u);
    MsgId255 back;
    back.param3 = {9};
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(in));
    EXPECT_EQ(back.param3, (std::vector<std::uint32_t>{9, 1, 2, 3}));
}

TEST(MessageBodies, WStringCountBeyondTheBitsFailsWithoutALine) {
    GlobalLogCapture::Clear();
    net::BitStream s;
    s.Write(std::uint32_t{10});
    for (int i = 0; i < 100; ++i) s.Write(false);
    MsgLog log;
    log.string = u"keep";
    EXPECT_FALSE(log.Unserialize(s));
    EXPECT_EQ(log.string, u"keep");
    if (GlobalLogCapture::Available()) EXPECT_TRUE(GlobalLogCapture::AtLevel(3).empty());
}

TEST(MessageBodies, BinaryBufferLimitIsOneBelowTheTexts) {
    GlobalLogCapture::Clear();
    std::vector<std::uint8_t> body(0x500000, 0x41);
    {
        net::BitStream s;
        s.Write(std::uint32_t{0x500000});
        s.WriteBytes(body.data(), body.size());
        std::string text;
        EXPECT_TRUE(WireReadString(s, text));
        EXPECT_EQ(text.size(), 0x500000u);
    }
    {
        net::BitStream s;
        s.Write(std::uint32_t{0x500000});
        s.WriteBytes(body.data(), body.size());
        std::vector<std::uint8_t> buffer{1, 2};
        EXPECT_FALSE(WireReadBinaryBuffer(s, buffer));
        EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2}));
        if (GlobalLogCapture::Available()) {
            const auto lines = GlobalLogCapture::AtLevel(3);
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().find(u"Invalid size for BinaryBuffer: 5242880"), std::u16string::npos);
        }
    }
    {
        // Written and read back; then a count beyond the bytes left fails
        // without a line, and a count of 0 empties the buffer.
        net::BitStream s;
        WireWriteBinaryBuffer(s, {7, 8, 9});
        std::vector<std::uint8_t> buffer;
        ASSERT_TRUE(WireReadBinaryBuffer(s, buffer));
        EXPECT_EQ(buffer, (std::vector<std::uint8_t>{7, 8, 9}));
        GlobalLogCapture::Clear();
        net::BitStream shortBody;
        shortBody.Write(std::uint32_t{4});
        shortBody.Write(std::uint16_t{0});
        EXPECT_FALSE(WireReadBinaryBuffer(shortBody, buffer));
        if (GlobalLogCapture::Available()) EXPECT_TRUE(GlobalLogCapture::AtLevel(3).empty());
        net::BitStream empty;
        empty.Write(std::uint32_t{0});
        EXPECT_TRUE(WireReadBinaryBuffer(empty, buffer));
        EXPECT_TRUE(buffer.empty());
    }
}

TEST(MessageBodies, ControlBehaviorsCarriesItsArgumentsAsOneAmf3Value) {
    MsgControlBehaviors m;
    ui::KitValue args = ui::KitValue::MakeObject();
    ui::KitValue speed;
    speed.SetNumber(3.0);
    args.SetMember("speed", speed);
    m.args.Kit() = args;
    m.command = "go";
    net::BitStream s;
    m.Serialize(s);
    MsgControlBehaviors back;
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(in));
    EXPECT_EQ(back.command, "go");
    ui::KitValue member;
    ASSERT_TRUE(back.args.Kit().GetMember("speed", &member));
    EXPECT_EQ(member.GetNumber(), 3.0);

    // A malformed value fails the read there: command keeps its default.
    net::BitStream bad;
    bad.Write(std::uint8_t{0x0A});  // no marker of the reader
    WireWriteString(bad, "go");
    MsgControlBehaviors failed;
    EXPECT_FALSE(failed.Unserialize(bad));
    EXPECT_TRUE(failed.command.empty());
}

std::string UiText(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    if (!v.GetMember(name, &member)) return "<none>";
    if (member.GetWString() != nullptr && member.GetString() == nullptr) {
        const std::u16string w = member.GetWString();
        return std::string(w.begin(), w.end());
    }
    return member.GetString() ? member.GetString() : "<not text>";
}

std::string UiWide(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    if (!v.GetMember(name, &member) || member.GetWString() == nullptr) return "<none>";
    const std::u16string w = member.GetWString();
    return std::string(w.begin(), w.end());
}

double UiNumber(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(v.GetMember(name, &member)) << name;
    return member.GetNumber();
}

TEST(MessageBodies, UiMembersOfEnumsIdsAndAnswers) {
    MsgDie die;
    UIValue a(nullptr);
    die.toGFx(a);
    EXPECT_EQ(UiWide(a, "killType"), "VIOLENT");
    die.killType = KillType::SILENT;
    UIValue b(nullptr);
    die.toGFx(b);
    EXPECT_EQ(UiWide(b, "killType"), "SILENT");
    die.killType = static_cast<KillType>(7);
    UIValue c(nullptr);
    die.toGFx(c);
    EXPECT_EQ(UiWide(c, "killType"), "<none>");

    MsgEnableRebuild rebuild;
    UIValue r0(nullptr);
    rebuild.toGFx(r0);
    EXPECT_EQ(UiWide(r0, "eFailReason"), "REASON_NOT_GIVEN");
    rebuild.eFailReason = static_cast<RebuildFailReason>(4);
    UIValue r4(nullptr);
    rebuild.toGFx(r4);
    EXPECT_EQ(UiWide(r4, "eFailReason"), "<none>");

    MsgSetCurrency currency;
    currency.currency = static_cast<std::int64_t>(-5);
    UIValue cu(nullptr);
    currency.toGFx(cu);
    EXPECT_EQ(UiText(cu, "currency"), "-5");

    MsgIsEnemy enemy;
    UIValue e(nullptr);
    enemy.toGFx(e);
    EXPECT_EQ(UiNumber(e, "sourceFaction"), -2.0);
    EXPECT_EQ(UiText(e, "targetID"), "0");

    MsgGetMissionCompleteTimestamp mission;
    UIValue t(nullptr);
    mission.toGFx(t);
    EXPECT_EQ(UiText(t, "timestamp"), "-1");
    EXPECT_EQ(UiNumber(t, "completionCount"), 1.0);
}

class MessageBodiesScript : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = luaL_newstate();
        luaL_openlibs(m_state);
    }
    void TearDown() override { lua_close(m_state); }

    // FromLua of the message with the table the chunk returns, in a
    // protected call; the error text, empty when there was none.
    std::string ProtectedFromLua(GameMessage& message, const char* chunk) {
        m_message = &message;
        lua_pushlightuserdata(m_state, this);
        lua_pushcclosure(m_state, &MessageBodiesScript::CallFromLua, 1);
        EXPECT_EQ(luaL_dostring(m_state, (std::string("return ") + chunk).c_str()), 0);
        if (ScriptProtectedCall(m_state, 1, 0, 0) == 0) return "";
        std::string error = lua_tostring(m_state, -1);
        lua_pop(m_state, 1);
        return error;
    }

    static int CallFromLua(lua_State* state) {
        auto* self = static_cast<MessageBodiesScript*>(lua_touserdata(state, lua_upvalueindex(1)));
        self->m_message->FromLua(state);
        return 0;
    }

    lua_State* m_state = nullptr;
    GameMessage* m_message = nullptr;
};

TEST_F(MessageBodiesScript, RequestDieTakesKillTypeByName) {
    MsgRequestDie m;
    EXPECT_EQ(ProtectedFromLua(m, "{ killType = 'SILENT' }"), "");
    EXPECT_EQ(m.killType, KillType::SILENT);
    MsgRequestDie other;
    EXPECT_NE(ProtectedFromLua(other, "{ killType = 'X' }").find("Unknown enum value: X"), std::string::npos);
    EXPECT_EQ(other.killType, KillType::VIOLENT);
}

TEST_F(MessageBodiesScript, PreloadAnimationTakesOnlyABooleanForHandled) {
    MsgPreloadAnimation m;
    EXPECT_EQ(ProtectedFromLua(m, "{ handled = 1, animationID = 'run', userData = { a = 'b' } }"), "");
    EXPECT_FALSE(m.handled);
    EXPECT_EQ(m.animationID, u"run");
    EXPECT_TRUE(m.userData.Has(u"a"));

    MsgPreloadAnimation untouched;
    untouched.handled = true;
    lua_pushnil(m_state);
    untouched.FromLua(m_state);
    lua_pop(m_state, 1);
    EXPECT_TRUE(untouched.handled);
}

TEST_F(MessageBodiesScript, AddItemTableWithOnlyItemCount) {
    MsgAddItemToInventoryClientSync m;
    EXPECT_EQ(ProtectedFromLua(m, "{ itemCount = 5 }"), "");
    EXPECT_EQ(m.itemCount, 5u);
    EXPECT_EQ(Written(m), [] {
        MsgAddItemToInventoryClientSync expected;
        expected.itemCount = 5;
        return Written(expected);
    }());

    MsgAddItemToInventoryClientSync position;
    position.ni3FlyingLootPosit = NiPoint3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(ProtectedFromLua(position, "{ ni3FlyingLootPosit = { x = 7 }, bBound = 0 }"), "");
    EXPECT_EQ(position.ni3FlyingLootPosit.x, 7.0f);
    EXPECT_EQ(position.ni3FlyingLootPosit.y, 2.0f);
    EXPECT_EQ(position.ni3FlyingLootPosit.z, 3.0f);
    EXPECT_TRUE(position.bBound);  // any value but nil and false is true
}

TEST_F(MessageBodiesScript, RemoveItemTruncatesTheTemplateAndStopsAtATypeError) {
    MsgRemoveItemFromInventory m;
    EXPECT_EQ(ProtectedFromLua(m, "{ iObjTemplate = 12.7 }"), "");
    EXPECT_EQ(m.iObjTemplate, 12);

    MsgRemoveItemFromInventory stopped;
    const std::string error =
        ProtectedFromLua(stopped, "{ iObjTemplate = 3, iStackCount = {}, eInvType = 4 }");
    EXPECT_NE(error.find("integer"), std::string::npos) << error;
    EXPECT_EQ(stopped.iObjTemplate, 3);
    EXPECT_EQ(stopped.eInvType, 4);  // read before iStackCount
    EXPECT_EQ(stopped.iStackCount, 1u);
}

TEST_F(MessageBodiesScript, TooltipReadsItsParametersAndRefusesNestedTables) {
    MsgDisplayTooltip m;
    m.localizeParams.SetInt32(u"kept", 1);
    EXPECT_EQ(ProtectedFromLua(m, "{ iTime = 4, bShow = true, id = 'tip', localizeParams = { n = 2 } }"), "");
    EXPECT_EQ(m.iTime, 4);
    EXPECT_TRUE(m.bShow);
    EXPECT_EQ(m.id, u"tip");
    EXPECT_TRUE(m.localizeParams.Has(u"kept"));  // added to, not cleared
    EXPECT_TRUE(m.localizeParams.Has(u"n"));

    MsgGetDisabledInteractionTypes types;
    const std::string error = ProtectedFromLua(types, "{ typesNotAllowedByScript = { a = { b = { 1 } } } }");
    EXPECT_EQ(error, kNestedTableMessage);
}

TEST_F(MessageBodiesScript, ControlBehaviorsTakesItsArgumentsTable) {
    MsgControlBehaviors m;
    EXPECT_EQ(ProtectedFromLua(m, "{ command = 'jump', args = { height = 2, list = { 'a', 'b' } } }"), "");
    EXPECT_EQ(m.command, "jump");
    ui::KitValue height, list;
    ASSERT_TRUE(m.args.Kit().GetMember("height", &height));
    EXPECT_EQ(height.GetNumber(), 2.0);
    ASSERT_TRUE(m.args.Kit().GetMember("list", &list));
    EXPECT_EQ(list.GetArraySize(), 2u);
}

}  // namespace

TEST_F(MessageBodiesScript, BrickAutosaveKeepsEveryByteOfTheScriptString) {
    MsgSetBBBAutosave m;
    EXPECT_EQ(ProtectedFromLua(m, "{ kbmlDataCompressed = 'ab\\0cdefghi' }"), "");
    EXPECT_EQ(m.kbmlDataCompressed, std::string("ab\0cdefghi", 10));
}
