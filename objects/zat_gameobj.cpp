#include "objects/zat_gameobj.h"

#include <algorithm>
#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/locale/localizer.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/text_convert.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/zat_component.h"
#include "platform/net/bit_stream.h"

ZatGameObj::ZatGameObj(ZatOBJID id, const NameValue& config, KOT templateNumber, ZatOBJID parent)
    : m_config(config), m_objectId(id), m_parentId(parent), m_templateNumber(templateNumber) {
    LoadTemplateData(true, false);
    std::uint32_t serverTime = 0;
    if (config.GetUInt32(u"time_since_created_on_server", serverTime))
        m_timeSinceCreatedOnServer = serverTime;
}

ZatGameObj::~ZatGameObj() {
    ClearNotifications();
    AnnounceRemovalToChildren();
    m_deferredConstruction.reset();
    m_registrations.clear();
    for (ZatComponent* component : m_components) delete component;
    m_components.clear();
    m_activeComponents.clear();
    for (ZatComponent* component : m_removedComponents) delete component;
    m_removedComponents.clear();
}

void ZatGameObj::Destroy(ZatGameObj* object) {
    if (object == nullptr) return;
    if (object->m_walkDepth > 0) {
        object->m_destroyPending = true;
        return;
    }
    delete object;
}

bool ZatGameObj::EndWalk() {
    if (--m_walkDepth > 0) return false;
    if (!m_removedComponents.empty()) {
        std::vector<ZatComponent*> removed;
        removed.swap(m_removedComponents);
        for (ZatComponent* component : removed) delete component;
    }
    if (!m_destroyPending) return false;
    delete this;
    return true;
}

bool GetLocalizedTemplateName(KOT templateNumber, std::u16string& name) {
    Localizer::Get()->GetDBText(u"Objects", u"name", templateNumber, name);
    return true;
}

bool ZatGameObj::LoadTemplateData(bool templateOnly, bool databaseFlag) {
    if (m_templateNumber != kNoTemplate) {
        DBTableQueryRequest query;
        query.m_tableName = "Objects";
        query.m_key = m_templateNumber;
        query.m_reserved = databaseFlag;
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &query);
        if (query.m_result.m_row != nullptr) {
            std::u16string configName;
            if (m_config.GetWString(u"name", configName)) {
                m_name = configName;
                m_nameFixed = true;
            } else {
                m_nameLocalized = GetLocalizedTemplateName(m_templateNumber, m_name);
                m_nameFixed = false;
            }
            query.m_result.GetField("Objects", "type", &m_type);
            query.m_result.GetField("Objects", "interactionDistance", &m_interactionDistance);
            std::int32_t nametag = m_nametag ? 1 : 0;
            query.m_result.GetField("Objects", "nametag", &nametag);
            m_nametag = nametag != 0;
        }
    }
    if (!templateOnly) {
        for (ZatComponent* component : m_components) component->LoadFromDatabase(databaseFlag ? 1u : 0u);
    }
    return true;
}

void ZatGameObj::AddComponent(ZatComponent* component, bool front) {
    if (component == nullptr) return;
    if (front) {
        m_components.insert(m_components.begin(), component);
    } else {
        m_components.push_back(component);
    }
}

void ZatGameObj::AttachComponent(ZatComponent* component, bool front) {
    if (component == nullptr) return;
    const bool wasActive = component->IsActive();
    component->SetOwner(this);
    if (wasActive && component->IsActive() &&
        std::find(m_activeComponents.begin(), m_activeComponents.end(), component) ==
            m_activeComponents.end()) {
        if (front) {
            m_activeComponents.insert(m_activeComponents.begin(), component);
        } else {
            m_activeComponents.push_back(component);
        }
    }
    if (m_loaded && component->HasMessageHandler(MsgId258::kId)) {
        MsgId258 loaded;
        loaded.objID = m_parentId;
        component->HandleMessage(loaded);
    }
}

bool ZatGameObj::RemoveComponent(ZatComponent* component) {
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (component == nullptr || it == m_components.end()) return false;
    m_components.erase(it);
    m_activeComponents.erase(std::remove(m_activeComponents.begin(), m_activeComponents.end(), component),
                             m_activeComponents.end());
    component->SetActiveFlag(false);
    component->OnDetach();
    UnregisterAllMessageHandlers(component);
    component->Shutdown();
    if (m_walkDepth > 0) {
        m_removedComponents.push_back(component);
    } else {
        delete component;
    }
    return true;
}

