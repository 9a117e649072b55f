#include "engine/main/main_library.h"

#include "engine/system/static_data_manager.h"

void NiMainLibrary::Register() {
    static bool s_bRegistered = false;
    if (s_bRegistered) {
        return;
    }
    s_bRegistered = true;
    NiStaticDataManager::SetMainLibrary(&NiMainLibrary::Init, &NiMainLibrary::Shutdown);
}

void NiMainLibrary::Init() {}

void NiMainLibrary::Shutdown() {}
