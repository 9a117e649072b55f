#pragma once
// One game object of the world: its id, template number, name, configuration,
// parent and children, and the components that give it behaviour. Every game
// message addressed to an object ends in its HandleMessage, which answers the
// built-in messages itself (zat_gameobj_builtin.cpp), routes and delivers the
// rest to the components registered for the id (zat_gameobj_delivery.cpp)
// and then calls the listeners other objects registered on it.
//
// The game-object interface owns every object and destroys it with
// ZatGameObj::Destroy; a destruction asked for while the object is delivering
// a message or updating its components waits until that walk has ended, and
// so does the removal of a component (RemoveComponent).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/notification_callback.h"
#include "objects/object_id.h"

class GameMessage;
class ZatComponent;

namespace net {
class BitStream;
}

// The template number of an object; -1 (all bits set) for none.
using KOT = std::int32_t;
inline constexpr KOT kNoTemplate = -1;

// The localised "name" of the template's row of table "Objects"; true.
bool GetLocalizedTemplateName(KOT templateNumber, std::u16string& name);

class ZatGameObj {
public:
    // A listener on this object: who asked, and what to call.
    struct ListenerRecord {
        ZatOBJID requester = 0;
        NotificationCallback callback;
    };
    // A notification this object asked another object for.
    struct NotificationKey {
        ZatOBJID other = 0;
        std::int32_t messageId = -1;
        NotificationCallback callback;
        friend bool operator<(const NotificationKey& a, const NotificationKey& b);
    };

    // Copies the configuration and loads the template row (template only).
    ZatGameObj(ZatOBJID id, const NameValue& config, KOT templateNumber, ZatOBJID parent);
    virtual ~ZatGameObj();
    ZatGameObj(const ZatGameObj&) = delete;
    ZatGameObj& operator=(const ZatGameObj&) = delete;

    // Deletes the object, or, while it delivers a message or updates its
    // components, marks it and deletes it when that walk ends.
    static void Destroy(ZatGameObj* object);
    bool IsBeingDestroyed() const { return m_destroyPending; }

    // ---- The object's virtual operations, in slot order ----
    // The number of handlers that took the message (0: nobody did).
    virtual std::uint32_t HandleMessage(GameMessage& message);
    virtual bool LoadTemplateData(bool templateOnly, bool databaseFlag);
    virtual void Unserialize(net::BitStream& stream, bool construction);
    // Reads the parent and children block of the replica data. False when the
    // data is short or malformed: the read stops at the first failure.
    virtual bool UnserializeOwnData(net::BitStream& stream);
    virtual void EnterScope();
    virtual void LeaveScope();
    // The graphics device was reset: OnObjectEvent of every component.
    virtual void NotifyComponents();
    virtual bool ApplyConfigData();

    // ---- Components (zat_gameobj.cpp) ----
    // Takes ownership; at the front of the list or at its end.
    void AddComponent(ZatComponent* component, bool front = false);
    // SetOwner (which registers), the active list, and message 258 for a
    // component that arrives after the object was loaded.
    void AttachComponent(ZatComponent* component, bool front = false);
    // Detaches, unregisters and shuts the component down and deletes it (at
    // once, or when the running delivery or update ends). False when the
    // object does not hold it.
    bool RemoveComponent(ZatComponent* component);
    void ActivateComponent(ZatComponent* component);
    void DeactivateComponent(ZatComponent* component);
    // Advances the server time and updates the active components, walking a
    // snapshot (components deactivated meanwhile are skipped).
    void UpdateComponents(std::uint32_t gameTimeMs, float delta);
    // OnDetach last to first, notifications, registrations, Shutdown last to
    // first.
    void ShutdownComponents();
    bool HasComponent(std::uint32_t componentType) const;
    const std::vector<ZatComponent*>& GetComponents() const { return m_components; }
    const std::vector<ZatComponent*>& GetActiveComponents() const { return m_activeComponents; }

    // ---- Registration and delivery (zat_gameobj_delivery.cpp) ----
    void RegisterMessageHandler(const GameMessage* prototype, ZatComponent* component, bool noDuplicate,
                                bool unused);
    void AddMessageRegistration(std::uint32_t messageId, ZatComponent* component, bool noDuplicate,
                                bool unused);
    void UnregisterMessageHandler(std::uint32_t messageId, ZatComponent* component);
    void UnregisterAllMessageHandlers(ZatComponent* component);
    // The components registered for the id, in delivery order.
    std::vector<ZatComponent*> GetRegistrations(std::uint32_t messageId) const;
    // True when the message goes to the server instead of the components.
    bool RouteToServer(GameMessage& message);
    void DeliverToComponents(GameMessage& message, std::uint32_t& count);
    std::uint32_t DeliverToListeners(GameMessage& message);

    // ---- Notifications (zat_gameobj_notifications.cpp) ----
    // False (logged) when the other object does not exist.
    bool RequestNotification(ZatOBJID other, std::int32_t messageId, const NotificationCallback& callback,
                             bool skipCheck = false);
    void AddListener(ZatOBJID requester, std::int32_t messageId, const NotificationCallback& callback);
    void RemoveListener(ZatOBJID requester, std::int32_t messageId, const NotificationCallback& callback);
    void CancelNotification(ZatOBJID other, std::int32_t messageId, const NotificationCallback& callback);
    void ForgetNotification(ZatOBJID other, std::int32_t messageId, const NotificationCallback& callback);
    void ClearNotifications();
    const std::multimap<std::uint32_t, ListenerRecord>& GetListeners() const { return m_listeners; }
    const std::set<NotificationKey>& GetNotificationRequests() const { return m_notificationRequests; }

