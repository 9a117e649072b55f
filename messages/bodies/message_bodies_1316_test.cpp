// Bodies of game messages 1316 to 1530: their bits on the wire, what a cut
// body leaves, their defaults, their UI members and their script tables.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/ui/ui_value.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "messages/bodies/body_bits_testutil.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"
#include "platform/ui/kit_value.h"

namespace {

std::string MidZeros(std::size_t n) { return ZeroBitText(n); }
std::string MidOnes(std::size_t n) { return OneBitText(n); }

template <class Msg>
std::unique_ptr<GameMessage> MidDefaults() {
    return std::make_unique<Msg>();
}

template <class Msg, class Set>
std::unique_ptr<GameMessage> MidWith(Set set) {
    auto m = std::make_unique<Msg>();
    set(*m);
    return m;
}

struct MidBody {
    const char* label;
    std::unique_ptr<GameMessage> (*make)();
    std::string bits;
};

std::string MidWideBits(const std::u16string& text) {
    std::string bits = BitTextOfValue(static_cast<std::uint32_t>(text.size()));
    for (char16_t unit : text) bits += BitTextOfValue(static_cast<std::uint16_t>(unit));
    return bits;
}

const std::vector<MidBody>& MidBodies() {
    static const std::vector<MidBody> bodies = {
        {"1522 new", &MidDefaults<MsgId1522>, MidOnes(32) + MidZeros(64) + "0" + MidZeros(8) + MidZeros(8)},
        {"1522 one element each",
         [] {
             return MidWith<MsgId1522>([](MsgId1522& m) {
                 m.bValue = true;
                 m.i64Values = {-2};
                 m.ni3Values = {NiPoint3(1.0f, 2.0f, 3.0f)};
             });
         },
         MidOnes(32) + MidZeros(64) + "1" + BitTextOfValue(std::uint8_t{1}) +
             BitTextOfValue(std::int64_t{-2}) + BitTextOfValue(std::uint8_t{1}) + BitTextOfValue(1.0f) +
             BitTextOfValue(2.0f) + BitTextOfValue(3.0f)},
        {"1521 new", &MidDefaults<MsgId1521>, "000"},
        {"1521 iValue 0", [] { return MidWith<MsgId1521>([](MsgId1521& m) { m.iValue = 0; }); },
         "001" + MidZeros(32)},
        {"1521 fValue 1.0 bValue",
         [] {
             return MidWith<MsgId1521>([](MsgId1521& m) {
                 m.fValue = 1.0f;
                 m.bValue = true;
             });
         },
         "11" + BitTextOfValue(1.0f) + "0"},
        {"1520 new", &MidDefaults<MsgId1520>, "0"},
        {"1519 new", &MidDefaults<MsgId1519>, "00"},
        {"1519 iValue 0 after fValue", [] { return MidWith<MsgId1519>([](MsgId1519& m) { m.iValue = 0; }); },
         "01" + MidZeros(32)},
        {"1516 NotifyNotEnoughInvSpace inventoryType 0", &MidDefaults<MsgNotifyNotEnoughInvSpace>,
         MidZeros(33)},
        {"1516 freeSlotsNeeded first",
         [] {
             return MidWith<MsgNotifyNotEnoughInvSpace>([](MsgNotifyNotEnoughInvSpace& m) {
                 m.inventoryType = 5;
                 m.freeSlotsNeeded = 3;
             });
         },
         BitTextOfValue(std::uint32_t{3}) + "1" + BitTextOfValue(std::uint32_t{5})},
        {"1498", &MidDefaults<MsgId1498>, MidZeros(64)},
        {"1485 scalar 1.0", &MidDefaults<MsgId1485>, "0"},
        {"1481 UpdatePlayerStatistic", &MidDefaults<MsgUpdatePlayerStatistic>, MidZeros(32) + "0"},
        {"1481 updateValue 0",
         [] {
             return MidWith<MsgUpdatePlayerStatistic>([](MsgUpdatePlayerStatistic& m) { m.updateValue = 0; });
         },
         MidZeros(32) + "1" + MidZeros(64)},
        {"1480 new", &MidDefaults<MsgId1480>, MidZeros(64) + MidZeros(96) + MidZeros(64) + MidOnes(32)},
        {"1480 every field",
         [] {
             return MidWith<MsgId1480>([](MsgId1480& m) {
                 m.itemID = 1;
                 m.templateID = 2;
                 m.subkey = 3;
                 m.startPoint = NiPoint3(4.0f, 5.0f, 6.0f);
             });
         },
         BitTextOfValue(std::uint64_t{1}) + BitTextOfValue(4.0f) + BitTextOfValue(5.0f) +
             BitTextOfValue(6.0f) + BitTextOfValue(std::uint64_t{3}) + BitTextOfValue(std::int32_t{2})},
        {"1478", &MidDefaults<MsgId1478>, "1"},
        {"1477 PlayerRailArrivedNotification",
         [] {
             return MidWith<MsgPlayerRailArrivedNotification>([](MsgPlayerRailArrivedNotification& m) {
                 m.pathName = u"p";
                 m.waypointNumber = 4;
             });
         },
         MidWideBits(u"p") + BitTextOfValue(std::int32_t{4})},
        {"1474 CancelRailMovement", &MidDefaults<MsgCancelRailMovement>, "0"},
        {"1473 SetUpVector at zero", &MidDefaults<MsgSetUpVector>, MidZeros(96)},
        {"1472 StartRailMovement", &MidDefaults<MsgStartRailMovement>,
         "110111" + MidZeros(32) + "1" + MidZeros(32) + "000" + MidZeros(32) + MidZeros(32) + "1"},
        {"1472 names and optionals",
         [] {
             return MidWith<MsgStartRailMovement>([](MsgStartRailMovement& m) {
                 m.loopSound = u"l";
                 m.pathName = u"n";
                 m.pathStart = 2;
                 m.railActivatorComponentID = 0;
                 m.railActivatorObjID = 9;
                 m.stopSound = u"s";
                 m.useDB = false;
             });
         },
         "110111" + MidWideBits(u"l") + "1" + MidWideBits(u"n") + "1" + BitTextOfValue(std::uint32_t{2}) +
             "1" + MidZeros(32) + "1" + BitTextOfValue(std::uint64_t{9}) + MidZeros(32) + MidWideBits(u"s") +
             "0"},
        {"1471 SetRailMovement", &MidDefaults<MsgSetRailMovement>, "0" + MidZeros(32) + MidZeros(32) + "00"},
        {"1471 railActivatorComponentID 0",
         [] {
             return MidWith<MsgSetRailMovement>(
                 [](MsgSetRailMovement& m) { m.railActivatorComponentID = 0; });
         },
         "0" + MidZeros(64) + "1" + MidZeros(32) + "0"},
        {"1466 new", &MidDefaults<MsgId1466>, "00000"},
        {"1466 only stripID", [] { return MidWith<MsgId1466>([](MsgId1466& m) { m.stripID = 6; }); },
         "00001" + BitTextOfValue(std::uint32_t{6})},
        {"1466 behaviorID 64 bits", [] { return MidWith<MsgId1466>([](MsgId1466& m) { m.behaviorID = 1; }); },
         "01" + BitTextOfValue(std::uint64_t{1}) + "000"},
        {"1463 score 0", &MidDefaults<MsgId1463>, MidZeros(64)},
        {"1459 ModifyOrvoScore score 0", &MidDefaults<MsgModifyOrvoScore>, MidZeros(64) + "0"},
        {"1459 sourceType after score",
         [] {
             return MidWith<MsgModifyOrvoScore>([](MsgModifyOrvoScore& m) {
                 m.score = -1;
                 m.sourceType = 2;
             });
         },
         MidOnes(64) + "1" + BitTextOfValue(std::int32_t{2})},
        {"1448 SetPetNameModerated", &MidDefaults<MsgSetPetNameModerated>, "0" + MidZeros(32)},
        {"1448 PetDBID first",
         [] {
             return MidWith<MsgSetPetNameModerated>([](MsgSetPetNameModerated& m) {
                 m.PetDBID = 7;
                 m.nModerationStatus = 1;
             });
         },
         "1" + BitTextOfValue(std::uint64_t{7}) + BitTextOfValue(std::int32_t{1})},
        {"1438 new", &MidDefaults<MsgId1438>, "0011"},
        {"1438 buildType 0", [] { return MidWith<MsgId1438>([](MsgId1438& m) { m.buildType = 0; }); },
         "01" + MidZeros(32) + "11"},
        {"1438 leave the mode", [] { return MidWith<MsgId1438>([](MsgId1438& m) { m.start = false; }); },
         "0010"},
        {"1435 SetStatusImmunity", &MidDefaults<MsgSetStatusImmunity>, MidZeros(41)},
        {"1435 POP, basic attack and speed",
         [] {
             return MidWith<MsgSetStatusImmunity>([](MsgSetStatusImmunity& m) {
                 m.StateChangeType = StunStateChangeType::POP;
                 m.bImmuneToBasicAttack = true;
                 m.bImmuneToSpeed = true;
             });
         },
         BitTextOfValue(std::int32_t{1}) + "1" + MidZeros(7) + "1"},
        {"1435 StateChangeType 2",
         [] {
             return MidWith<MsgSetStatusImmunity>(
                 [](MsgSetStatusImmunity& m) { m.StateChangeType = static_cast<StunStateChangeType>(2); });
         },
         BitTextOfValue(std::int32_t{2}) + MidZeros(9)},
        {"1419 UsedInformationPlaque", &MidDefaults<MsgUsedInformationPlaque>, MidZeros(64)},
        {"1409 SetConsumableItem -1", &MidDefaults<MsgSetConsumableItem>, MidOnes(32)},
        {"1408 SetUGObjectNameAndDescription",
         [] {
             return MidWith<MsgSetUGObjectNameAndDescription>([](MsgSetUGObjectNameAndDescription& m) {
                 m.UGID = 5;
                 m.name = u"n";
                 m.description = u"d";
             });
         },
         BitTextOfValue(std::uint64_t{5}) + MidWideBits(u"d") + MidWideBits(u"n")},
        {"1406 ResetPropertyBehaviors", &MidDefaults<MsgResetPropertyBehaviors>, "10"},
        {"1402 TogglePropertyBehaviors", &MidDefaults<MsgTogglePropertyBehaviors>, "0"},
        {"1395", &MidDefaults<MsgId1395>, MidZeros(8)},
        {"1393", &MidDefaults<MsgId1393>, MidZeros(64)},
        {"1392", &MidDefaults<MsgId1392>, MidZeros(128)},
        {"1392 userID first",
         [] {
             return MidWith<MsgId1392>([](MsgId1392& m) {
                 m.userID = 1;
                 m.vehicleID = 2;
             });
         },
         BitTextOfValue(std::uint64_t{1}) + BitTextOfValue(std::uint64_t{2})},
        {"1372 ZonePropertyModelEquipped", &MidDefaults<MsgZonePropertyModelEquipped>, "00"},
        {"1372 only propertyID",
         [] {
             return MidWith<MsgZonePropertyModelEquipped>(
                 [](MsgZonePropertyModelEquipped& m) { m.propertyID = 3; });
         },
         "01" + BitTextOfValue(std::uint64_t{3})},
        {"1371 ZonePropertyModelRemovedWhileEquipped", &MidDefaults<MsgZonePropertyModelRemovedWhileEquipped>,
         "00"},
        {"1370 ZonePropertyModelRotated", &MidDefaults<MsgZonePropertyModelRotated>, "00"},
        {"1366 new", &MidDefaults<MsgId1366>, "00"},
        {"1366 accessType 8 bits, renew 32",
         [] {
             return MidWith<MsgId1366>([](MsgId1366& m) {
                 m.accessType = 3;
                 m.renew = 4;
             });
         },
         "1" + BitTextOfValue(std::uint8_t{3}) + "1" + BitTextOfValue(std::uint32_t{4})},
        {"1350 BuybackFromVendor", &MidDefaults<MsgBuybackFromVendor>, "00" + MidZeros(64)},
        {"1350 count 0",
         [] { return MidWith<MsgBuybackFromVendor>([](MsgBuybackFromVendor& m) { m.count = 0; }); },
         "01" + MidZeros(32) + MidZeros(64)},
        {"1347", &MidDefaults<MsgId1347>, "0"},
        {"1346 at 0.8", &MidDefaults<MsgId1346>, "00"},
        {"1346 at 0.5", [] { return MidWith<MsgId1346>([](MsgId1346& m) { m.fTopSpeedMultiplier = 0.5f; }); },
         "1" + BitTextOfValue(0.5f) + "0"},
        {"1345 VehicleRemoveSlowdownAction", &MidDefaults<MsgVehicleRemoveSlowdownAction>, "0"},
        {"1344 VehicleAddSlowdownAction at 0.8", &MidDefaults<MsgVehicleAddSlowdownAction>, "00"},
        {"1344 at 0.5",
         [] {
             return MidWith<MsgVehicleAddSlowdownAction>(
                 [](MsgVehicleAddSlowdownAction& m) { m.fTopSpeedMultiplier = 0.5f; });
         },
         "1" + BitTextOfValue(0.5f) + "0"},
        {"1338 ChangeIdleFlags off before on",
         [] {
             return MidWith<MsgChangeIdleFlags>([](MsgChangeIdleFlags& m) {
                 m.on = 9;
                 m.off = 1;
             });
         },
         "1" + BitTextOfValue(std::int32_t{1}) + "1" + BitTextOfValue(std::int32_t{9})},
        {"1334 fTopSpeed last",
         [] {
             return MidWith<MsgId1334>([](MsgId1334& m) {
                 m.fTopSpeed = 5.0f;
                 m.fAcceleration = 1.0f;
                 m.fHandling = 2.0f;
                 m.fStability = 4.0f;
                 m.fImagination = 3.0f;
             });
         },
         "1" + BitTextOfValue(1.0f) + "1" + BitTextOfValue(2.0f) + "1" + BitTextOfValue(3.0f) + "1" +
             BitTextOfValue(4.0f) + "1" + BitTextOfValue(5.0f)},
        {"1334 new", &MidDefaults<MsgId1334>, "00000"},
        {"1330 new", &MidDefaults<MsgId1330>, "1" + MidZeros(32)},
        {"1317 new sends its zero rotation", &MidDefaults<MsgId1317>, "001" + MidZeros(128)},
        {"1317 identity rotation is absent",
         [] {
             return MidWith<MsgId1317>(
                 [](MsgId1317& m) { m.rotation = NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f); });
         },
         "000"},
        {"1317 item and position",
         [] {
             return MidWith<MsgId1317>([](MsgId1317& m) {
                 m.itemID = 8;
                 m.position = NiPoint3(0.0f, 1.0f, 0.0f);
             });
         },
         "1" + BitTextOfValue(std::uint64_t{8}) + "1" + MidZeros(32) + BitTextOfValue(1.0f) + MidZeros(32) +
             "1" + MidZeros(128)},
        {"1316 new", &MidDefaults<MsgId1316>, "001" + MidZeros(128)},
        {"1511", &MidDefaults<MsgId1511>, ""},
        {"1491", &MidDefaults<MsgId1491>, ""},
        {"1489", &MidDefaults<MsgId1489>, ""},
        {"1479", &MidDefaults<MsgId1479>, ""},
        {"1476 ClientRailMovementReady", &MidDefaults<MsgClientRailMovementReady>, ""},
        {"1468 RestoreToPostLoadStats", &MidDefaults<MsgRestoreToPostLoadStats>, ""},
        {"1451 CancelSkillCast", &MidDefaults<MsgCancelSkillCast>, ""},
        {"1343", &MidDefaults<MsgId1343>, ""},
        {"1342", &MidDefaults<MsgId1342>, ""},
        {"1332", &MidDefaults<MsgId1332>, ""},
        {"1341 VehicleRemovePassiveBoostAction", &MidDefaults<MsgVehicleRemovePassiveBoostAction>, ""},
        {"1340 VehicleAddPassiveBoostAction", &MidDefaults<MsgVehicleAddPassiveBoostAction>, ""},
    };
    return bodies;
}

