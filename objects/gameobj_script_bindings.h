#pragma once
// The script types of the game-object interface and its script library
// ("ZatGameObjInterface", published as the global "GAMEOBJ").
#include <cstdint>

struct lua_State;
struct luaL_Reg;

inline constexpr const char* kGameObjScriptGlobal = "GAMEOBJ";

// The "ZatGameObjInterface" type with the interface's library functions.
void RegisterGameObjInterfaceMetatable(lua_State* state, const luaL_Reg* methods);
// "__gc": does nothing to the interface, which the client owns (the
// published global is never the script's); one result.
int CollectGameObjInterface(lua_State* state);

// The library functions (argument 1 is the library, GAMEOBJ).
// "GetObjectByID": argument 2 read as signed 64-bit decimal text (no digits
// give 0); pushes a new script-owned proxy for that id.
int GameObjScriptGetObjectByID(lua_State* state);
