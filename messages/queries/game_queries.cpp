#include "messages/queries/game_queries.h"

#include "client/core/locale/template_lookups.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/small_requests.h"
#include "client/core/util/template_components.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace game_queries_detail {

constexpr std::uint32_t kCursorPickFilter = 67163857;
constexpr float kCursorPickDistance = 4000.0f;
constexpr std::int32_t kDropTargetMission = 308;
constexpr std::int32_t kModelInventoryType = 5;

// The template number of an object; -1 when it does not answer.
std::int32_t ObjectTemplate(std::uint64_t objectId) {
    MessageEvent<MsgGetKOT> kot(objectId);
    if (!SendToGameObject(kot)) return -1;
    return kot.m_message.objtemplate;
}

MessageEvent<MsgGetItemInfo> AskItemInfo(std::int32_t kot) {
    MessageEvent<MsgGetItemInfo> info(LocalCharacterId());
    info.m_message.itemKOT = kot;
    (void)SendToGameObject(info);
    return info;
}

// A text that names something: neither empty nor one space.
bool IsOwnText(const std::u16string& text) { return !text.empty() && text != u" "; }

}  // namespace game_queries_detail

std::uint64_t ObjectUnderCursor() {
    using namespace game_queries_detail;
    NiPoint3 hitPoint{0.0f, 0.0f, 0.0f};
    std::uint64_t objectId = 0;
    if (!RaycastFromCursor(&hitPoint, nullptr, &objectId, kCursorPickFilter, kCursorPickDistance) ||
        objectId == 0)
        return 0;
    MessageEvent<MsgId1154> pickable(objectId);
    pickable.m_message.param1 = 1;
    return SendToGameObject(pickable) ? objectId : 0;
}

bool ParentTemplateHasComponent32(std::uint64_t objectId) {
    using namespace game_queries_detail;
    MessageEvent<MsgGetParentObj> parent(objectId);
    if (!SendToGameObject(parent) || parent.m_message.objIDParent == 0) return false;
    const std::int32_t kot = ObjectTemplate(parent.m_message.objIDParent);
    if (kot == -1) return false;
    return TemplateHasComponent(static_cast<std::uint32_t>(kot), 32, nullptr);
}

bool ItemTemplateHasBuildUse(std::int32_t kot) {
    using namespace game_queries_detail;
    const MessageEvent<MsgGetItemInfo> info = AskItemInfo(kot);
    const std::uint32_t templateNumber = static_cast<std::uint32_t>(kot);
    return IsListedBuildTemplate(templateNumber) || TemplateHasComponent112To114(templateNumber) ||
           info.m_message.outBuildTypes >= 1;
}

bool IsDroppableItemTemplate(std::int32_t kot) {
    using namespace game_queries_detail;
    const MessageEvent<MsgGetItemInfo> info = AskItemInfo(kot);
    const MsgGetItemInfo& item = info.m_message;
    if (item.outItemType == 1 || item.outItemType == 10 ||
        TemplateHasComponent13(static_cast<std::uint32_t>(kot)))
        return true;
    if (item.outBuildTypes < 1) return false;
    MessageEvent<MsgGetBuildmodeActive> buildMode(LocalCharacterId());
    (void)SendToGameObject(buildMode);
    if (buildMode.m_message.bActive) return true;
    return (item.outBuildTypes & 256) == 0;
}

bool IsItemDropTarget(std::uint64_t objectId) {
    using namespace game_queries_detail;
    MessageEvent<MsgGetMissionCompleteTimestamp> mission(objectId);
    mission.m_message.missionID = kDropTargetMission;
    (void)SendToGameObject(mission);
    if (mission.m_message.bComplete) return true;
    MessageEvent<MsgId295> items(objectId);
    (void)SendToGameObject(items);
    for (const auto& [itemId, item] : items.m_message.items) {
        if (TemplateHasComponent13(static_cast<std::uint32_t>(item.m_template))) return true;
    }
    return false;
}

void UnequipItemAtLocation(std::uint64_t objectId, const std::u16string& location, std::int32_t expectedKot,
                           bool evenIfDead, bool ignoreCooldown) {
    using namespace game_queries_detail;
    const std::uint64_t owner = objectId != 0 ? objectId : LocalCharacterId();
    MessageEvent<MsgGetEquippedItems> equipped(owner);
    (void)SendToGameObject(equipped);
    const auto found = equipped.m_message.equippedList.find(location);
    if (found == equipped.m_message.equippedList.end()) return;
    const std::uint64_t itemId = found->second;
    if (expectedKot != -1 && ObjectTemplate(itemId) != expectedKot) return;
    MessageEvent<MsgUnEquipInventory> unequip(owner);
    unequip.m_message.itemtounequip = itemId;
    unequip.m_message.bEvenIfDead = evenIfDead;
    unequip.m_message.bIgnoreCooldown = ignoreCooldown;
    (void)SendToGameObject(unequip);
}

std::uint32_t UserModelCustomisation(std::uint64_t objectId, bool fromInventory) {
    using namespace game_queries_detail;
    if (objectId == 0) return 0;
    std::uint32_t bits = 0;
    if (fromInventory) {
        MessageEvent<MsgId558> lookup(LocalCharacterId());
        lookup.m_message.objectID = objectId;
        lookup.m_message.uiValue2 = kModelInventoryType;
        (void)SendToGameObject(lookup);
        if (lookup.m_message.uiValue3 == 0) return 0;
        const NameValue& settings = lookup.m_message.item.m_extraInfo;
        if (settings.Has(u"userModelName") && IsOwnText(settings.GetValueText(u"userModelName", false)))
            bits |= 1;
        if (settings.Has(u"userModelDesc") && IsOwnText(settings.GetValueText(u"userModelDesc", false)))
            bits |= 2;
        if ((settings.Has(u"userModelHasBhvr") && settings.GetBoolValue(u"userModelHasBhvr")) ||
            (settings.Has(u"userModelBehaviors") &&
             !settings.GetValueText(u"userModelBehaviors", false).empty()))
            bits |= 4;
        return bits;
    }

    MessageEvent<MsgGetUGObjectInfo> info(objectId);
    (void)SendToGameObject(info);
    const std::int32_t kot = ObjectTemplate(objectId);
    if (IsOwnText(info.m_message.name) && info.m_message.name != GetObjectName(kot, true)) bits |= 1;
    if (IsOwnText(info.m_message.description) && info.m_message.description != GetObjectDescription(kot))
        bits |= 2;
    MessageEvent<MsgId1492> behaviour(objectId);
    if (SendToGameObject(behaviour) && behaviour.m_message.uiValue != 0) bits |= 4;
    return bits;
}

std::uint64_t GetEquippedHairItem() {
    using namespace game_queries_detail;
    MessageEvent<MsgGetEquippedItemInfo> hair(LocalCharacterId());
    hair.m_message.slot = u"hair";
    (void)SendToGameObject(hair);
    const std::uint64_t itemId = hair.m_message.objectID;
    if (itemId == 0 || !TemplateHasComponent13(static_cast<std::uint32_t>(hair.m_message.kotID))) return 0;
    return itemId;
}