    // ---- Queries ----
    bool IsDead();
    bool IsControlledByLocalPlayer() const;
    // Filled by the target-query code; false until then.
    virtual bool IsObjectInFOV(GameMessage& query) { return false; }

    // ---- Scope and hierarchy (zat_gameobj_scope.cpp) ----
    void AnnounceRemovalToChildren();
    std::map<std::uint32_t, std::uint32_t> GetTemplateComponents() const;

    // ---- Replica data (zat_gameobj_replica.cpp) ----
    // True when the stream is to be read now. While holds are taken:
    // construction data is kept (the newest replaces an older copy) and
    // update data dropped, and the answer is false.
    bool DeferIfHeld(net::BitStream& stream, bool construction);
    void AddSerializationHold() { ++m_holdCount; }
    void ReleaseSerializationHold();
    std::uint32_t GetSerializationHoldCount() const { return m_holdCount; }
    const net::BitStream* GetDeferredConstructionData() const { return m_deferredConstruction.get(); }

    // ---- Logging ----
    void LogWarning(const std::u16string& text, std::int32_t level) const;
    void LogWarning(const std::string& text, std::int32_t level) const;

    // ---- Fields ----
    ZatOBJID GetObjectID() const { return m_objectId; }
    ZatOBJID GetParentID() const { return m_parentId; }
    KOT GetTemplateNumber() const { return m_templateNumber; }
    const std::u16string& GetName() const { return m_name; }
    void SetName(const std::u16string& name) { m_name = name; }
    NameValue& GetConfig() { return m_config; }
    const std::set<ZatOBJID>& GetChildren() const { return m_children; }
    bool IsInScope() const { return m_inScope; }
    bool IsLoaded() const { return m_loaded; }
    bool IsCharacter() const { return m_isCharacter; }
    void SetIsCharacter(bool isCharacter) { m_isCharacter = isCharacter; }
    bool GetUpdatesWithParentPosition() const { return m_updatesWithParentPosition; }
    float GetInteractionDistance() const { return m_interactionDistance; }
    std::int32_t GetObjectWorldState() const { return m_objectWorldState; }
    std::uint32_t GetTimeSinceCreatedOnServer() const { return m_timeSinceCreatedOnServer; }
    void StampDeleteQueueTime(std::uint32_t gameTimeMs) { m_deleteQueueStamp = gameTimeMs; }
    std::uint32_t GetDeleteQueueTime() const { return m_deleteQueueStamp; }
    const std::string& GetPreconditionText() const { return m_preconditionText; }

    // ---- Groups (the names joined by ";") ----
    const std::u16string& GetGroupList() const { return m_groupList; }
    void SetGroupList(const std::u16string& list) { m_groupList = list; }
    // Appends the name (no check for a name already present).
    void AddGroupName(const std::u16string& name);
    // Removes every occurrence of the name.
    void RemoveGroupName(const std::u16string& name);

protected:
    // The built-in message rows (zat_gameobj_builtin.cpp).
    friend struct ZatGameObjBuiltIns;
    void BeginWalk() { ++m_walkDepth; }
    // True when the object was destroyed at the end of the walk.
    bool EndWalk();

    // Runs the message's built-in row, if it has one; false when it has none.
    bool HandleBuiltInMessage(GameMessage& message, std::uint32_t& count);
    void SendToObject(ZatOBJID target, GameMessage& message) const;
    bool ObjectExists(ZatOBJID id) const;
    void AnnounceScope(bool entered);

    std::vector<ZatComponent*> m_components;
    std::vector<ZatComponent*> m_activeComponents;
    std::set<void*> m_resourceHandles;
    NameValue m_config;
    // Message id -> components, ascending by id (a flat table: a lookup is a
    // short binary search over one array); per id the first registration,
    // then the later ones newest first.
    struct Registration {
        std::uint32_t messageId;
        std::vector<ZatComponent*> components;
    };
    std::vector<Registration> m_registrations;
    std::vector<Registration>::iterator FindRegistration(std::uint32_t messageId);
    std::vector<Registration>::const_iterator FindRegistration(std::uint32_t messageId) const;
    ZatOBJID m_objectId;
    ZatOBJID m_parentId;
    std::u16string m_name;
    bool m_nameFixed = false;
    KOT m_templateNumber;
    std::u16string m_groupList;
    std::u16string m_type;
    std::u16string m_preconditions;
    std::uint32_t m_deleteQueueStamp = 0;
    bool m_isCharacter = false;
    bool m_nameLocalized = false;
    bool m_loaded = false;
    bool m_updatesWithParentPosition = false;
    std::uint32_t m_timeSinceCreatedOnServer = 0;
    std::uint32_t m_lastUpdateTime = 0;
    std::uint32_t m_holdCount = 0;
    std::set<ZatOBJID> m_children;
    std::multimap<std::uint32_t, ListenerRecord> m_listeners;
    std::set<NotificationKey> m_notificationRequests;
    std::unique_ptr<net::BitStream> m_deferredConstruction;
    bool m_nametag = false;
    bool m_inScope = false;
    float m_interactionDistance = 16.0f;
    std::int32_t m_objectWorldState = 0;
    std::string m_preconditionText;

private:
    int m_walkDepth = 0;
    bool m_destroyPending = false;
    // Components removed during a walk, deleted when it ends.
    std::vector<ZatComponent*> m_removedComponents;
};
