#pragma once
// Runs a chunk of script text in a test's state the way the script host runs
// script calls (through ScriptProtectedCall).
#include <string>

struct lua_State;

// The error text, or "" when the chunk loaded and ran; a chunk that does not
// load gives "load: " and the parser's text. The error value is popped.
std::string RunScriptChunk(lua_State* state, const std::string& chunk);