void ZatGameObj::ActivateComponent(ZatComponent* component) {
    if (component == nullptr) return;
    auto cursor = m_activeComponents.begin();
    for (ZatComponent* candidate : m_components) {
        if (candidate == component) {
            if (!component->IsActive()) {
                m_activeComponents.insert(cursor, component);
            } else {
                Logger::Get()->Log(3, u"Component already activated for %d:%s(%d)", m_templateNumber,
                                   m_name.c_str(), component->GetComponentId());
            }
            component->SetActiveFlag(true);
            return;
        }
        if (cursor != m_activeComponents.end() && *cursor == candidate) ++cursor;
    }
}

void ZatGameObj::DeactivateComponent(ZatComponent* component) {
    if (component == nullptr) return;
    auto it = std::find(m_activeComponents.begin(), m_activeComponents.end(), component);
    if (it == m_activeComponents.end()) return;
    if (!component->IsActive()) {
        Logger::Get()->Log(3, u"Component already deactivated for %d:%s(%d)", m_templateNumber,
                           m_name.c_str(), component->GetComponentId());
        return;
    }
    component->SetActiveFlag(false);
    m_activeComponents.erase(it);
}

void ZatGameObj::UpdateComponents(std::uint32_t gameTimeMs, float delta) {
    if (m_lastUpdateTime > 0) m_timeSinceCreatedOnServer += gameTimeMs - m_lastUpdateTime;
    m_lastUpdateTime = gameTimeMs;
    if (m_activeComponents.empty()) return;
    // A snapshot (on the stack for the usual few components): components
    // activated during the walk wait for the next frame; those deactivated
    // or removed meanwhile are skipped.
    constexpr std::size_t kStackSnapshot = 16;
    ZatComponent* stackSnapshot[kStackSnapshot];
    std::vector<ZatComponent*> heapSnapshot;
    const std::size_t count = m_activeComponents.size();
    ZatComponent** snapshot = stackSnapshot;
    if (count <= kStackSnapshot) {
        std::copy(m_activeComponents.begin(), m_activeComponents.end(), stackSnapshot);
    } else {
        heapSnapshot = m_activeComponents;
        snapshot = heapSnapshot.data();
    }
    BeginWalk();
    for (std::size_t i = 0; i < count; ++i) {
        ZatComponent* component = snapshot[i];
        if (m_destroyPending) break;
        if (!component->IsActive()) continue;
        if (std::find(m_removedComponents.begin(), m_removedComponents.end(), component) !=
            m_removedComponents.end())
            continue;
        component->Update(gameTimeMs, delta);
    }
    EndWalk();
}

void ZatGameObj::ShutdownComponents() {
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it) (*it)->OnDetach();
    ClearNotifications();
    for (ZatComponent* component : m_components) UnregisterAllMessageHandlers(component);
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it) (*it)->Shutdown();
}

bool ZatGameObj::HasComponent(std::uint32_t componentType) const {
    for (const ZatComponent* component : m_components) {
        if (component != nullptr && component->GetComponentType() == componentType) return true;
    }
    return false;
}

void ZatGameObj::NotifyComponents() {
    for (ZatComponent* component : m_components) component->OnObjectEvent();
}

bool ZatGameObj::ApplyConfigData() {
    float distance = 0.0f;
    if (m_config.GetFloat(u"interaction_distance", distance)) {
        m_interactionDistance = distance;
        m_config.Remove(u"interaction_distance");
    }
    bool flag = false;
    if (m_config.GetBool(u"loadOnClientOnly", flag) && !flag) m_config.Remove(u"loadOnClientOnly");
    if (m_config.GetBool(u"loadSrvrOnly", flag) && !flag) m_config.Remove(u"loadSrvrOnly");
    std::int32_t worldState = 0;
    if (m_config.GetInt32(u"objectWorldState", worldState)) m_objectWorldState = worldState;
    m_config.GetString(u"CheckPrecondition", m_preconditionText);
    return true;
}

bool ZatGameObj::IsDead() {
    MsgIsDead query;
    query.bDead = false;
    HandleMessage(query);
    return query.bDead;
}

bool ZatGameObj::IsControlledByLocalPlayer() const {
    GetControlledIDRequest request;
    request.m_objectId = 0;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
    return request.m_objectId == m_objectId;
}

bool ZatGameObj::ObjectExists(ZatOBJID id) const {
    GetObjectByIDRequest request;
    request.m_objectId = id;
    return ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request);
}

void ZatGameObj::LogWarning(const std::u16string& text, std::int32_t level) const {
    std::u16string line = u"WARNING from Object ID: ";
    line += WidenAsciiString(std::to_string(m_objectId));
    line += u", Name: ";
    line += m_name;
    line += u", KOT: ";
    line += WidenAsciiString(std::to_string(m_templateNumber));
    line += u", output: ";
    line += text;
    Logger::Get()->Write(line, level, kLogChannelGeneral);
}

void ZatGameObj::LogWarning(const std::string& text, std::int32_t level) const {
    LogWarning(WidenAsciiString(text), level);
}
