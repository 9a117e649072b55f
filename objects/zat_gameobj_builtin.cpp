// The messages an object answers itself, before or instead of its
// components: one row per message id, with what the object does, whether
// it counts as handled and whether the components see the message.
#include <algorithm>
#include <array>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/ui/ui_value.h"
#include "messages/custom/msg_id1239.h"
#include "messages/custom/object_query_messages.h"
#include "messages/custom/stored_config_messages.h"
#include "client/core/version_features.h"
#include "messages/game_messages.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"

// When the registered components see a built-in message.
enum class BuiltInDelivery {
    kNever,  // the components never see it
    kAfter,  // delivered after the object's own effect
    kOwn,    // the row delivers it itself (before its own effect)
};

struct ZatGameObjBuiltIns {
    // Each answers whether the object's own handling counts as one handler.
    using Effect = bool (*)(ZatGameObj& object, GameMessage& message, std::uint32_t& count);

    struct Row {
        std::uint32_t id;
        BuiltInDelivery delivery;
        Effect effect;
    };

    static bool Describe(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        NameValue& config = static_cast<MsgId66&>(m).configData;
        config.SetWString(u"name", o.m_name.c_str());
        config.SetInt32(u"template", o.m_templateNumber);
        config.SetUInt64(u"objid", o.m_objectId);
        config.SetUInt32(u"V", 2);
        return true;
    }
    static bool LoadConfigIntoComponents(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        NameValue& config = static_cast<MsgId68&>(m).configData;
        for (ZatComponent* component : o.m_components) component->LoadFromConfig(config);
        return true;
    }
    static bool GetChildren(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgId619&>(m);
        query.children.insert(o.m_children.begin(), o.m_children.end());
        return true;
    }
    static bool GetComponentTypes(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgId940&>(m);
        for (ZatComponent* component : o.m_components)
            query.componentTypes.push_back(component->GetComponentType());
        return false;
    }
    static bool GetStoredConfigData(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgGetStoredConfigData&>(m);
        query.configData.Clear();
        if (query.optionalKey.empty()) {
            o.m_config.CopyTo(query.configData);
        } else if (o.m_config.Has(query.optionalKey.c_str())) {
            const std::u16string text = o.m_config.GetValueText(query.optionalKey.c_str(), true);
            query.configData.SetFromText(query.optionalKey.c_str(), text.c_str());
        }
        return true;
    }
    static bool SetStoredConfigData(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgSetStoredConfigData&>(m).configData.CopyTo(o.m_config);
        return true;
    }
    static bool SetPreconditions(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        o.m_preconditions = static_cast<MsgSetPreconditions&>(m).Preconditions;
        return true;
    }
    static bool GetHolidayEvent(ZatGameObj&, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgGetHolidayEvent&>(m);
        query.isValid = ContainsInEitherSet(VersionFeatures::Get(), query.eventToCheck);
        return false;
    }
    static bool GetRegisteredComponents(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgId1639&>(m);
        for (ZatComponent* component : o.GetRegistrations(query.messageId)) {
            query.components.emplace(component->GetComponentType(), component);
        }
        return true;
    }
    static bool GetConfig1679(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgId1679&>(m).config = &o.m_config;
        return true;
    }
    static bool GetConfig1680(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgId1680&>(m).config = &o.m_config;
        return true;
    }
    static bool GetDisplayName(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgGetDisplayName&>(m);
        if (!o.m_isCharacter) {
            query.name = o.m_name;
            return true;
        }
        MsgGetGMLevel level;
        if (o.HandleMessage(level) == 0) return false;
        GameObjMessage5057 display;
        display.m_name = o.m_name;
        display.m_level = level.ucGMLevel;
        if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &display)) return false;
        query.name = display.m_displayName;
        return true;
    }
    static bool GetName(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetName&>(m).name = o.m_name;
        return true;
    }
    static bool SetName(ZatGameObj& o, GameMessage& m, std::uint32_t& count) {
        o.m_name = static_cast<MsgSetName&>(m).name;
        o.m_nameFixed = true;
        o.DeliverToComponents(m, count);
        if (o.m_isCharacter && !o.m_destroyPending) {
            // The components have seen the new name before the UI hears it.
            UISendMessageRequest request("PlayerNameChange");
            UIValue name(request.m_movie);
            name.SetWString(o.m_name.c_str());
            request.m_argument.SetMember("newPlayerName", name);
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
        }
        return true;
    }
    static bool IsNameLocalized(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        if (o.m_nameLocalized) static_cast<MsgIsNameLocalized&>(m).bIsLocalized = true;
        return true;
    }
    static bool GetKOT(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetKOT&>(m).objtemplate = o.m_templateNumber;
        return true;
    }
    static bool Loaded(ZatGameObj& o, GameMessage&, std::uint32_t&) {
        o.m_loaded = true;
        if (o.m_parentId != 0) {
            MsgChildLoaded loaded;
            loaded.childID = o.m_objectId;
            loaded.templateID = o.m_templateNumber;
            o.SendToObject(o.m_parentId, loaded);
        }
        return true;
    }
    static bool IsCharacter(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgIsCharacter&>(m).isChar = o.m_isCharacter;
        return true;
    }
    static bool IsObjectInFOV(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        o.IsObjectInFOV(m);
        return true;
    }
    static bool GetType(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetType&>(m).objType = o.m_type;
        return true;
    }
    static bool GetInteractionDistance(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetInteractionDistance&>(m).fDistance = o.m_interactionDistance;
        return true;
    }
    static bool SetInteractionDistance(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& set = static_cast<MsgSetInteractionDistance&>(m);
        if (!set.bUseConfigValue) {
            o.m_interactionDistance = set.fDistance;
            return true;
        }
        float distance = 16.0f;
        if (o.m_templateNumber != kNoTemplate) {
            DBTableQueryRequest query;
            query.m_tableName = "Objects";
            query.m_key = o.m_templateNumber;
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &query);
            query.m_result.GetField("Objects", "interactionDistance", &distance);
        }
        o.m_interactionDistance = distance;
        return true;
    }
    static bool GetObjectInScope(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetObjectInScope&>(m).inscope = o.m_inScope;
        return false;
    }
    static bool GetParentObj(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetParentObj&>(m).objIDParent = o.m_parentId;
        return true;
    }
    static void TellOldParent(ZatGameObj& o) {
        if (o.m_parentId == 0) return;
        MsgChildDetached detached;
        detached.childID = o.m_objectId;
        o.SendToObject(o.m_parentId, detached);
    }
    static bool SetParentObj(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& set = static_cast<MsgSetParentObj&>(m);
        if (set.bSetToSelf) {
            if (o.m_parentId == o.m_objectId) return true;
            TellOldParent(o);
            o.m_parentId = o.m_objectId;
            return true;
        }
        if (o.m_parentId == set.objIDParent) return true;
        TellOldParent(o);
        o.m_parentId = set.objIDParent;
        if (o.m_parentId != 0) {
            MsgChildLoaded loaded;
            loaded.childID = o.m_objectId;
            loaded.templateID = o.m_templateNumber;
            o.SendToObject(o.m_parentId, loaded);
        }
        return true;
    }
    static bool GetUpdatesWithParentPosition(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgGetUpdatesWithParentPosition&>(m).bUpdateWithParentPosition =
            o.m_updatesWithParentPosition;
        return false;
    }
    static bool ParentRemoved(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        if (static_cast<MsgParentRemoved&>(m).parentID == o.m_parentId) o.m_parentId = 0;
        return true;
    }
    static bool ChildLoaded(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        o.m_children.insert(static_cast<MsgChildLoaded&>(m).childID);
        return true;
    }
    static bool ChildRemoved(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        o.m_children.erase(static_cast<MsgChildRemoved&>(m).childID);
        return true;
    }
    static bool ChildDetached(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        o.m_children.erase(static_cast<MsgChildDetached&>(m).childID);
        return true;
    }
    static bool HasComponentType(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgHasComponentType&>(m);
        query.bHasComponent = o.HasComponent(static_cast<std::uint32_t>(query.iComponent));
        return false;
    }
    static bool ShowsNametag(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        static_cast<MsgShowsNametag&>(m).bShow = o.m_nametag;
        return false;
    }
    static bool ChangeObjectWorldState(ZatGameObj& o, GameMessage& m, std::uint32_t& count) {
        auto& change = static_cast<MsgChangeObjectWorldState&>(m);
        const auto newState = static_cast<std::int32_t>(change.newState);
        if (newState == o.m_objectWorldState) return false;
        // The components see the change while the old state is still stored.
        o.DeliverToComponents(m, count);
        o.m_objectWorldState = newState;
        return true;
    }
    static bool GetObjectWorldState(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgGetObjectWorldState&>(m);
        query.objState = static_cast<decltype(query.objState)>(o.m_objectWorldState);
        return true;
    }
    static bool AddRunTimeComponent(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& add = static_cast<MsgId1239&>(m);
        ZatComponent* component = add.component;
        if (component == nullptr) return false;
        add.component = nullptr;  // taken once
        component->LoadFromConfig(o.m_config);
        o.AddComponent(component);
        o.AttachComponent(component);
        return false;
    }
    static bool RemoveSubHandlerOfType(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& remove = static_cast<MsgId1668&>(m);
        if (remove.iComponentType < -1 || remove.iComponentType > 116) return false;
        const auto type = static_cast<std::uint32_t>(remove.iComponentType);
        for (ZatComponent* component : o.m_components) {
            if (component == nullptr || component->GetComponentType() != type) continue;
            component->HandleMessage(m);
            component->RemoveSubHandler(remove.iSubHandlerKey);
            break;
        }
        return true;
    }
    static bool GetComponentTemplateID(ZatGameObj& o, GameMessage& m, std::uint32_t&) {
        auto& query = static_cast<MsgGetComponentTemplateID&>(m);
        query.bFailed = true;
        for (ZatComponent* component : o.m_components) {
            if (component->GetComponentType() != static_cast<std::uint32_t>(query.iComponent)) continue;
            query.bFailed = false;
            query.iTemplateID = component->GetComponentId();
            break;
        }
        return false;
    }

    static const Row* Find(std::uint32_t id);
};

