#pragma once
// The game-object interface (slot 4): the owner of the client's game objects.
// So far it holds its object tables and the update switch, names its script
// type, makes object ids and is the door to the client database; the
// objects, their other requests and the script library come with the
// game-object code.
#include <cstdint>
#include <memory>
#include <string>
#include <map>
#include <unordered_map>

#include "client/core/interface/zat_interface.h"
#include "objects/object_id.h"
#include "objects/timed_task_scheduler.h"
#include "resources/front/script_bindable.h"

class ClientDatabase;
class InterfaceMessage;
class ObjectIdGenerator;
class ZatGameObj;
class ZatGameObjProxy;
struct lua_State;
struct luaL_Reg;

inline constexpr const char* kGameObjScriptTypeName = "ZatGameObjInterface";
inline constexpr std::uint32_t kGameObjInterfaceIndex = 4;

class ZatGameObjInterface : public ZatInterface, public ScriptBindable {
public:
    // Objects by their 64-bit id.
    using ObjectMap = std::unordered_map<std::uint64_t, ZatGameObj*>;
    // The script proxies alive for each object id (not owned).
    using ProxyRegistry = std::multimap<ZatOBJID, ZatGameObjProxy*>;

    ZatGameObjInterface();
    ~ZatGameObjInterface() override;

    bool HandleMessage(InterfaceMessage* message) override;
    // Reads its settings and loads the client database; a database that
    // cannot be loaded ends the program.
    void Startup() override;
    void PostStartup() override {}
    // In an unpaused frame (a time step above the smallest normal float):
    // handles and deletes the requests posted until now, then runs the due
    // timed tasks.
    void Run(std::uint32_t gameTimeMs, float timeDelta) override;
    // Takes the posted requests out in their queue order (higher priority
    // first), handles and deletes each.
    void HandlePostedRequests();
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return kGameObjInterfaceIndex; }
    void ReloadData(std::uint64_t objectId, std::int32_t kot) override {}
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
    // Requests 5003, 5015, 5033 and 5045-5047: false for any other id;
    // otherwise true with the request's answer in `handled`.
    bool HandleObjectRequest(InterfaceMessage* message, bool* handled);
    // The live object of the id; null when there is none.
    ZatGameObj* FindObject(std::uint64_t objectId) const;

    ObjectMap m_objects;
    ObjectMap m_deleteQueue;
    bool m_updateObjects = true;
    // 1 or 2: templates use the render component of that level of detail.
    std::uint32_t m_renderLodSetting = 0;
    std::unique_ptr<ObjectIdGenerator> m_idGenerator;
    std::unique_ptr<ClientDatabase> m_database;
    ProxyRegistry m_proxies;
    TimedTaskScheduler m_timedTasks;
};
