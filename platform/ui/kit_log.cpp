#include "platform/ui/kit_log.h"

#include <atomic>

namespace ui {

namespace {

std::atomic<KitLogCallback> g_kitLogCallback{nullptr};

}  // namespace

void SetKitLogCallback(KitLogCallback callback) { g_kitLogCallback.store(callback); }

KitLogCallback GetKitLogCallback() { return g_kitLogCallback.load(); }

void KitLog(int type, const char* format, ...) {
    KitLogCallback callback = g_kitLogCallback.load();
    if (callback == nullptr || format == nullptr) return;
    va_list args;
    va_start(args, format);
    callback(type, format, args);
    va_end(args);
}

}  // namespace ui
