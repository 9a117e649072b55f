#include "engine/collision/collision_library.h"

#include "engine/collision/ni_bv_dispatch.h"
#include "engine/system/static_data_manager.h"

void NiCollisionLibrary::Register() {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        s_bRegistered = NiStaticDataManager::AddLibrary(&NiCollisionLibrary::Init, &NiCollisionLibrary::Shutdown);
    }
}

void NiCollisionLibrary::Init() { NiBVDispatch::FillTables(); }

void NiCollisionLibrary::Shutdown() { NiBVDispatch::ClearTables(); }
