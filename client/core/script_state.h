#pragma once
// What the client core needs of the script interface's manager, and the
// reporting of script errors from native code.
//
// A script error raised with lua_error must unwind to a protected call; one
// raised outside any would end the process. The script host therefore runs
// every script call through ScriptProtectedCall, which marks the state, and
// native code reports errors through ScriptSubmitOrDefer, which raises only
// inside such a call and otherwise leaves the text as the manager's pending
// error, which the host reports after the call.
#include <string>

struct lua_State;

class ScriptState {
public:
    virtual ~ScriptState() = default;

    std::string m_pendingError;  // narrow text; empty when none
};

// The script interface's manager (request 12004); null when no interface
// answers.
ScriptState* GetScriptState();

// lua_pcall(state, argumentCount, resultCount, handlerIndex) with the state
// marked as inside a protected call while it runs.
int ScriptProtectedCall(lua_State* state, int argumentCount, int resultCount, int handlerIndex);
// Whether a ScriptProtectedCall is running in the state.
bool ScriptInProtectedCall(lua_State* state);

// Inside a protected call: pushes the message (when not null) and raises a
// script error, which unwinds to that call (the function does not return).
// Otherwise, when the message is not null, stores it as the pending error
// (replacing an earlier one). The wide form narrows the message first (each
// unit cut to its low byte). The raise unwinds without running destructors of
// the native frames in between: callers hold no owning objects across it.
void ScriptSubmitOrDefer(lua_State* state, const char* message);
void ScriptSubmitOrDefer(lua_State* state, const char16_t* message);