namespace gameobj_builtin_detail {

using B = ZatGameObjBuiltIns;
using D = BuiltInDelivery;

// Sorted by id; the last row only closes the table.
constexpr std::array<B::Row, 38> kBuiltInRows{{
    {MsgId66::kId, D::kAfter, &B::Describe},
    {MsgId68::kId, D::kNever, &B::LoadConfigIntoComponents},
    {MsgGetDisplayName::kId, D::kNever, &B::GetDisplayName},
    {MsgGetName::kId, D::kNever, &B::GetName},
    {MsgSetName::kId, D::kOwn, &B::SetName},
    {MsgIsNameLocalized::kId, D::kNever, &B::IsNameLocalized},
    {MsgGetKOT::kId, D::kNever, &B::GetKOT},
    {MsgId258::kId, D::kAfter, &B::Loaded},
    {MsgIsCharacter::kId, D::kNever, &B::IsCharacter},
    {MsgIsObjectInFOV::kId, D::kNever, &B::IsObjectInFOV},
    {MsgGetType::kId, D::kNever, &B::GetType},
    {MsgGetInteractionDistance::kId, D::kNever, &B::GetInteractionDistance},
    {MsgSetInteractionDistance::kId, D::kAfter, &B::SetInteractionDistance},
    {MsgGetObjectInScope::kId, D::kNever, &B::GetObjectInScope},
    {MsgGetParentObj::kId, D::kNever, &B::GetParentObj},
    {MsgSetParentObj::kId, D::kNever, &B::SetParentObj},
    {MsgGetUpdatesWithParentPosition::kId, D::kNever, &B::GetUpdatesWithParentPosition},
    {MsgParentRemoved::kId, D::kAfter, &B::ParentRemoved},
    {MsgChildLoaded::kId, D::kAfter, &B::ChildLoaded},
    {MsgChildRemoved::kId, D::kAfter, &B::ChildRemoved},
    {MsgChildDetached::kId, D::kAfter, &B::ChildDetached},
    {MsgId619::kId, D::kNever, &B::GetChildren},
    {MsgHasComponentType::kId, D::kNever, &B::HasComponentType},
    {MsgId940::kId, D::kNever, &B::GetComponentTypes},
    {MsgGetStoredConfigData::kId, D::kNever, &B::GetStoredConfigData},
    {MsgSetStoredConfigData::kId, D::kNever, &B::SetStoredConfigData},
    {MsgShowsNametag::kId, D::kNever, &B::ShowsNametag},
    {MsgChangeObjectWorldState::kId, D::kOwn, &B::ChangeObjectWorldState},
    {MsgGetObjectWorldState::kId, D::kNever, &B::GetObjectWorldState},
    {MsgId1239::kId, D::kNever, &B::AddRunTimeComponent},
    {MsgSetPreconditions::kId, D::kNever, &B::SetPreconditions},
    {MsgGetHolidayEvent::kId, D::kNever, &B::GetHolidayEvent},
    {MsgId1639::kId, D::kNever, &B::GetRegisteredComponents},
    {MsgId1668::kId, D::kNever, &B::RemoveSubHandlerOfType},
    {MsgId1679::kId, D::kNever, &B::GetConfig1679},
    {MsgId1680::kId, D::kNever, &B::GetConfig1680},
    {MsgGetComponentTemplateID::kId, D::kNever, &B::GetComponentTemplateID},
    {0xFFFFFFFFu, D::kNever, nullptr},
}};

}  // namespace gameobj_builtin_detail

