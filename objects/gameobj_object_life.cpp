// The life of the game-object interface's objects: taking them in, the
// delete queue, their destruction and the frame update.
#include <limits>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"
#include "objects/zat_gameobj_proxy.h"

namespace gameobj_object_life_detail {

// A message id without a class of its own that the interface hands to every
// live object.
constexpr std::uint32_t kBroadcastToLiveObjectsId = 908;

std::vector<ZatOBJID> IdsOf(const ZatGameObjInterface::ObjectMap& map) {
    std::vector<ZatOBJID> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) ids.push_back(entry.first);
    return ids;
}

// The map's object of the id, taken out of the map; null when it has none.
ZatGameObj* TakeOut(ZatGameObjInterface::ObjectMap& map, ZatOBJID id, std::uint64_t& version) {
    auto it = map.find(id);
    if (it == map.end()) return nullptr;
    ++version;
    ZatGameObj* object = it->second.release();
    map.erase(it);
    return object;
}

}  // namespace gameobj_object_life_detail

ZatGameObj* ZatGameObjInterface::FindAnyObject(std::uint64_t objectId) const {
    if (ZatGameObj* object = FindObject(objectId)) return object;
    auto it = m_deleteQueue.find(objectId);
    return it == m_deleteQueue.end() ? nullptr : it->second.get();
}

bool ZatGameObjInterface::AddObject(std::unique_ptr<ZatGameObj> object) {
    if (object == nullptr) return false;
    const ZatOBJID id = object->GetObjectID();
    if (id == 0 || m_objects.count(id) != 0 || m_deleteQueue.count(id) != 0) {
        Logger::Get()->Log(3, u"ZatGameObjInterface: object %I64d refused, its id is 0 or taken", id);
        ZatGameObj::Destroy(object.release());
        return false;
    }
    ZatGameObj* raw = object.get();
    m_objects.emplace(id, std::move(object));
    ++m_objectMapVersion;
    if (id == kZoneControlObjectId) m_zoneControlId = id;
    AddToGroups(raw);
    return true;
}

void ZatGameObjInterface::DestroyObject(ZatGameObj* object) {
    if (object == nullptr) return;
    ++m_destructionCount;
    const ZatOBJID id = object->GetObjectID();
    const ZatOBJID parent = object->GetParentID();
    if (parent != 0 && parent != id) {
        if (ZatGameObj* parentObject = FindObject(parent)) {
            MsgChildRemoved removed;
            removed.childID = id;
            parentObject->HandleMessage(removed);
        }
    }
    object->AnnounceRemovalToChildren();
    object->ShutdownComponents();
    RemoveFromGroups(object);
    m_timedTasks.CancelTasksFor(id);
    if (m_localCharacterId == id) m_localCharacterId = 0;
    if (m_zoneControlId == id) m_zoneControlId = 0;
    // Scripts holding a proxy now see a dead object; the proxy no longer
    // points into the object's variables.
    const auto [first, last] = m_proxies.equal_range(id);
    for (auto it = first; it != last; ++it) {
        it->second->m_registeredId = 0;
        it->second->m_variables = nullptr;
    }
    m_proxies.erase(id);
    PurgeObjectMessages(m_queue, id);
    PurgeObjectMessages(m_auxQueue, id);
    ZatGameObj::Destroy(object);
}

bool ZatGameObjInterface::DestroyObjectById(ZatOBJID id) {
    ZatGameObj* object = gameobj_object_life_detail::TakeOut(m_objects, id, m_objectMapVersion);
    if (object == nullptr)
        object = gameobj_object_life_detail::TakeOut(m_deleteQueue, id, m_objectMapVersion);
    if (object == nullptr) return false;
    DestroyObject(object);
    return true;
}

void ZatGameObjInterface::DestroyAllObjects() {
    // A destruction may destroy or create others: walk the ids of a copy,
    // then whatever is left, until both maps are empty.
    for (ObjectMap* map : {&m_objects, &m_deleteQueue}) {
        while (!map->empty()) {
            for (ZatOBJID id : gameobj_object_life_detail::IdsOf(*map)) {
                DestroyObject(gameobj_object_life_detail::TakeOut(*map, id, m_objectMapVersion));
            }
        }
    }
}

void ZatGameObjInterface::PurgeDeleteQueue(std::uint32_t gameTimeMs) {
    for (ZatOBJID id : gameobj_object_life_detail::IdsOf(m_deleteQueue)) {
        auto it = m_deleteQueue.find(id);
        if (it == m_deleteQueue.end()) continue;
        // Game time that runs backwards (a new session) never counts as late.
        const std::uint32_t stamp = it->second->GetDeleteQueueTime();
        if (gameTimeMs <= stamp || gameTimeMs - stamp <= kDeleteQueueDelayMs) continue;
        DestroyObject(gameobj_object_life_detail::TakeOut(m_deleteQueue, id, m_objectMapVersion));
    }
}

bool ZatGameObjInterface::MoveToDeleteQueue(ZatOBJID id) {
    ZatGameObj* object = FindObject(id);
    if (object == nullptr || m_deleteQueue.count(id) != 0) return false;
    auto node = m_objects.extract(id);
    ++m_objectMapVersion;
    object->StampDeleteQueueTime(m_gameTimeMs);
    m_deleteQueue.insert(std::move(node));
    RemoveFromGroups(object);
    return true;
}

bool ZatGameObjInterface::RestoreFromDeleteQueue(ZatOBJID id) {
    auto it = m_deleteQueue.find(id);
    if (it == m_deleteQueue.end() || m_objects.count(id) != 0) return false;
    ZatGameObj* object = it->second.get();
    m_objects.insert(m_deleteQueue.extract(it));
    ++m_objectMapVersion;
    AddToGroups(object);
    return true;
}

