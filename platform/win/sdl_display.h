#pragma once
#include "platform/win/display_backend.h"

namespace win {

// The SDL2 display: one SDL window per top-level window. Null when SDL cannot
// open the display.
DisplayBackend* OpenSdlDisplay();

}  // namespace win
