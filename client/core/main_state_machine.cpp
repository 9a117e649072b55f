#include "client/core/main_state_machine.h"

namespace {

ZatMainStateMachine* g_heldStateMachine = nullptr;

}  // namespace

ZatMainStateMachine* ZatMainStateMachine::Get() { return g_heldStateMachine; }

void ZatMainStateMachine::Recreate() {
    delete g_heldStateMachine;
    g_heldStateMachine = new ZatMainStateMachine();
}

void ZatMainStateMachine::DeleteHeld() {
    delete g_heldStateMachine;
    g_heldStateMachine = nullptr;
}
