#include "engine/main/main_library.h"

#include "engine/main/global_string_table.h"
#include "engine/main/node_pool.h"
#include "engine/system/static_data_manager.h"

void NiMainLibrary::Register() {
    static int s_iRefCount = 0;
    if (s_iRefCount++ == 0) {
        NiStaticDataManager::SetMainLibrary(&NiMainLibrary::Init, &NiMainLibrary::Shutdown);
    }
}

void NiMainLibrary::Init() {
    NiGlobalStringTable::Create();
}

void NiMainLibrary::Shutdown() {
    NiGlobalStringTable::Destroy();
    NiNodePool::Shutdown();
}
