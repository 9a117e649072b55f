#pragma once
// The client's resource manager (interface slot 1) as scripts and the
// interface manager meet it: the script type "ZatResMgr2Interface" published
// as the global "RESMGR" with the methods LoadLevel, LoadObject and
// GetFilesInDir, its collection hook, the queue entry point and the index
// query. Loading itself (HandleMessage and the interface's life cycle) is the
// resource manager's body, which derives from this class.
#include <cstdint>

#include "client/core/interface/zat_interface.h"
#include "resources/front/script_bindable.h"

struct lua_State;
struct luaL_Reg;

inline constexpr const char* kResMgrScriptTypeName = "ZatResMgr2Interface";
inline constexpr const char* kResMgrScriptGlobal = "RESMGR";

class ZatResMgr2Interface : public ZatInterface, public ScriptBindable {
public:
    ZatResMgr2Interface() = default;
    ~ZatResMgr2Interface() override = default;

    // Records for the resource manager are dispatched or go through its own
    // main-thread queue. A record posted here anyway is kept in m_queue (its
    // body drains it in Run) and a warning names its id.
    void PostMessage(float priority, InterfaceMessage* message) override;
    std::uint32_t GetInterfaceIndex() override { return m_interfaceIndex; }
    // Registers the script type in the state and publishes this object as
    // "RESMGR" (not owned by script).
    void RegisterScriptBindings(lua_State* scriptState) override;

    const char* GetScriptTypeName() const override { return kResMgrScriptTypeName; }
    const luaL_Reg* GetScriptMethods() const override;
    void* ScriptObject() override { return static_cast<ZatResMgr2Interface*>(this); }

    std::uint32_t m_interfaceIndex = 1;
};

// Creates (or fetches) the state's "ZatResMgr2Interface" metatable, sets its
// "__index" to itself and "__gc" to ResMgrInterfaceCollect, registers the
// three methods into it and leaves it on the stack.
void RegisterResMgrInterfaceMetatable(lua_State* state);

// "__gc": destroys the object of a "ZatResMgr2Interface" userdata whose
// owned-by-script flag is set; one result in every case.
int ResMgrInterfaceCollect(lua_State* state);

// The script methods.
int ResMgrScriptLoadLevel(lua_State* state);
int ResMgrScriptLoadObject(lua_State* state);
int ResMgrScriptGetFilesInDir(lua_State* state);

// A folder a script may list: empty, or relative and inside the resource
// root ("\" or "/" separators, trailing ones allowed; no "..", ".", drive,
// ':' or control characters).
bool IsScriptListableFolder(const std::string& folder);
