#pragma once
// The script side of a game object. Scripts never hold a ZatGameObj; they
// hold a proxy that names the object by its id. While the game-object
// interface knew the object when the proxy was made (or refreshed), the proxy
// sits in the interface's proxy registry under that id.
#include <cstdint>

#include "objects/object_id.h"
#include "resources/front/script_bindable.h"

class NameValue;
struct lua_State;
struct luaL_Reg;

inline constexpr const char* kGameObjProxyScriptTypeName = "ZatGameObjProxy";
// The game-object interface's requests (PointerPayloadMessage with the proxy).
inline constexpr std::uint32_t kRegisterProxyRequest = 5026;
inline constexpr std::uint32_t kUnregisterProxyRequest = 5027;

class ZatGameObjProxy : public ScriptBindable {
public:
    // Takes both ids from objectId and registers the proxy with the
    // game-object interface (kRegisterProxyRequest), which sets the registered id to 0
    // when it knows no such object.
    ZatGameObjProxy(ZatOBJID objectId, NameValue* variables);
    // Unregisters (kUnregisterProxyRequest) while the registered id is not 0.
    ~ZatGameObjProxy() override;

    const char* GetScriptTypeName() const override { return kGameObjProxyScriptTypeName; }
    const luaL_Reg* GetScriptMethods() const override;
    void* ScriptObject() override { return static_cast<ZatGameObjProxy*>(this); }

    // The id the proxy was made for; never changes.
    ZatOBJID m_objectId;
    // m_objectId while the proxy is registered; 0 when the interface knew no
    // such object.
    ZatOBJID m_registeredId;
    // The object's variable store; null until someone asks the object for it.
    NameValue* m_variables;
};

// Pushes a new proxy for the id (no variable store), owned by the script:
// collecting its userdata deletes it. Every call makes a new proxy.
void ScriptPushObjectID(lua_State* state, ZatOBJID objectId);

// The proxy at the stack position. Nil, the number 0 and the text "0" give
// null ("no object"); any other value that is not a proxy reports
// kGameObjProxyTypeError through ScriptSubmitOrDefer (inside a protected call
// that raises a script error and does not return) and gives null.
ZatGameObjProxy* ScriptGetGameObjProxy(lua_State* state, int index);

inline constexpr const char* kGameObjProxyTypeError =
    "Invalid type found in ZatGameObjProxy get.  Valid types are ZatGameObjProxy or 0";

// Creates (or fetches) the state's "ZatGameObjProxy" metatable, sets its
// "__index" to itself and "__gc" to CollectGameObjProxy, registers the
// proxy's methods into it and leaves it on the stack.
void RegisterGameObjProxyMetatable(lua_State* state);

// "__gc": deletes the proxy of a "ZatGameObjProxy" userdata whose
// owned-by-script flag is set; one result in every case.
int CollectGameObjProxy(lua_State* state);

// The proxy's script methods (argument 1 is the proxy).
// "GetID": the object id as signed decimal text.
int GameObjProxyScriptGetID(lua_State* state);
// "Exists": true while the registered id is not 0.
int GameObjProxyScriptExists(lua_State* state);
