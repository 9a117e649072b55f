#include "engine/main/main_library.h"

#include "engine/main/alpha_property.h"
#include "engine/main/bit_properties.h"
#include "engine/main/extra_data.h"
#include "engine/main/fog_property.h"
#include "engine/main/material_property.h"
#include "engine/main/property_defaults.h"
#include "engine/main/renderer_specific_property.h"
#include "engine/main/stencil_property.h"
#include "engine/main/vertex_color_property.h"
#include "engine/main/zbuffer_property.h"
#include "engine/main/global_string_table.h"
#include "engine/main/image/palette.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/lights.h"
#include "engine/main/node.h"
#include "engine/main/node_pool.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream.h"
#include "engine/main/texturing_property.h"
#include "engine/system/static_data_manager.h"

namespace ni_main_library {

struct StreamableClass {
    const NiRTTI* m_pkRTTI;
    NiCreateFunction m_pfnCreate;
};

// Every streamable class of the library, registered by its class name.
const StreamableClass g_akStreamables[] = {
    {&NiAlphaProperty::ms_RTTI, &NiAlphaProperty::CreateObject},
    {&NiAmbientLight::ms_RTTI, &NiAmbientLight::CreateObject},
    {&NiDirectionalLight::ms_RTTI, &NiDirectionalLight::CreateObject},
    {&NiDitherProperty::ms_RTTI, &NiDitherProperty::CreateObject},
    {&NiExtraData::ms_RTTI, &NiExtraData::CreateObject},
    {&NiFogProperty::ms_RTTI, &NiFogProperty::CreateObject},
    {&NiMaterialProperty::ms_RTTI, &NiMaterialProperty::CreateObject},
    {&NiNode::ms_RTTI, &NiNode::CreateObject},
    {&NiPalette::ms_RTTI, &NiPalette::CreateObject},
    {&NiPixelData::ms_RTTI, &NiPixelData::CreateObject},
    {&NiPointLight::ms_RTTI, &NiPointLight::CreateObject},
    {&NiRendererSpecificProperty::ms_RTTI, &NiRendererSpecificProperty::CreateObject},
    {&NiShadeProperty::ms_RTTI, &NiShadeProperty::CreateObject},
    {&NiSourceTexture::ms_RTTI, &NiSourceTexture::CreateObject},
    {&NiSpecularProperty::ms_RTTI, &NiSpecularProperty::CreateObject},
    {&NiSpotLight::ms_RTTI, &NiSpotLight::CreateObject},
    {&NiStencilProperty::ms_RTTI, &NiStencilProperty::CreateObject},
    {&NiTexturingProperty::ms_RTTI, &NiTexturingProperty::CreateObject},
    {&NiVertexColorProperty::ms_RTTI, &NiVertexColorProperty::CreateObject},
    {&NiVertWeightsExtraData::ms_RTTI, &NiVertWeightsExtraData::CreateObject},
    {&NiWireframeProperty::ms_RTTI, &NiWireframeProperty::CreateObject},
    {&NiZBufferProperty::ms_RTTI, &NiZBufferProperty::CreateObject},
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
    NiCreatePropertyDefaults();
    NiStream::CreateTables();
    for (const auto& kClass : ni_main_library::g_akStreamables) {
        NiStream::RegisterLoader(kClass.m_pkRTTI->GetName(), kClass.m_pfnCreate);
    }
    NiTexturingProperty::InitClassData();
    NiTexture::InitClassData();
    NiPixelDataConverter::SetGlobal(new NiPixelDataConverter);
}

void NiMainLibrary::Shutdown() {
    NiPixelDataConverter::ReleaseGlobal();
    NiTexture::ShutdownClassData();
    NiTexturingProperty::ShutdownClassData();
    for (const auto& kClass : ni_main_library::g_akStreamables) {
        NiStream::UnregisterLoader(kClass.m_pkRTTI->GetName());
    }
    NiStream::DestroyTables();
    NiReleasePropertyDefaults();
    NiGlobalStringTable::Destroy();
    NiNodePool::Shutdown();
}
