// Game messages 537 to 1315 whose bodies travel without a codec here: their
// defaults, their UI members, their UI readers, and the networked ones whose
// wire order is held back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"
#include "platform/ui/kit_value.h"

namespace {

UIValue MidWrite(const GameMessage& m) {
    UIValue v(nullptr);
    m.toGFx(v);
    return v;
}

bool MidHas(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    return v.GetMember(name, &member);
}

// A member's text, narrow or wide; "<none>" when there is no such member.
std::string MidText(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    if (!v.GetMember(name, &member)) return "<none>";
    if (member.GetType() == ui::ValueType::WideString) {
        const std::u16string wide = member.Kit().GetWString();
        return std::string(wide.begin(), wide.end());
    }
    return member.GetString();
}

double MidNumber(const UIValue& v, const char* name) {
    UIValue member(nullptr);
    EXPECT_TRUE(v.GetMember(name, &member)) << name;
    EXPECT_EQ(member.GetType(), ui::ValueType::Number) << name;
    return member.GetNumber();
}

std::size_t MidMemberCount(const UIValue& v) {
    const ui::KitObjectData* object = v.RawObject();
    return object == nullptr ? 0 : object->members.size();
}

std::vector<double> MidArray(const UIValue& v, const char* name) {
    std::vector<double> out;
    UIValue member(nullptr);
    if (!v.GetMember(name, &member)) return out;
    for (std::uint32_t i = 0; i < member.Kit().GetArraySize(); ++i) {
        ui::KitValue element;
        member.Kit().GetElement(i, &element);
        out.push_back(element.GetNumber());
    }
    return out;
}

ui::KitValue MidNumberValue(double d) {
    ui::KitValue v;
    v.SetNumber(d);
    return v;
}

UIValue MidObject(std::initializer_list<std::pair<const char*, ui::KitValue>> members) {
    UIValue v(nullptr);
    v.Kit() = ui::KitValue::MakeObject();
    for (const auto& [name, value] : members) v.Kit().SetMember(name, value);
    return v;
}

TEST(MessageBodiesMid, EnumsAreWrittenByNameAndOtherValuesWriteNoMember) {
    MsgGetObjectWorldState world;
    world.objState = static_cast<ObjectWorldState>(3);
    EXPECT_FALSE(MidHas(MidWrite(world), "objState"));
    world.objState = static_cast<ObjectWorldState>(2);
    EXPECT_EQ(MidText(MidWrite(world), "objState"), "WORLDSTATE_INVENTORY");

    MsgResponseSmashPlayer smash;
    for (int value : {-1, 4}) {
        smash.response = static_cast<SmashPlayerResponse>(value);
        EXPECT_FALSE(MidHas(MidWrite(smash), "response")) << value;
    }
    smash.response = static_cast<SmashPlayerResponse>(0);
    EXPECT_EQ(MidText(MidWrite(smash), "response"), "OK");

    MsgSetRegistrationForUIUpdate registration;
    for (int value : {4, -1}) {
        registration.eEventType = static_cast<UIUpdateEventType>(value);
        const UIValue v = MidWrite(registration);
        EXPECT_FALSE(MidHas(v, "eEventType")) << value;
        EXPECT_TRUE(MidHas(v, "bRegister"));
        EXPECT_TRUE(MidHas(v, "iMinimapObjType"));
    }
    registration.eEventType = static_cast<UIUpdateEventType>(1);
    EXPECT_EQ(MidText(MidWrite(registration), "eEventType"), "POSITION_CHANGE");

    MsgPhysicsMovementNotificationRequest broadcast;
    EXPECT_EQ(MidText(MidWrite(broadcast), "eBroadcast"), "kBroadcast_Unknown");
    broadcast.eBroadcast = static_cast<PhysicsMovementBroadcast>(2);
    EXPECT_EQ(MidText(MidWrite(broadcast), "eBroadcast"), "kBroadcast_Off");
    broadcast.eBroadcast = static_cast<PhysicsMovementBroadcast>(3);
    const UIValue none = MidWrite(broadcast);
    EXPECT_FALSE(MidHas(none, "eBroadcast"));

    MsgUseUniqueItem unique;
    unique.useType = static_cast<UniqueItemUseType>(1);
    EXPECT_EQ(MidText(MidWrite(unique), "useType"), "USE_INDIRECT");
    for (int value : {2, 5}) {  // only the two values of this message have names
        unique.useType = static_cast<UniqueItemUseType>(value);
        const UIValue v = MidWrite(unique);
        EXPECT_FALSE(MidHas(v, "useType")) << value;
        EXPECT_EQ(MidMemberCount(v), 4u);
    }

    MsgShowPropertyBounds bounds;
    EXPECT_EQ(bounds.action, PropertyBoundsAction::TOGGLE);
    EXPECT_EQ(static_cast<int>(bounds.action), 2);
}

TEST(MessageBodiesMid, MotionArcReadsEachMemberOnlyWhenPresent) {
    MsgAttachMotionFXArc arc;
    arc.destination = NiPoint3(1.0f, 2.0f, 3.0f);
    arc.origin = NiPoint3(7.0f, 8.0f, 9.0f);
    arc.arcHeight = 4.5f;
    arc.effectType = u"spark";

    ui::KitValue onlyX = ui::KitValue::MakeObject();
    onlyX.SetMember("x", MidNumberValue(-6.0));
    arc.fromGFx(MidObject({{"destination", onlyX}, {"effectID", MidNumberValue(2.9)}}));
    EXPECT_EQ(arc.destination.x, -6.0f);
    EXPECT_EQ(arc.destination.y, 2.0f);
    EXPECT_EQ(arc.destination.z, 3.0f);
    EXPECT_EQ(arc.effectID, 2);
    EXPECT_EQ(arc.origin.x, 7.0f);
    EXPECT_EQ(arc.arcHeight, 4.5f);
    EXPECT_EQ(arc.effectType, u"spark");

    arc.fromGFx(MidObject({{"effectID", MidNumberValue(-2.9)}}));
    EXPECT_EQ(arc.effectID, -2);

    ui::KitValue text;
    text.SetString("wave");
    arc.fromGFx(MidObject({{"effectType", text}, {"arcHeight", MidNumberValue(0.25)}}));
    EXPECT_EQ(arc.effectType, u"wave");
    EXPECT_EQ(arc.arcHeight, 0.25f);

    // A number, a text or an empty array where a point belongs changes nothing.
    for (const ui::KitValue& notAPoint : {MidNumberValue(5.0), text, ui::KitValue::MakeArray()}) {
        arc.fromGFx(MidObject({{"origin", notAPoint}}));
        EXPECT_EQ(arc.origin.x, 7.0f);
        EXPECT_EQ(arc.origin.y, 8.0f);
        EXPECT_EQ(arc.origin.z, 9.0f);
    }

    // An argument that is no object changes nothing at all.
    UIValue number(nullptr);
    number.SetNumber(3.0);
    arc.fromGFx(number);
    EXPECT_EQ(arc.effectID, -2);
    EXPECT_EQ(arc.destination.x, -6.0f);
}

TEST(MessageBodiesMid, DefaultsOfTheConstructors) {
    MsgSetBlocking blocking;
    EXPECT_EQ(blocking.iNumAttacksCanBlock, -1);
    EXPECT_FALSE(blocking.bDoBlock);
    EXPECT_FALSE(blocking.bPlayBreakAction);
    EXPECT_EQ(blocking.iBlockingTypes, 0);
    EXPECT_EQ(blocking.iBreakAction, 0);
    EXPECT_EQ(blocking.iSkillID, 0);
    EXPECT_EQ(MsgFireEventClientSide().param2, -1);
    EXPECT_TRUE(MsgCheckTargetingRequirements().bAllowTargeting);
    EXPECT_EQ(MsgGetActivityID().activityID, -1);
    const MsgGetAttackPriority priority;
    EXPECT_EQ(priority.iPriority, 1);
    const MsgGetComponentData component;
    EXPECT_EQ(component.objKOT, -1);
    EXPECT_EQ(component.componentType, -1);
    EXPECT_EQ(component.componentID, -1);

    const MsgActivityTimerSet timer;
    EXPECT_EQ(timer.updateInterval, -1.0f);
    EXPECT_EQ(timer.duration, -1.0f);
    const MsgActivityTimerGet elapsed;
    EXPECT_EQ(elapsed.timeElapsed, 0.0f);
    EXPECT_EQ(elapsed.timeRemaining, -1.0f);
    const MsgGetInventoryItemInfo info;
    EXPECT_EQ(info.eInvType, 16);
    EXPECT_EQ(info.objTemplate, -1);
    const MsgCheckPrecondition precondition;
    EXPECT_EQ(precondition.iPreconditionType, -1);
    EXPECT_EQ(precondition.TargetKOT, -1);
    EXPECT_EQ(precondition.Context, -1);
    EXPECT_FALSE(precondition.bPass);
    const MsgGoToWaypoint waypoint;
    EXPECT_TRUE(waypoint.bAllowPathingDirectionChange);
    EXPECT_TRUE(waypoint.bStopAtWaypoint);

    const MsgTransformChangelingBuild changeling;
    EXPECT_EQ(changeling.newModelKOT, -1);
    EXPECT_EQ(changeling.fAdditionalBricksDelay, 2.0f);
    EXPECT_EQ(changeling.fMaxPositionOffset, 10.0f);
    EXPECT_EQ(MsgGetRecentMovementKeys().fTimeAllowance, 1.0f);
    EXPECT_EQ(MsgGetOverridePickType().ePickType, -1);
    EXPECT_EQ(MsgGetPriorityPickListType().ePickType, -1);
    EXPECT_EQ(MsgSetPickType().ePickType, 0);
    EXPECT_EQ(MsgGetPickType().ePickType, 0);
    EXPECT_TRUE(MsgBounceSucceeded().bEffectOnlyOnObject);

    const MsgEvadeTarget evade;
    EXPECT_EQ(evade.radius, 15.0f);
    EXPECT_EQ(evade.speed, 5.0f);
    EXPECT_EQ(evade.move_dist, 5.0f);
    EXPECT_EQ(MsgGetPetTamingModel().ModelKotID, -1);
    EXPECT_EQ(MsgSetPetTamingModel().ModelKotID, -1);
    EXPECT_EQ(MsgGetKotForPetByDBID().petKOT, -1);

    EXPECT_TRUE(MsgPathStuck().bStuck);
    EXPECT_EQ(MsgSetGlobalCooldown().newCooldown, -1.0f);
    EXPECT_EQ(MsgSetCurrentPath().startPoint, -1);
    EXPECT_EQ(MsgGetEquippedItemInfo().kotID, -1);
    EXPECT_EQ(MsgChildLeftScope().templateID, -1);
    EXPECT_EQ(MsgChildEnteredScope().templateID, -1);
    EXPECT_EQ(MsgChildRemoved().templateID, -1);
    EXPECT_EQ(MsgChildLoaded().templateID, -1);

    // Rotations start as four zeros, not the identity.
    const MsgGetLastRespawnCheckpoint checkpoint;
    EXPECT_EQ(checkpoint.rot.m_fW, 0.0f);
    EXPECT_EQ(checkpoint.rot.m_fX, 0.0f);

    // The question of 1289 has its fifth member.
    EXPECT_FALSE(MsgIsPetUsingAbility().bIsUsingAbility);

    // Records and lists start empty.
    const MsgCheckUseRequirements use;
    EXPECT_TRUE(use.FailedInfo.empty());
    EXPECT_TRUE(use.AllInfo.empty());
    EXPECT_TRUE(MsgGetMissions().activeMissions.empty());
    const MsgId1080 preconditions;
    EXPECT_TRUE(preconditions.param5.empty());
    EXPECT_TRUE(preconditions.param6.empty());
    EXPECT_EQ(preconditions.param7, -1);
    const MsgId1293 hit;
    EXPECT_EQ(hit.param1.m_value, -1);

    // 1064 to 1067 carry the members of the networked 1055, 1062 and 1063.
    const MsgId1067 carried;
    EXPECT_EQ(carried.param3, -1);
    EXPECT_EQ(carried.param7, -1);
    EXPECT_EQ(carried.param11, -1);
    const MsgId814 sound;
    EXPECT_FALSE(sound.bResult);
    EXPECT_EQ(sound.fValue9, 0.0f);
}

TEST(MessageBodiesMid, NumbersKeepTheirSignednessInTheUi) {
    MsgCharacterUnserialized character;
    character.lastCloneID = 4294967295u;
    EXPECT_EQ(MidNumber(MidWrite(character), "lastCloneID"), 4294967295.0);

    MsgGetItemInfo item;
    item.outStackSize = 4294967295u;
    EXPECT_EQ(MidNumber(MidWrite(item), "outStackSize"), 4294967295.0);

    MsgFindProperty property;
    property.mapID = 65535;
    EXPECT_EQ(MidNumber(MidWrite(property), "mapID"), 65535.0);

    MsgModifyPlayerZoneStatistic modify;
    modify.zoneID = 65535;
    EXPECT_EQ(MidNumber(MidWrite(modify), "zoneID"), 65535.0);
    MsgGetPlayerZoneStatistic get;
    get.zoneID = 65535;
    EXPECT_EQ(MidNumber(MidWrite(get), "zoneID"), 65535.0);

    MsgGetIsItemEquippedByKOT byTemplate;
    byTemplate.ItemID = 1234;
    EXPECT_EQ(MidNumber(MidWrite(byTemplate), "ItemID"), 1234.0);
    MsgGetIsItemEquippedByID byId;
    byId.ItemID = 1234;
    EXPECT_EQ(MidText(MidWrite(byId), "ItemID"), "1234");

    MsgFireEvent fire;
    fire.senderID = 0x8000000000000001ull;
    EXPECT_EQ(MidText(MidWrite(fire), "senderID"), "-9223372036854775807");
}

TEST(MessageBodiesMid, MembersLeftOutOrRenamed) {
    MsgAnimationFinishedPreloading preloaded;
    preloaded.userData.SetInt32(u"a", 1);
    const UIValue p = MidWrite(preloaded);
    EXPECT_EQ(MidMemberCount(p), 2u);
    EXPECT_TRUE(MidHas(p, "animationID"));
    EXPECT_TRUE(MidHas(p, "animObjID"));

    MsgGetStoredConfigData stored;
    stored.configData.SetInt32(u"a", 1);
    stored.optionalKey = u"key";
    const UIValue s = MidWrite(stored);
    EXPECT_EQ(MidMemberCount(s), 1u);
    EXPECT_EQ(MidText(s, "optionalKey"), "key");

    const UIValue l = MidWrite(MsgSendActivitySummaryLeaderboardData());
    EXPECT_EQ(MidMemberCount(l), 4u);
    for (const char* key : {"throttled", "gameID", "infoType", "weekly"}) EXPECT_TRUE(MidHas(l, key)) << key;

    const UIValue t = MidWrite(MsgDisplayTooltip());
    EXPECT_EQ(MidMemberCount(t), 10u);
    EXPECT_FALSE(MidHas(t, "localizeParams"));

    MsgCheckUseRequirements use;
    use.FailedInfo.emplace_back();
    use.AllInfo.emplace_back();
    const UIValue u = MidWrite(use);
    EXPECT_EQ(MidMemberCount(u), 19u);
    for (const char* key : {"bCanUse", "bShowTooltip"}) {
        UIValue flag(nullptr);
        ASSERT_TRUE(u.GetMember(key, &flag)) << key;
        EXPECT_EQ(flag.GetType(), ui::ValueType::Boolean) << key;
        EXPECT_TRUE(flag.GetBool()) << key;
    }
    for (const char* key :
         {"itemKOT", "Script_TargetKOT", "Script_IconID", "Script_PreconditionID", "PreconditionContext"})
        EXPECT_EQ(MidNumber(u, key), -1.0) << key;
    EXPECT_EQ(MidText(u, "useType"), "USE_DIRECT");
    EXPECT_FALSE(MidHas(u, "FailedInfo"));
    EXPECT_FALSE(MidHas(u, "AllInfo"));
    use.useType = static_cast<UseRequirementsUseType>(9);
    EXPECT_EQ(MidMemberCount(MidWrite(use)), 18u);

    const UIValue rail = MidWrite(MsgAttachCameraToRail());
    EXPECT_EQ(MidText(rail, "biasType"), "PATH_BIAS_BIDIRECTIONAL");
    EXPECT_EQ(MidNumber(rail, "lerpModifier"), 5.0);
    EXPECT_EQ(MidNumber(rail, "leadIn"), -1.0);
    EXPECT_EQ(MidText(rail, "targetID"), "0");

    // The grayscale effect has the members of the fade effect.
    MsgAttachGrayscaleEffect gray;
    gray.alpha = 0.5f;
    const UIValue g = MidWrite(gray);
    EXPECT_EQ(MidMemberCount(g), 4u);
    EXPECT_EQ(MidNumber(g, "alpha"), 0.5);

    const UIValue child = MidWrite(MsgChildRenderComponentReady());
    EXPECT_EQ(MidNumber(child, "childKOT"), -1.0);
    EXPECT_EQ(MidText(child, "childID"), "0");
}

TEST(MessageBodiesMid, SetsAndListsBecomeArrays) {
    MsgGetLocationsVisited visited;
    EXPECT_TRUE(MidArray(MidWrite(visited), "maps").empty());
    EXPECT_TRUE(MidArray(MidWrite(visited), "ownedProperties").empty());
    visited.locations = {1200, 1000, 1100};
    visited.ownedProperties = {65535};
    const UIValue v = MidWrite(visited);
    EXPECT_EQ(MidArray(v, "maps"), (std::vector<double>{1000, 1100, 1200}));
    EXPECT_EQ(MidArray(v, "ownedProperties"), (std::vector<double>{65535}));
    EXPECT_FALSE(MidHas(v, "locations"));
    // Its UI reader is a no-op: the sets stay as they are.
    visited.fromGFx(MidObject({{"maps", ui::KitValue::MakeArray()}}));
    EXPECT_EQ(visited.locations.size(), 3u);

    MsgGetMissions missions;
    EXPECT_TRUE(MidArray(MidWrite(missions), "activeMissions").empty());
    missions.activeMissions = {7, 9};
    missions.achievements = {-3};
    const UIValue m = MidWrite(missions);
    EXPECT_EQ(MidArray(m, "activeMissions"), (std::vector<double>{7, 9}));
    EXPECT_TRUE(MidArray(m, "completedMissions").empty());
    EXPECT_EQ(MidArray(m, "achievements"), (std::vector<double>{-3}));
}

TEST(MessageBodiesMid, FieldlessNetworkedMessagesTravelWithAnEmptyBody) {
    for (std::uint32_t id :
         {635u, 624u, 1259u, 1238u, 1202u, 1174u, 1132u, 1120u, 1095u, 725u, 717u,  710u, 706u,
          679u, 674u, 662u,  902u,  883u,  878u,  861u,  860u,  775u,  760u, 1004u, 914u}) {
        const GameMessageDescriptor* descriptor = GameMessageRegistry::Get().FindByID(id);
        ASSERT_NE(descriptor, nullptr) << id;
        EXPECT_FALSE(descriptor->IsPending()) << id;
        std::unique_ptr<MessageEventBase> event(descriptor->Create(1));
        ASSERT_NE(event, nullptr);
        net::BitStream written;
        event->GetGameMessage().Serialize(written);
        EXPECT_EQ(written.GetNumberOfBitsUsed(), 0u) << id;
        net::BitStream empty;
        EXPECT_TRUE(event->GetGameMessage().Unserialize(empty)) << id;
    }
}

TEST(MessageBodiesMid, NetworkedMessagesWithAHeldBackWireOrderConvertButDoNotTravel) {
    for (std::uint32_t id : {1310u, 1213u, 1200u, 1199u, 1164u, 1081u, 1053u, 1046u, 1045u, 891u, 890u, 866u,
                             865u, 863u, 858u, 797u, 774u}) {
        const GameMessageDescriptor* descriptor = GameMessageRegistry::Get().FindByID(id);
        ASSERT_NE(descriptor, nullptr) << id;
        EXPECT_TRUE(descriptor->IsPending()) << id;
        std::unique_ptr<MessageEventBase> event(descriptor->Create(1));
        ASSERT_NE(event, nullptr);
        net::BitStream written;
        event->GetGameMessage().Serialize(written);
        EXPECT_EQ(written.GetNumberOfBitsUsed(), 0u) << id;
        net::BitStream body;
        body.Write(std::uint32_t{0xFFFFFFFFu});
        EXPECT_FALSE(event->GetGameMessage().Unserialize(body)) << id;
    }
    // Their fields are there and reach the UI.
    MsgFireEventClientSide fire;
    fire.param1 = -5;
    fire.args = u"go";
    const UIValue v = MidWrite(fire);
    EXPECT_EQ(MidText(v, "param1"), "-5");
    EXPECT_EQ(MidNumber(v, "param2"), -1.0);
    EXPECT_EQ(MidText(v, "args"), "go");
    MsgMatchUpdate match;
    match.type = 3;
    match.data.SetInt32(u"a", 1);
    const UIValue u = MidWrite(match);
    EXPECT_EQ(MidMemberCount(u), 1u);
    EXPECT_EQ(MidNumber(u, "type"), 3.0);
}

}  // namespace