// Each body has its bits and reads back into a fresh message, made through
// the registry, that writes the same bits.
TEST(MessageBodiesMid, BodiesHaveTheirBitsAndReadBackIntoAFreshMessage) {
    for (const MidBody& c : MidBodies()) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<GameMessage> m = c.make();
        EXPECT_EQ(BitTextWritten(*m), c.bits);
        const GameMessageDescriptor* kind = GameMessageRegistry::Get().FindByID(m->messageID);
        ASSERT_NE(kind, nullptr);
        EXPECT_FALSE(kind->IsPending());
        std::unique_ptr<MessageEventBase> fresh(kind->Create(0));
        net::BitStream in = StreamOfBitText(c.bits);
        ASSERT_TRUE(fresh->GetGameMessage().Unserialize(in));
        EXPECT_EQ(in.GetNumberOfUnreadBits(), 0u);
        EXPECT_EQ(BitTextWritten(fresh->GetGameMessage()), c.bits);
    }
}

struct MidCut {
    const char* label;
    std::unique_ptr<GameMessage> (*make)();
    std::string bits;  // a body that ends inside a value that is always written
};

TEST(MessageBodiesMid, BodiesCutInsideAnAlwaysWrittenValueFail) {
    const MidCut cuts[] = {
        {"1522 at 112", &MidDefaults<MsgId1522>,
         MidOnes(32) + MidZeros(64) + "0" + MidZeros(8) + MidZeros(7)},
        {"1522 without bValue", &MidDefaults<MsgId1522>, MidZeros(96)},
        {"1521 empty (bValue first)", &MidDefaults<MsgId1521>, ""},
        {"1516 at 31", &MidDefaults<MsgNotifyNotEnoughInvSpace>, MidZeros(31)},
        {"1498 at 63", &MidDefaults<MsgId1498>, MidZeros(63)},
        {"1481 at 31", &MidDefaults<MsgUpdatePlayerStatistic>, MidZeros(31)},
        {"1480 at 255", &MidDefaults<MsgId1480>, MidZeros(255)},
        {"1478 empty", &MidDefaults<MsgId1478>, ""},
        {"1477 waypoint cut", &MidDefaults<MsgPlayerRailArrivedNotification>, MidZeros(32 + 31)},
        {"1473 at 95", &MidDefaults<MsgSetUpVector>, MidZeros(95)},
        {"1472 at 138", &MidDefaults<MsgStartRailMovement>,
         "110111" + MidZeros(32) + "1" + MidZeros(32) + "000" + MidZeros(64)},
        {"1471 pathStart cut", &MidDefaults<MsgSetRailMovement>, "0" + MidZeros(32) + MidZeros(31)},
        {"1463 at 63", &MidDefaults<MsgId1463>, MidZeros(63)},
        {"1459 at 63", &MidDefaults<MsgModifyOrvoScore>, MidZeros(63)},
        {"1448 status cut", &MidDefaults<MsgSetPetNameModerated>, "0" + MidZeros(31)},
        {"1438 without start", &MidDefaults<MsgId1438>, "001"},
        {"1435 at 40", &MidDefaults<MsgSetStatusImmunity>, MidZeros(40)},
        {"1419 at 63", &MidDefaults<MsgUsedInformationPlaque>, MidZeros(63)},
        {"1409 at 31", &MidDefaults<MsgSetConsumableItem>, MidOnes(31)},
        {"1408 at 63", &MidDefaults<MsgSetUGObjectNameAndDescription>, MidZeros(63)},
        {"1406 at 1", &MidDefaults<MsgResetPropertyBehaviors>, "1"},
        {"1402 empty", &MidDefaults<MsgTogglePropertyBehaviors>, ""},
        {"1395 at 7", &MidDefaults<MsgId1395>, MidZeros(7)},
        {"1393 empty", &MidDefaults<MsgId1393>, ""},
        {"1393 at 63", &MidDefaults<MsgId1393>, MidZeros(63)},
        {"1392 at 127", &MidDefaults<MsgId1392>, MidZeros(127)},
        {"1350 item cut", &MidDefaults<MsgBuybackFromVendor>, "00" + MidZeros(63)},
        {"1330 at 32", &MidDefaults<MsgId1330>, "1" + MidZeros(31)},
        {"1317 rotation cut", &MidDefaults<MsgId1317>, "001" + MidZeros(127)},
    };
    for (const MidCut& c : cuts) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<GameMessage> m = c.make();
        net::BitStream in = StreamOfBitText(c.bits);
        EXPECT_FALSE(m->Unserialize(in));
    }
}

