#pragma once
// The script types of the game-object interface and its script library
// ("ZatGameObjInterface", published as the global "GAMEOBJ").
#include <cstdint>

struct lua_State;
struct luaL_Reg;

inline constexpr const char* kGameObjScriptGlobal = "GAMEOBJ";

// Creates (or fetches) the state's metatable of the type name, sets its
// "__index" to itself and "__gc" to the collector, registers the methods
// (ended by a pair of nulls) into it and leaves it on the stack.
void RegisterGameObjScriptType(lua_State* state, const char* typeName, int (*collector)(lua_State*),
                               const luaL_Reg* methods);

// The "ZatGameObjInterface" type with the interface's library functions.
void RegisterGameObjInterfaceMetatable(lua_State* state, const luaL_Reg* methods);
// "__gc": does nothing to the interface, which the client owns (the
// published global is never the script's); one result.
int CollectGameObjInterface(lua_State* state);

// The library functions (argument 1 is the library, GAMEOBJ).
// "GetObjectByID": argument 2 read as signed 64-bit decimal text (no digits
// give 0); pushes a new script-owned proxy for that id.
int GameObjScriptGetObjectByID(lua_State* state);
