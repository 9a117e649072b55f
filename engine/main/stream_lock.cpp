#include "engine/main/stream_lock.h"

NiTrackedCriticalSection& NiGetStreamLock() {
    static NiTrackedCriticalSection s_kLock;
    return s_kLock;
}