TEST(MessageBodiesMid, AbsentOptionalsReadAsTheirDefaults) {
    MsgId1519 pair;
    pair.iValue = 4;
    pair.fValue = 1.0f;
    net::BitStream empty;
    ASSERT_TRUE(pair.Unserialize(empty));
    EXPECT_EQ(pair.iValue, -1);
    EXPECT_EQ(pair.fValue, 32.0f);

    MsgId1521 three;
    three.iValue = 7;
    net::BitStream one = StreamOfBitText("1");
    ASSERT_TRUE(three.Unserialize(one));
    EXPECT_TRUE(three.bValue);
    EXPECT_EQ(three.fValue, 32.0f);
    EXPECT_EQ(three.iValue, 2);

    // A body of three 0 bits gives the identity rotation, not the zeros
    // that the constructor leaves.
    MsgId1317 placement;
    placement.itemID = 3;
    placement.position = NiPoint3(1.0f, 1.0f, 1.0f);
    net::BitStream absent = StreamOfBitText("000");
    ASSERT_TRUE(placement.Unserialize(absent));
    EXPECT_EQ(placement.itemID, 0u);
    EXPECT_EQ(placement.position.x, 0.0f);
    EXPECT_EQ(placement.rotation, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));

    MsgStartRailMovement rail;
    rail.pathStart = 5;
    rail.railActivatorComponentID = 6;
    net::BitStream defaults =
        StreamOfBitText("110111" + MidZeros(32) + "1" + MidZeros(32) + "000" + MidZeros(64) + "1");
    ASSERT_TRUE(rail.Unserialize(defaults));
    EXPECT_EQ(rail.pathStart, 0u);
    EXPECT_EQ(rail.railActivatorComponentID, -1);

    MsgId1438 mode;
    mode.buildType = 0;
    net::BitStream fourBits = StreamOfBitText("0010");
    ASSERT_TRUE(mode.Unserialize(fourBits));
    EXPECT_EQ(mode.buildType, 2u);
    EXPECT_FALSE(mode.start);
    EXPECT_TRUE(mode.propertyEdit);

    MsgSetStatusImmunity immunity;
    net::BitStream two = StreamOfBitText(BitTextOfValue(std::int32_t{2}) + MidZeros(9));
    ASSERT_TRUE(immunity.Unserialize(two));
    EXPECT_EQ(static_cast<std::int32_t>(immunity.StateChangeType), 2);
}

