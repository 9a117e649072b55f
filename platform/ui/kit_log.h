#pragma once
// The UI kit reports its own messages (a type and a printf-style narrow text)
// through one replaceable callback; without one they are dropped.
#include <cstdarg>

namespace ui {

using KitLogCallback = void (*)(int type, const char* format, va_list arguments);

void SetKitLogCallback(KitLogCallback callback);
KitLogCallback GetKitLogCallback();
void KitLog(int type, const char* format, ...);

}  // namespace ui
