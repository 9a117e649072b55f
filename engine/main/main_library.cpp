#include "engine/main/main_library.h"

#include "engine/main/extra_data.h"
#include "engine/main/global_string_table.h"
#include "engine/main/image/palette.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/node_pool.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream.h"
#include "engine/system/static_data_manager.h"

namespace ni_main_library {

struct StreamableClass {
    const NiRTTI* m_pkRTTI;
    NiCreateFunction m_pfnCreate;
};

// Every streamable class of the library, registered by its class name.
const StreamableClass g_akStreamables[] = {
    {&NiExtraData::ms_RTTI, &NiExtraData::CreateObject},
    {&NiVertWeightsExtraData::ms_RTTI, &NiVertWeightsExtraData::CreateObject},
    {&NiPalette::ms_RTTI, &NiPalette::CreateObject},
    {&NiPixelData::ms_RTTI, &NiPixelData::CreateObject},
    {&NiSourceTexture::ms_RTTI, &NiSourceTexture::CreateObject},
};

} // namespace ni_main_library

void NiMainLibrary::Register() {
    static int s_iRefCount = 0;
    if (s_iRefCount++ == 0) {
        NiStaticDataManager::SetMainLibrary(&NiMainLibrary::Init, &NiMainLibrary::Shutdown);
    }
}

void NiMainLibrary::Init() {
    NiGlobalStringTable::Create();
    NiStream::CreateTables();
    for (const auto& kClass : ni_main_library::g_akStreamables) {
        NiStream::RegisterLoader(kClass.m_pkRTTI->GetName(), kClass.m_pfnCreate);
    }
    NiTexture::InitClassData();
    NiPixelDataConverter::SetGlobal(new NiPixelDataConverter);
}

void NiMainLibrary::Shutdown() {
    NiPixelDataConverter::ReleaseGlobal();
    NiTexture::ShutdownClassData();
    for (const auto& kClass : ni_main_library::g_akStreamables) {
        NiStream::UnregisterLoader(kClass.m_pkRTTI->GetName());
    }
    NiStream::DestroyTables();
    NiGlobalStringTable::Destroy();
    NiNodePool::Shutdown();
}
