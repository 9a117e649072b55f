#pragma once
// The script side of native objects: a second base of every object that
// scripts hold as a userdata. The userdata's payload is a pointer to the
// whole native object; its metatable is the one registered (in the script
// state's registry) under the object's script type name.
#include <cstdint>

struct lua_State;
struct luaL_Reg;

class ScriptBindable {
public:
    ScriptBindable() = default;
    virtual ~ScriptBindable() = default;
    ScriptBindable(const ScriptBindable&) = delete;
    ScriptBindable& operator=(const ScriptBindable&) = delete;

    // The registry key of the type's metatable.
    virtual const char* GetScriptTypeName() const = 0;
    // The type's methods, ended by a pair of nulls.
    virtual const luaL_Reg* GetScriptMethods() const = 0;
    // Pushes the object as a userdata (exactly one value) and remembers the
    // state.
    virtual void PushToScript(lua_State* state);
    // Pushes a userdata holding ScriptObject(), with the type's metatable
    // when the state has one.
    virtual void PushUserdata(lua_State* state);
    // The whole native object: what the userdata holds.
    virtual void* ScriptObject() = 0;

    // Pushes the object, stores it as the global of that name and clears the
    // owned-by-script flag: collecting that userdata never destroys the object.
    void RegisterGlobal(lua_State* state, const char* name);

    // Set while a collected userdata must destroy the object.
    std::uint8_t m_ownedByScript = 1;
    lua_State* m_lastState = nullptr;
};

// The payload (the native object pointer) of the userdata at the stack
// position when its metatable is the one registered under the type name;
// null for any other value.
void* ScriptCheckUserdata(lua_State* state, int index, const char* typeName);

// Creates (or fetches) the state's metatable of the type name, sets its
// "__index" to itself and "__gc" to the collector, registers the methods
// (ended by a pair of nulls) into it and leaves it on the stack.
void RegisterScriptType(lua_State* state, const char* typeName, int (*collector)(lua_State*),
                        const luaL_Reg* methods);
