#pragma once
// The game-object interface (slot 4): the owner of the client's game objects.
// It finds objects by id, carries game messages to them (request 5003), runs
// them once per frame, drains its posted requests, destroys objects (at once,
// or 30 s after they entered the delete queue), keeps the object groups and
// is the door to the client database.
//
// Object walks never hold a map iterator across a call into an object: they
// walk a snapshot of the ids and skip ids gone meanwhile, and a destruction
// takes the object out of its map before it runs.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/interface/zat_interface.h"
#include "objects/object_id.h"
#include "objects/timed_task_scheduler.h"
#include "resources/front/script_bindable.h"

class ClientDatabase;
class GameMessage;
class GameObjListener;
class InterfaceMessage;
class MessageEventBase;
class ObjectIdGenerator;
class ZatGameObj;
class ZatGameObjProxy;
struct lua_State;
struct luaL_Reg;

inline constexpr const char* kGameObjScriptTypeName = "ZatGameObjInterface";
inline constexpr std::uint32_t kGameObjInterfaceIndex = 4;

// The client's interface table makes the game-object interface with this.
ZatInterface* CreateZatGameObjInterface();

class ZatGameObjInterface : public ZatInterface, public ScriptBindable {
public:
    // Objects by their 64-bit id, owned.
    using ObjectMap = std::unordered_map<std::uint64_t, std::unique_ptr<ZatGameObj>>;
    // Group name -> member ids.
    using GroupIndex = std::map<std::u16string, std::set<ZatOBJID>>;
    // One relation between two objects (requests 5048-5051).
    struct RelationRecord {
        std::uint32_t value = 0;
        ZatOBJID idC = 0;
        std::set<std::uint64_t> entries;
    };
    using RelationRecords = std::unordered_map<ZatOBJID, std::unordered_map<ZatOBJID, RelationRecord>>;
    // The objects delete-queued this long (game time) are destroyed.
    static constexpr std::uint32_t kDeleteQueueDelayMs = 30000;
    // The script proxies alive for each object id (not owned).
    using ProxyRegistry = std::multimap<ZatOBJID, ZatGameObjProxy*>;

    ZatGameObjInterface();
    ~ZatGameObjInterface() override;

    bool HandleMessage(InterfaceMessage* message) override;
    // The first start of the process (no other interface of this kind
    // started) loads the client database (a database that cannot be loaded
    // ends the program), makes the id generator and reseeds the shared
    // random generator; every start reads R_RENDER_COMPONENT_LOD.
    void Startup() override;
    void PostStartup() override {}
    // Updates every object (the controlled one last) while the update switch
    // is on; in an unpaused frame (a time step above the smallest normal
    // float) then handles the requests posted until now, destroys the objects
    // delete-queued 30 s ago and runs the due timed tasks.
    void Run(std::uint32_t gameTimeMs, float timeDelta) override;
    // Every object once, the controlled one last.
    void UpdateObjects(std::uint32_t gameTimeMs, float timeDelta);
    // Takes the posted requests out in their queue order (higher priority
    // first), handles and deletes each.
    void HandlePostedRequests();
    // Destroys every object; the last interface of the process to shut down
    // drops the id generator.
    void Shutdown() override;
    // "Current character", "Num objects" and the local character's name and
    // location.
    void AppendInfo(std::u16string& text) override;
    std::uint32_t GetInterfaceIndex() override { return kGameObjInterfaceIndex; }
    void ReloadData(std::uint64_t objectId, std::int32_t kot) override { ReloadTemplateData(objectId, kot); }
    // Id 0 and template -1: every registered cache reloads; id 0 and a
    // template: every object of it reloads its template data (the first one
    // from the database); another id: that object.
    void ReloadTemplateData(std::uint64_t objectId, std::int32_t templateNumber);
    // Restarts the shared random generator from the clock.
    static void ReseedRandom();
    // How many interfaces of this kind are started in the process.
    static int StartedInstanceCount();
    // Registers the proxy and interface script types and publishes this
    // object as "GAMEOBJ" (not owned by script).
    void RegisterScriptBindings(lua_State* scriptState) override;

    const char* GetScriptTypeName() const override { return kGameObjScriptTypeName; }
    // The script library's functions, ended by a pair of nulls.
    const luaL_Reg* GetScriptMethods() const override;
    void* ScriptObject() override { return static_cast<ZatGameObjInterface*>(this); }