namespace gameobj_builtin_detail {

// Row index + 1 by message id (0: no row), so that the messages without a
// row, the most frequent ones, cost one load.
constexpr std::uint32_t kLookupSize = 2048;
constexpr std::array<std::uint8_t, kLookupSize> MakeRowLookup() {
    std::array<std::uint8_t, kLookupSize> lookup{};
    for (std::size_t i = 0; i + 1 < kBuiltInRows.size(); ++i) {
        lookup[kBuiltInRows[i].id] = static_cast<std::uint8_t>(i + 1);
    }
    return lookup;
}
constexpr std::array<std::uint8_t, kLookupSize> kRowLookup = MakeRowLookup();

}  // namespace gameobj_builtin_detail

const ZatGameObjBuiltIns::Row* ZatGameObjBuiltIns::Find(std::uint32_t id) {
    using namespace gameobj_builtin_detail;
    if (id >= kLookupSize || kRowLookup[id] == 0) return nullptr;
    return &kBuiltInRows[kRowLookup[id] - 1];
}

bool ZatGameObj::HandleBuiltInMessage(GameMessage& message, std::uint32_t& count) {
    const ZatGameObjBuiltIns::Row* row = ZatGameObjBuiltIns::Find(message.messageID);
    if (row == nullptr) return false;
    if (row->effect(*this, message, count)) ++count;
    if (row->delivery == BuiltInDelivery::kAfter && !m_destroyPending) DeliverToComponents(message, count);
    return true;
}

std::uint32_t ZatGameObj::HandleMessage(GameMessage& message) {
    std::uint32_t count = 0;
    BeginWalk();
    if (!HandleBuiltInMessage(message, count)) DeliverToComponents(message, count);
    // A character's display name that cannot be answered returns before
    // the listeners hear it.
    const bool skipListeners = message.messageID == MsgGetDisplayName::kId && count == 0 && m_isCharacter;
    if (!skipListeners && !m_destroyPending) DeliverToListeners(message);
    EndWalk();
    return count;
}
