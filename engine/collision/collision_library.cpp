#include "engine/collision/collision_library.h"

#include "engine/collision/ni_bv_dispatch.h"
#include "engine/collision/ni_collision_data.h"
#include "engine/main/stream.h"
#include "engine/system/static_data_manager.h"

std::uint32_t NiCollisionLibrary::ms_uiRegisterCount = 0;
bool NiCollisionLibrary::ms_bStarted = false;

void NiCollisionLibrary::RegisterStaticData() {
    if (ms_uiRegisterCount++ == 0) {
        NiStaticDataManager::AddLibrary(&NiCollisionLibrary::Init, &NiCollisionLibrary::Shutdown);
    }
}

void NiCollisionLibrary::Init() {
    if (ms_bStarted) {
        return;
    }
    ms_bStarted = true;
    NiStream::RegisterLoader(NiCollisionData::ms_RTTI.GetName(), &NiCollisionData::CreateObject);
    NiBVDispatch::AllocateTables();
    NiBVDispatch::FillTables();
}

void NiCollisionLibrary::Shutdown() {
    if (!ms_bStarted) {
        return;
    }
    ms_bStarted = false;
    NiStream::UnregisterLoader(NiCollisionData::ms_RTTI.GetName());
    NiBVDispatch::FreeTables();
}
