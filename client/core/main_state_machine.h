#pragma once
// The client's stack of game states (loading, front end, gameplay, building,
// ...). Game code pushes a state when the player enters a mode and pops or
// removes it when the mode ends. The one stack in use sits in a process-wide
// holder: before the client exists it is a silent GameStateStack; from the
// client's creation to its destruction it is the ZatMainStateMachine, which
// tells the UI ("popGameState", "pushGameState") whenever the name of the
// state on top changes, and answers the UI's "GetGameState".
#include <cstdint>
#include <list>
#include <string>

#include "client/core/ui/ui_callback.h"

// Game-state codes; the UI sees their names (GameStateName).
inline constexpr std::int32_t kGameStateLoading = -1;  // also the state of an empty stack
inline constexpr std::int32_t kGameStateGameplay = 0;
inline constexpr std::int32_t kGameStateBuilding = 2;
inline constexpr std::int32_t kGameStateBrindlemoss = 3;  // the level-editor mode
inline constexpr std::int32_t kGameStateFrontEnd = 5;
inline constexpr std::int32_t kGameStateRebuild = 6;
inline constexpr std::int32_t kGameStateShootingGallery = 7;
inline constexpr std::int32_t kGameStateMission = 8;
inline constexpr std::int32_t kGameStatePropertyEditing = 9;
inline constexpr std::int32_t kGameStateModularBuilding = 10;

// The name of a state code; "unknown" for 1, 4 and every code not listed.
const char* GameStateName(std::int32_t code);

class GameStateStack {
public:
    GameStateStack() = default;
    virtual ~GameStateStack() = default;
    GameStateStack(const GameStateStack&) = delete;
    GameStateStack& operator=(const GameStateStack&) = delete;

    virtual void RegisterUICallbacks() {}
    virtual void PushState(std::int32_t code);
    // Removes the top entry, when there is one.
    virtual void PopState();
    // Removes every entry equal to the code.
    virtual void RemoveAllStates(std::int32_t code);
    // Removes the entry nearest the top that equals the code.
    virtual void RemoveState(std::int32_t code);

    // The code on top; kGameStateLoading (-1) when the stack is empty.
    std::int32_t GetCurrentState() const;

protected:
    std::list<std::int32_t> m_states;  // front = top
};

class ZatMainStateMachine : public GameStateStack {
public:
    ZatMainStateMachine() = default;

    // The holder of the stack in use, filled with a silent GameStateStack on
    // first use. ZatClient::Create replaces it; ZatClient::Destroy deletes
    // the machine and leaves the holder empty.
    static GameStateStack*& GetHolder();

    // Registers "GetGameState" with the UI (request 14126).
    void RegisterUICallbacks() override;
    void PushState(std::int32_t code) override;
    void PopState() override;
    void RemoveAllStates(std::int32_t code) override;
    void RemoveState(std::int32_t code) override;

    // The UI's "GetGameState": result.state = the name last reported; while
    // loading also result.context.whichscreen = the loading-screen number.
    static void GetGameStateCallback(void* context, const UIValue& args, UIValue& result);

    // The name last reported to the UI ("unknown" at first).
    const std::string& CurrentName() const { return m_currentName; }

private:
    // Names the state on top and, when the name changed, pops the old name
    // and pushes the new one in the UI.
    void UpdateCurrentState();

    std::string m_currentName = "unknown";
};
