#pragma once
// The game-object interface (slot 4): the owner of the client's game objects.
// So far it holds its object tables and the update switch and names its
// script type; the objects, their requests and the script library come with
// the game-object code.
#include <cstdint>
#include <unordered_map>

#include "client/core/interface/zat_interface.h"
#include "objects/timed_task_scheduler.h"
#include "resources/front/script_bindable.h"

class ZatGameObj;
struct lua_State;
struct luaL_Reg;

inline constexpr const char* kGameObjScriptTypeName = "ZatGameObjInterface";
inline constexpr std::uint32_t kGameObjInterfaceIndex = 4;

class ZatGameObjInterface : public ZatInterface, public ScriptBindable {
public:
    // Objects by their 64-bit id.
    using ObjectMap = std::unordered_map<std::uint64_t, ZatGameObj*>;

    ZatGameObjInterface() = default;
    ~ZatGameObjInterface() override = default;

    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t gameTimeMs, float timeDelta) override;
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return kGameObjInterfaceIndex; }
    void ReloadData(std::uint64_t objectId, std::int32_t kot) override {}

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

    // The client's queue of timed tasks.
    TimedTaskScheduler& GetTimedTaskScheduler() { return m_timedTasks; }

    // Requests 5022 (hand a task over) and 5023 (cancel tasks); false for
    // any other request.
    bool HandleTimerRequest(InterfaceMessage* message);

    ObjectMap m_objects;
    ObjectMap m_deleteQueue;
    bool m_updateObjects = true;
    TimedTaskScheduler m_timedTasks;
};