TEST(MessageBodiesMid, VectorsOf1522AppendOneElementAtATime) {
    MsgId1522 sent;
    sent.i64Values = {1, 2};
    sent.ni3Values = {NiPoint3(1.0f, 2.0f, 3.0f)};
    net::BitStream s;
    sent.Serialize(s);

    MsgId1522 back;
    back.i64Values = {9};
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(in));
    EXPECT_EQ(back.i64Values, (std::vector<std::int64_t>{9, 1, 2}));
    ASSERT_EQ(back.ni3Values.size(), 1u);
    EXPECT_EQ(back.ni3Values[0].z, 3.0f);

    // Counts of 255 over a short body: the elements that fit stay, then false.
    std::string body = MidZeros(32 * 3 + 1) + BitTextOfValue(std::uint8_t{255});
    body += BitTextOfValue(std::int64_t{4}) + BitTextOfValue(std::int64_t{5}) + MidZeros(40);
    MsgId1522 cut;
    net::BitStream shortI64 = StreamOfBitText(body);
    EXPECT_FALSE(cut.Unserialize(shortI64));
    EXPECT_EQ(cut.i64Values, (std::vector<std::int64_t>{4, 5}));
    EXPECT_LE(cut.i64Values.capacity(), 8u);

    std::string points = MidZeros(32 * 3 + 1) + MidZeros(8) + BitTextOfValue(std::uint8_t{255});
    points += BitTextOfValue(1.0f) + BitTextOfValue(2.0f) + BitTextOfValue(3.0f) + MidZeros(64);
    MsgId1522 cutPoints;
    net::BitStream shortPoints = StreamOfBitText(points);
    EXPECT_FALSE(cutPoints.Unserialize(shortPoints));
    ASSERT_EQ(cutPoints.ni3Values.size(), 1u);
    EXPECT_EQ(cutPoints.ni3Values[0].y, 2.0f);
}