    // Whether the frame update runs the objects.
    virtual bool GetUpdateObjects() const { return m_updateObjects; }
    // Every live object.
    virtual ObjectMap& GetObjectMap() { return m_objects; }
    virtual const ObjectMap& GetObjectMap() const { return m_objects; }
    // Objects waiting for their delayed destruction.
    virtual ObjectMap& GetDeleteQueue() { return m_deleteQueue; }
    virtual const ObjectMap& GetDeleteQueue() const { return m_deleteQueue; }

    // ---- Object ids (gameobj_id_requests.cpp) ----
    // Requests 5009, 5010, 5011 and 5020: false for any other id; otherwise
    // true with the request's answer in `handled`.
    bool HandleObjectIdRequest(InterfaceMessage* message, bool* handled);
    ObjectIdGenerator* GetIdGenerator() { return m_idGenerator.get(); }

    // ---- Client database (gameobj_db_requests.cpp) ----
    // Requests 5001, 5030, 5028, 5029, 5063 and 5064: false for any other
    // id; otherwise true with the request's answer in `handled`.
    bool HandleDatabaseRequest(InterfaceMessage* message, bool* handled);
    // Null until the database is loaded; the interface owns it.
    ClientDatabase* GetClientDatabase() { return m_database.get(); }
    void SetClientDatabase(std::unique_ptr<ClientDatabase> database);
    // The database file's name: the setting FDBFILE (default "duzozedu.fdb");
    // when that is empty, the XML file of DBFILE (default "duzozedu.xml")
    // with the extension "fdb".
    std::string ClientDatabaseFileName() const;
    // Loads the client database file into a DataCache and installs it. False
    // (logged "Failed to open fdb %s, exiting game") when it cannot be loaded.
    bool LoadClientDatabase();
    // The start-up load: installs the reader that asks the resource manager
    // for the file (so it may come from a pack), loads the database and fills
    // the feature gates from it. False when no database was loaded.
    bool LoadDataCache();
    // Reads R_RENDER_COMPONENT_LOD (default 0) from the configuration
    // interface into m_renderLodSetting.
    void ReadRenderLodSetting();
    // Requests 5026 and 5027. Proxy registration: a proxy whose registered id
    // no live object has gets registered id 0 and stays out of the registry;
    // a proxy already registered under its id is not added twice.
    void RegisterProxy(ZatGameObjProxy* proxy);
    // Erases the first registry entry of the proxy's registered id that
    // points to the proxy.
    void UnregisterProxy(ZatGameObjProxy* proxy);
    // True when the message is one of the proxy requests (handled here).
    bool HandleProxyRequests(InterfaceMessage* message);
    // The client's queue of timed tasks.
    TimedTaskScheduler& GetTimedTaskScheduler() { return m_timedTasks; }

    // Requests 5022 (hand a task over) and 5023 (cancel tasks); false for
    // any other request.
    bool HandleTimerRequest(InterfaceMessage* message);

    // ---- Objects (gameobj_object_requests.cpp) ----
    // The requests about objects (5000-5057): false for any other id;
    // otherwise true with the request's answer in `handled`.
    bool HandleObjectRequest(InterfaceMessage* message, bool* handled);
    // The shared services (5002, 5008, 5034-5039, 5044, 5048-5051,
    // 5058-5062; gameobj_service_requests.cpp).
    bool HandleServiceRequest(InterfaceMessage* message, bool* handled);
    // The live object of the id; null when there is none.
    ZatGameObj* FindObject(std::uint64_t objectId) const;
    ZatGameObj* GetObject(std::uint64_t objectId) const { return FindObject(objectId); }
    // The live object, else the delete-queued one; null when neither.
    ZatGameObj* FindAnyObject(std::uint64_t objectId) const;

