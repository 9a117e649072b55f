#include "platform/d3d9/device_lock.h"

std::recursive_mutex& D3DDeviceLock() {
    static std::recursive_mutex lock;
    return lock;
}
