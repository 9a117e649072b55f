#include "client/core/main_state_machine.h"

#include <algorithm>
#include <iterator>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/ui/ui_requests.h"
#include "client/core/ui/ui_value.h"

namespace {

constexpr const char* kUnknownStateName = "unknown";
constexpr const char* kLoadingStateName = "loading";

// Asks the UI which loading screen to show (0 when nobody answers).
std::int32_t LoadingScreenNumber() {
    UILoadingScreenRequest request;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    return static_cast<std::int32_t>(request.m_screen & 0xFFFFu);
}

// An object value {whichscreen = number}, bound like its parent.
UIValue LoadingContext(ui::Movie* movie, std::int32_t screen) {
    UIValue which(movie);
    which.SetNumber(static_cast<double>(screen));
    UIValue context(movie);
    context.SetMember("whichscreen", which);
    return context;
}

}  // namespace

const char* GameStateName(std::int32_t code) {
    switch (code) {
        case kGameStateLoading:
            return kLoadingStateName;
        case kGameStateGameplay:
            return "gameplay";
        case kGameStateBuilding:
            return "building";
        case kGameStateBrindlemoss:
            return "brindlemoss";
        case kGameStateFrontEnd:
            return "front_end";
        case kGameStateRebuild:
            return "rebuild";
        case kGameStateShootingGallery:
            return "shooting_gallery";
        case kGameStateMission:
            return "mission";
        case kGameStatePropertyEditing:
            return "property_editing";
        case kGameStateModularBuilding:
            return "modular_building";
        default:
            return kUnknownStateName;
    }
}

void GameStateStack::PushState(std::int32_t code) { m_states.push_front(code); }

void GameStateStack::PopState() {
    if (!m_states.empty()) m_states.pop_front();
}

void GameStateStack::RemoveAllStates(std::int32_t code) { m_states.remove(code); }

void GameStateStack::RemoveState(std::int32_t code) {
    auto it = std::find(m_states.begin(), m_states.end(), code);
    if (it != m_states.end()) m_states.erase(it);
}

std::int32_t GameStateStack::GetCurrentState() const {
    return m_states.empty() ? kGameStateLoading : m_states.front();
}

GameStateStack*& ZatMainStateMachine::GetHolder() {
    static GameStateStack* holder = new GameStateStack();
    return holder;
}

void ZatMainStateMachine::RegisterUICallbacks() {
    UIRequest14126 request(14126, "GetGameState",
                           UICallback{this, &ZatMainStateMachine::GetGameStateCallback});
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
}

void ZatMainStateMachine::PushState(std::int32_t code) {
    GameStateStack::PushState(code);
    UpdateCurrentState();
}

void ZatMainStateMachine::PopState() {
    GameStateStack::PopState();
    UpdateCurrentState();
}

void ZatMainStateMachine::RemoveAllStates(std::int32_t code) {
    GameStateStack::RemoveAllStates(code);
    UpdateCurrentState();
}

void ZatMainStateMachine::RemoveState(std::int32_t code) {
    GameStateStack::RemoveState(code);
    UpdateCurrentState();
}

void ZatMainStateMachine::UpdateCurrentState() {
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    UISendMessageRequest request;
    const std::string name = GameStateName(GetCurrentState());
    if (name == kLoadingStateName) {
        request.m_argument.SetMember("context", LoadingContext(request.m_movie, LoadingScreenNumber()));
        UIRequest14081 loading;
        if (manager->Dispatch(ZAT_MAIN_INTERFACE_UI, &loading)) {
            UIRequest14106 follow;
            manager->Dispatch(ZAT_MAIN_INTERFACE_UI, &follow);
        }
    }
    if (name == m_currentName) return;

    UIValue state(request.m_movie);
    if (m_currentName != kUnknownStateName) {
        request.m_function = "popGameState";
        state.SetString(m_currentName.c_str());
        request.m_argument.SetMember("state", state);
        manager->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    }
    if (name != kUnknownStateName) {
        request.m_function = "pushGameState";
        state.SetString(name.c_str());
        request.m_argument.SetMember("state", state);
        manager->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
    }
    m_currentName = name;
}

void ZatMainStateMachine::GetGameStateCallback(void* context, const UIValue&, UIValue& result) {
    auto* machine = static_cast<ZatMainStateMachine*>(context);
    if (machine == nullptr) return;
    UIValue state(result.Movie());
    state.SetString(machine->m_currentName.c_str());
    result.SetMember("state", state);
    if (machine->m_currentName == kLoadingStateName) {
        UIValue existing(result.Movie());
        const std::int32_t screen = LoadingScreenNumber();
        if (result.GetMember("context", &existing) && existing.IsObject()) {
            UIValue which(result.Movie());
            which.SetNumber(static_cast<double>(screen));
            existing.SetMember("whichscreen", which);
        } else {
            result.SetMember("context", LoadingContext(result.Movie(), screen));
        }
    }
}
