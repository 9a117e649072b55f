#include "engine/main/geometry/geometry_pool_manager.h"

NiGeometryPoolManager* NiGeometryPoolManager::ms_pkManager = nullptr;

NiGeometryPoolManager::NiGeometryPoolManager() { ms_pkManager = this; }

NiGeometryPoolManager::~NiGeometryPoolManager() {
    // Only the current manager clears the pointer: destroying an older one
    // must not leave the process without the manager that is still alive.
    if (ms_pkManager == this) {
        ms_pkManager = nullptr;
    }
}
