#include "client/core/input_action_state.h"

bool InputActionState::ResetAndTest() {
    m_down = 0;
    m_alreadyReported = 0;
    m_flag4 = 0;
    return m_flag5 != 0 && (m_flag6 != 0 || m_mode == 1);
}