void ZatGameObjInterface::PurgeObjectMessages(MessageQueue& queue, ZatOBJID id) {
    queue.DeleteWhere([id](const InterfaceMessage& message) {
        return message.m_id == MessageEventBase::kId &&
               static_cast<const MessageEventBase&>(message).m_target == id;
    });
}

bool ZatGameObjInterface::GetControlledID(ZatOBJID& id) {
    LevelNoticeRequest levelControl(7037);
    if (ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_LEVEL, &levelControl)) return false;
    if (id == 0) id = m_localCharacterId;
    if (id != 0) {
        MessageEvent<MsgGetPossessedObject> possessed(id);
        HandleGameMessage(possessed);
        if (possessed.m_message.possessedObject != 0) id = possessed.m_message.possessedObject;
    }
    return true;
}

bool ZatGameObjInterface::BroadcastToObjects(GameMessage& message, bool includeDeleteQueue) {
    for (ZatOBJID id : gameobj_object_life_detail::IdsOf(m_objects)) {
        if (ZatGameObj* object = FindObject(id)) object->HandleMessage(message);
    }
    if (!includeDeleteQueue) return true;
    for (ZatOBJID id : gameobj_object_life_detail::IdsOf(m_deleteQueue)) {
        auto it = m_deleteQueue.find(id);
        if (it != m_deleteQueue.end()) it->second->HandleMessage(message);
    }
    return true;
}

bool ZatGameObjInterface::HandleGameMessage(MessageEventBase& event) {
    GameMessage& message = event.GetGameMessage();
    const ZatOBJID target = event.m_target;
    switch (message.messageID) {
        case MsgMoveToDeleteQueue::kId:
            return MoveToDeleteQueue(target);
        case MsgRestoreFromDeleteQueue::kId:
            return RestoreFromDeleteQueue(target);
        case MsgGetObjectsInGroup::kId: {
            auto& query = static_cast<MsgGetObjectsInGroup&>(message);
            GetObjectsInGroup(query.objects, query.group, query.ignoreSelf ? target : 0,
                              query.ignoreSpawners);
            return !query.objects.empty();
        }
        case MsgAddObjectToGroup::kId:
            AddObjectToGroup(target, static_cast<MsgAddObjectToGroup&>(message).group);
            return true;
        case MsgRemoveObjectFromGroup::kId:
            RemoveObjectFromGroup(target, static_cast<MsgRemoveObjectFromGroup&>(message).group);
            return true;
        case MsgId812::kId:
        case MsgId813::kId:
            return BroadcastToObjects(message, true);
        case gameobj_object_life_detail::kBroadcastToLiveObjectsId:
            return BroadcastToObjects(message, false);
        case MsgId39::kId:
            // An object entering the interface joins its groups; its
            // components hear the message too.
            AddToGroups(FindObject(target));
            break;
        default:
            break;
    }
    ZatGameObj* object = FindObject(target);
    return object != nullptr && object->HandleMessage(message) != 0;
}

void ZatGameObjInterface::Run(std::uint32_t gameTimeMs, float timeDelta) {
    m_gameTimeMs = gameTimeMs;
    if (m_updateObjects) UpdateObjects(gameTimeMs, timeDelta);
    // A paused frame (no time step) leaves posted requests, the delete queue
    // and due tasks waiting.
    if (!(timeDelta > std::numeric_limits<float>::min())) return;
    HandlePostedRequests();
    PurgeDeleteQueue(gameTimeMs);
    m_timedTasks.RunDueTasks(gameTimeMs);
}

void ZatGameObjInterface::UpdateObjects(std::uint32_t gameTimeMs, float timeDelta) {
    ZatOBJID controlled = 0;
    if (!GetControlledID(controlled)) controlled = 0;
    // The walk keeps the objects' pointers and is made again only when the
    // object map or the controlled object changed; once any object has been
    // destroyed during the walk, each later one is looked up by its id.
    if (m_updateWalkVersion != m_objectMapVersion || m_updateWalkControlled != controlled ||
        m_updateWalk.size() != m_objects.size()) {
        m_updateWalk.clear();
        for (const auto& [id, object] : m_objects) {
            if (id != controlled) m_updateWalk.emplace_back(id, object.get());
        }
        if (ZatGameObj* object = FindObject(controlled)) m_updateWalk.emplace_back(controlled, object);
        m_updateWalkVersion = m_objectMapVersion;
        m_updateWalkControlled = controlled;
    }
    // Taken out while it runs, so that a nested update makes its own.
    std::vector<std::pair<ZatOBJID, ZatGameObj*>> walk;
    walk.swap(m_updateWalk);
    const std::uint64_t destructions = m_destructionCount;
    for (const auto& [id, known] : walk) {
        ZatGameObj* object = destructions == m_destructionCount ? known : FindObject(id);
        if (object == nullptr) continue;
        if (object->IsCharacter()) {
            NetworkObjectUpdateNotice notice(id);
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &notice);
            if (destructions != m_destructionCount && (object = FindObject(id)) == nullptr) continue;
        }
        object->UpdateComponents(gameTimeMs, timeDelta);
    }
    NetworkObjectUpdateNotice done(0);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_NETWORK, &done);
    if (m_updateWalk.empty()) walk.swap(m_updateWalk);
}

void ZatGameObjInterface::HandlePostedRequests() {
    // What is posted while the working queue drains waits for the next frame.
    std::swap(m_queue, m_auxQueue);
    while (InterfaceMessage* message = PopMessageFrom(m_auxQueue)) {
        HandleMessage(message);
        delete message;
    }
}