    // ---- Object life (gameobj_object_life.cpp) ----
    // Takes a new object in: the object map, the zone-control id for the
    // zone-control object, and its groups. False (the object destroyed,
    // logged) for id 0 or an id already taken.
    bool AddObject(std::unique_ptr<ZatGameObj> object);
    void SetLocalCharacterID(ZatOBJID id) { m_localCharacterId = id; }
    ZatOBJID GetLocalCharacterID() const { return m_localCharacterId; }
    ZatOBJID GetZoneControlID() const { return m_zoneControlId; }
    // The destruction steps (parent told, children told, components shut
    // down, groups, timed tasks, ids, proxies, queued events), then the
    // object is deleted: at once, or when the delivery or update on the
    // stack ends. The caller has taken it out of its map. Null does nothing.
    void DestroyObject(ZatGameObj* object);
    // Takes the object of the id out of the object map (or else the delete
    // queue) and destroys it; false when neither holds it.
    bool DestroyObjectById(ZatOBJID id);
    // Destroys every object of the object map, then of the delete queue.
    void DestroyAllObjects();
    // The delete queue's objects stamped more than 30 s before the game time
    // are destroyed.
    void PurgeDeleteQueue(std::uint32_t gameTimeMs);
    // Moves the live object into the delete queue (stamped with the last game
    // time) and out of its groups; false when it is not live.
    bool MoveToDeleteQueue(ZatOBJID id);
    // Moves the object back into the object map and its groups.
    bool RestoreFromDeleteQueue(ZatOBJID id);
    // Deletes from the queue every posted 5003 event for the object id.
    static void PurgeObjectMessages(MessageQueue& queue, ZatOBJID id);
    // The id (0: the local character) or the object it controls; false when
    // the level editor controls the camera.
    bool GetControlledID(ZatOBJID& id);
    // Hands the message to every live object (and then every delete-queued
    // one); true.
    bool BroadcastToObjects(GameMessage& message, bool includeDeleteQueue);
    // The messages the interface serves itself (39, 167, 168, 320, 783, 784,
    // 812, 813, 908); the rest go to the target. False when the target is
    // unknown or nobody handled the message.
    bool HandleGameMessage(MessageEventBase& event);

    // The display name of a character's name at a GM level (5057).
    std::u16string DisplayNameFor(const std::u16string& name, std::uint8_t level);
    // Writes "Object: <name>" for every live object with a name into the file
    // of that bare name in the log folder (through a temporary file); false
    // (logged) for a name with a folder part or when it cannot be written.
    bool DumpObjectNames(const std::string& fileName);
    // The log folder (Windows form); m_dumpFolder when set.
    std::u16string DumpFolder() const;

    // ---- Groups (gameobj_groups.cpp) ----
    void AddToGroups(ZatGameObj* object);
    void RemoveFromGroups(ZatGameObj* object);
    void AddObjectToGroup(ZatOBJID id, const std::u16string& name);
    void RemoveObjectFromGroup(ZatOBJID id, const std::u16string& name);
    // The group's members in id order, without the excluded id and (with
    // ignoreSpawners) without spawners (template 176).
    void GetObjectsInGroup(std::vector<ZatOBJID>& out, const std::u16string& name, ZatOBJID excluded,
                           bool ignoreSpawners);
    const GroupIndex& GetGroups() const { return m_groups; }

    ObjectMap m_objects;
    ObjectMap m_deleteQueue;
    std::unordered_map<std::uint64_t, GameObjListener*> m_listeners;
    ZatOBJID m_zoneControlId = 0;
    GroupIndex m_groups;
    RelationRecords m_relations;
    ZatOBJID m_localCharacterId = 0;
    // Where the name dump goes instead of the log folder (Windows form).
    std::u16string m_dumpFolder;
    // Destructions so far; the frame update's walk notices them.
    std::uint64_t m_destructionCount = 0;
    // Changes of the object map (objects in or out).
    std::uint64_t m_objectMapVersion = 0;
    // The frame update's walk (the controlled object last), kept while the
    // object map and the controlled object stay as they were.
    std::vector<std::pair<ZatOBJID, ZatGameObj*>> m_updateWalk;
    std::uint64_t m_updateWalkVersion = ~std::uint64_t{0};
    ZatOBJID m_updateWalkControlled = 0;
    // The game time of the last frame (delete-queue stamps).
    std::uint32_t m_gameTimeMs = 0;
    bool m_updateObjects = true;
    // 1 or 2: templates use the render component of that level of detail.
    std::uint32_t m_renderLodSetting = 0;
    std::unique_ptr<ObjectIdGenerator> m_idGenerator;
    std::unique_ptr<ClientDatabase> m_database;
    ProxyRegistry m_proxies;
    TimedTaskScheduler m_timedTasks;
};