TEST(MessageBodiesMid, A1522VectorOver255ElementsSends255WithALine) {
    GlobalLogCapture::Clear();
    MsgId1522 many;
    many.i64Values.assign(300, 7);
    net::BitStream s;
    many.Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 97u + 8u + 255u * 64u + 8u);
    if (GlobalLogCapture::Available()) EXPECT_EQ(GlobalLogCapture::AtLevel(3).size(), 1u);

    MsgId1522 back;
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(in));
    EXPECT_EQ(back.i64Values.size(), 255u);
}

TEST(MessageBodiesMid, APathNameCountAboveTheLimitIsRefusedWithALine) {
    // 5,242,881 units, all of whose bits are there.
    const std::uint32_t count = 0x500001;
    std::vector<std::uint8_t> units(static_cast<std::size_t>(count) * 2, 0x41);
    for (const bool railMovement : {false, true}) {
        SCOPED_TRACE(railMovement ? "1471" : "1477");
        GlobalLogCapture::Clear();
        net::BitStream s;
        if (railMovement) s.Write(true);  // pathGoForward
        s.Write(count);
        s.WriteBytes(units.data(), units.size());
        s.Write(std::int32_t{0});
        std::unique_ptr<GameMessage> m;
        if (railMovement)
            m = std::make_unique<MsgSetRailMovement>();
        else
            m = std::make_unique<MsgPlayerRailArrivedNotification>();
        EXPECT_FALSE(m->Unserialize(s));
        if (GlobalLogCapture::Available()) {
            const auto lines = GlobalLogCapture::AtLevel(3);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(u"Invalid size for WString: 5242881"), std::u16string::npos);
        }
    }
}

