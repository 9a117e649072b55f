#include "engine/collision/collision_library.h"

#include "engine/collision/ni_bv_dispatch.h"
#include "engine/collision/ni_collision_data.h"
#include "engine/main/stream.h"
#include "engine/system/static_data_manager.h"

void NiCollisionLibrary::Register() {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        s_bRegistered =
            NiStaticDataManager::AddLibrary(&NiCollisionLibrary::Init, &NiCollisionLibrary::Shutdown);
    }
}

void NiCollisionLibrary::Init() {
    NiBVDispatch::FillTables();
    NiStream::RegisterLoader(NiCollisionData::ms_RTTI.GetName(), &NiCollisionData::CreateObject);
}

void NiCollisionLibrary::Shutdown() {
    NiStream::UnregisterLoader(NiCollisionData::ms_RTTI.GetName());
    NiBVDispatch::ClearTables();
}