TEST(MessageBodiesMid, DefaultsThatAreNotZero) {
    EXPECT_TRUE(MsgId1529().bApply);
    EXPECT_TRUE(MsgId1525().bApply);
    EXPECT_TRUE(MsgId1523().bApply);
    EXPECT_EQ(MsgId1522().iValue, -1);
    EXPECT_EQ(MsgId1521().iValue, 2);
    EXPECT_EQ(MsgId1521().fValue, 32.0f);
    EXPECT_EQ(MsgGetBankTypeForKOT().inventoryType, -1);
    EXPECT_EQ(MsgGetInventoryTypeForKOT().templateID, -1);
    EXPECT_EQ(MsgAddRunSpeedModifier().uiModifier, 500u);
    EXPECT_EQ(MsgRemoveRunSpeedModifier().uiModifier, 500u);
    EXPECT_EQ(MsgId1487().qValue, NiQuaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(MsgId1484().fScaleY, 1.0f);
    EXPECT_EQ(MsgUpdatePlayerStatistic().updateValue, 1);
    EXPECT_EQ(MsgId1480().templateID, -1);
    EXPECT_TRUE(MsgGetRailInfo().pathGoForward);
    EXPECT_TRUE(MsgStartRailMovement().pathGoForward);
    EXPECT_FALSE(MsgSetRailMovement().pathGoForward);
    EXPECT_EQ(MsgStartRailMovement().railActivatorComponentID, -1);
    EXPECT_EQ(MsgId1469().type, 0);
    EXPECT_EQ(MsgId1469().templateID, -1);
    EXPECT_EQ(MsgId1460().score, 0);
    EXPECT_EQ(MsgIsAlly().sourceFaction, -2);
    EXPECT_EQ(MsgId1450().fValue, 1.0f);
    EXPECT_TRUE(MsgPauseCooldowns().bPauseCooldowns);
    EXPECT_TRUE(MsgSetAnimationEnabled().bEnableAnimation);
    EXPECT_TRUE(MsgGetServerState().bChatServerOnline);
    EXPECT_TRUE(MsgServerStateNotify().bChatServerOnline);
    EXPECT_EQ(MsgSetStatusImmunity().StateChangeType, StunStateChangeType::PUSH);
    EXPECT_EQ(MsgNotifyCombatAIStateChange().currentState, CombatAIState::IDLE);
    EXPECT_EQ(MsgNotifyCombatAIStateChange().previousState, CombatAIState::IDLE);
    EXPECT_EQ(MsgSetCustomDropShadowTexture().texSize, 7.5f);
    EXPECT_EQ(MsgSubItemUnEquipped().itemTemplate, -1);
    EXPECT_EQ(MsgGetUGObjectInfo().moderationStatus, -1);
    EXPECT_TRUE(MsgId1386().bValue1);
    EXPECT_FALSE(MsgId1386().bValue2);
    EXPECT_TRUE(MsgDriveThisCar().bLockInput);
    EXPECT_EQ(MsgCanRemoveItemFromInventory().count, 1);
    EXPECT_EQ(MsgCanRemoveItemFromInventory().itemTemplate, -1);
    EXPECT_EQ(MsgMatchGetDataForPlayer().points, 1.0f);
    EXPECT_EQ(MsgVehicleAddSlowdownAction().fTopSpeedMultiplier, 0.8f);
    EXPECT_EQ(MsgId1336().pBehavior, nullptr);
    EXPECT_EQ(MsgId1336().pContext, nullptr);
    EXPECT_TRUE(MsgId1330().bValue);
    EXPECT_EQ(MsgId1317().rotation, NiQuaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(MsgId1316().rotation, NiQuaternion(0.0f, 0.0f, 0.0f, 0.0f));
}

std::string MidUiText(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    if (!v.GetMember(name, &member)) return "<none>";
    const std::u16string wide = member.GetWString() ? member.GetWString() : u"";
    if (!wide.empty()) return std::string(wide.begin(), wide.end());
    return member.GetString();
}

double MidUiNumber(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(v.GetMember(name, &member)) << name;
    return member.GetNumber();
}

bool MidUiBool(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(v.GetMember(name, &member)) << name;
    return member.GetBool();
}

std::size_t MidUiMemberCount(const UIValue& v) {
    const ui::KitObjectData* object = v.RawObject();
    return object == nullptr ? 0 : object->members.size();
}

template <class Msg>
UIValue MidUiOf(const Msg& m) {
    UIValue v(nullptr);
    m.toGFx(v);
    return v;
}

TEST(MessageBodiesMid, UiMembers) {
    const UIValue ally = MidUiOf(MsgIsAlly());
    EXPECT_EQ(MidUiNumber(ally, "sourceFaction"), -2.0);
    EXPECT_EQ(MidUiText(ally, "targetID"), "0");
    EXPECT_EQ(MidUiMemberCount(ally), 4u);

    const UIValue sub = MidUiOf(MsgSubItemUnEquipped());
    EXPECT_EQ(MidUiNumber(sub, "itemTemplate"), -1.0);
    EXPECT_EQ(MidUiText(sub, "itemID"), "0");

    const UIValue car = MidUiOf(MsgDriveThisCar());
    EXPECT_TRUE(MidUiBool(car, "bLockInput"));
    for (const char* id : {"spawnedCarID", "spawnLocationObjID", "inventoryCarID", "userID"})
        EXPECT_EQ(MidUiText(car, id), "0") << id;

    MsgSetUGID ugid;
    ugid.UGID = 0x8000000000000001ull;
    EXPECT_EQ(MidUiText(MidUiOf(ugid), "UGID"), "-9223372036854775807");
    MsgSetRailMovement rail;
    rail.railActivatorObjID = 0xFFFFFFFFFFFFFFFFull;
    rail.pathName = u"path";
    const UIValue r = MidUiOf(rail);
    EXPECT_EQ(MidUiText(r, "railActivatorObjID"), "-1");
    EXPECT_EQ(MidUiText(r, "pathName"), "path");
    EXPECT_EQ(MidUiNumber(r, "railActivatorComponentID"), -1.0);
    EXPECT_EQ(MidUiMemberCount(r), 5u);
    MsgImportModelToBBB import;
    import.modelID = 0x8000000000000000ull;
    EXPECT_EQ(MidUiText(MidUiOf(import), "modelID"), "-9223372036854775808");

    MsgNotifyNotEnoughInvSpace space;
    space.inventoryType = 0x80000000u;
    EXPECT_EQ(MidUiNumber(MidUiOf(space), "inventoryType"), 2147483648.0);
    MsgRacingGetCurrentLapForPlayer lap;
    lap.uiCurLap = 0xFFFFFFFFu;
    EXPECT_EQ(MidUiNumber(MidUiOf(lap), "uiCurLap"), 4294967295.0);
    EXPECT_EQ(MidUiNumber(MidUiOf(MsgGetBankTypeForKOT()), "inventoryType"), -1.0);

    MsgNotifyOrvoScoreUpdate score;
    score.score = -5;
    EXPECT_EQ(MidUiText(MidUiOf(score), "score"), "-5");

    // StateChangeType reaches the UI by name, and not at all without one.
    MsgSetStatusImmunity immunity;
    EXPECT_EQ(MidUiText(MidUiOf(immunity), "StateChangeType"), "PUSH");
    EXPECT_EQ(MidUiMemberCount(MidUiOf(immunity)), 10u);
    immunity.StateChangeType = StunStateChangeType::POP;
    EXPECT_EQ(MidUiText(MidUiOf(immunity), "StateChangeType"), "POP");
    immunity.StateChangeType = static_cast<StunStateChangeType>(2);
    EXPECT_EQ(MidUiText(MidUiOf(immunity), "StateChangeType"), "<none>");
    EXPECT_EQ(MidUiMemberCount(MidUiOf(immunity)), 9u);
    EXPECT_EQ(MidUiMemberCount(MidUiOf(MsgGetStatusImmunity())), 9u);

    // The two NameValue sets of the match data never reach the UI.
    const UIValue match = MidUiOf(MsgMatchGetDataForPlayer());
    EXPECT_EQ(MidUiMemberCount(match), 4u);
    EXPECT_EQ(MidUiNumber(match, "points"), 1.0);
    EXPECT_EQ(MidUiText(match, "playerChoices"), "<none>");

    const UIValue info = MidUiOf(MsgGetUGObjectInfo());
    EXPECT_EQ(MidUiMemberCount(info), 6u);
    EXPECT_EQ(MidUiNumber(info, "moderationStatus"), -1.0);
    EXPECT_EQ(MidUiNumber(info, "serializationVersion"), 0.0);
    EXPECT_EQ(MidUiText(info, "name"), "");

    const UIValue shadow = MidUiOf(MsgSetCustomDropShadowTexture());
    EXPECT_EQ(MidUiNumber(shadow, "texSize"), 7.5);
    EXPECT_EQ(MidUiMemberCount(shadow), 5u);

    const UIValue railInfo = MidUiOf(MsgGetRailInfo());
    EXPECT_EQ(MidUiMemberCount(railInfo), 9u);
    EXPECT_TRUE(MidUiBool(railInfo, "pathGoForward"));
    EXPECT_EQ(MidUiMemberCount(MidUiOf(MsgStartRailMovement())), 15u);
    EXPECT_EQ(MidUiMemberCount(MidUiOf(MsgCancelSkillCast())), 0u);
}

TEST(MessageBodiesMid, UiArgumentsFillTheirFieldsAndLeaveTheRest) {
    UIValue args(nullptr);
    UIValue yes(nullptr);
    yes.SetBool(true);
    UIValue brick(nullptr);
    brick.SetNumber(12.0);
    args.SetMember("bConfirmed", yes);
    args.SetMember("brickID", brick);
    MsgImportModelToBBB import;
    import.modelID = 4;
    import.fromGFx(args);
    EXPECT_TRUE(import.bConfirmed);
    EXPECT_EQ(import.brickID, 12u);
    EXPECT_EQ(import.modelID, 4u);
    EXPECT_FALSE(import.bFromInventory);

    UIValue lapArgs(nullptr);
    UIValue lap(nullptr);
    lap.SetNumber(3.0);
    lapArgs.SetMember("uiCurLap", lap);
    MsgRacingGetCurrentLapForPlayer racer;
    racer.fromGFx(lapArgs);
    EXPECT_EQ(racer.uiCurLap, 3u);
}

TEST(MessageBodiesMid, ScriptTablesCarryEnumNamesAndFieldNames) {
    lua_State* state = luaL_newstate();
    MsgNotifyCombatAIStateChange change;
    change.currentState = CombatAIState::TETHER;
    change.ToLua(state);
    ASSERT_TRUE(lua_istable(state, -1));
    lua_getfield(state, -1, "currentState");
    EXPECT_STREQ(lua_tostring(state, -1), "TETHER");
    lua_pop(state, 1);
    lua_getfield(state, -1, "previousState");
    EXPECT_STREQ(lua_tostring(state, -1), "IDLE");
    lua_pop(state, 2);

    MsgVehicleAddSlowdownAction slow;
    slow.ToLua(state);
    lua_getfield(state, -1, "fTopSpeedMultiplier");
    EXPECT_FLOAT_EQ(static_cast<float>(lua_tonumber(state, -1)), 0.8f);
    lua_pop(state, 2);

    // Read back from a script table: the keys present change their fields.
    lua_newtable(state);
    lua_pushinteger(state, 12);
    lua_setfield(state, -2, "iRemoveID");
    MsgVehicleAddSlowdownAction fromScript;
    fromScript.FromLua(state);
    EXPECT_EQ(fromScript.iRemoveID, 12);
    EXPECT_EQ(fromScript.fTopSpeedMultiplier, 0.8f);
    lua_settop(state, 0);
    lua_close(state);
}

}  // namespace
