#include "engine/main/main_library.h"

#include "engine/main/math/processor_routines.h"
#include "engine/main/accumulator.h"
#include "engine/main/additional_geometry_data.h"
#include "engine/main/alpha_property.h"
#include "engine/main/av_object_palette.h"
#include "engine/main/billboard_node.h"
#include "engine/main/bit_properties.h"
#include "engine/main/bsp_node.h"
#include "engine/main/camera.h"
#include "engine/main/extra_data.h"
#include "engine/main/extra_data_arrays.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/fog_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/shader_declaration.h"
#include "engine/main/texture_effect.h"
#include "engine/main/property_defaults.h"
#include "engine/main/range_lod_data.h"
#include "engine/main/renderer_specific_property.h"
#include "engine/main/screen_elements.h"
#include "engine/main/screen_elements_data.h"
#include "engine/main/screen_geometry.h"
#include "engine/main/screen_geometry_data.h"
#include "engine/main/screen_lod_data.h"
#include "engine/main/screen_texture.h"
#include "engine/main/screen_polygon.h"
#include "engine/main/screen_space_camera.h"
#include "engine/main/skin_instance.h"
#include "engine/main/sort_adjust_node.h"
#include "engine/main/stencil_property.h"
#include "engine/main/switch_node.h"
#include "engine/main/vertex_color_property.h"
#include "engine/main/zbuffer_property.h"
#include "engine/materials/material_library.h"
#include "engine/materials/shader_constant_mapping.h"
#include "engine/main/global_string_table.h"
#include "engine/main/image/palette.h"
#include "engine/main/image/pixel_data.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/lights.h"
#include "engine/main/lines_data.h"
#include "engine/main/lod_node.h"
#include "engine/main/material.h"
#include "engine/main/node.h"
#include "engine/main/node_pool.h"
#include "engine/main/particles.h"
#include "engine/main/particles_data.h"
#include "engine/main/render_framework.h"
#include "engine/main/shadow_generator.h"
#include "engine/main/source_texture.h"
#include "engine/main/sqrt_mantissa_table.h"
#include "engine/main/stream.h"
#include "engine/main/texturing_property.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_shape_dynamic_data.h"
#include "engine/main/tri_strips_data.h"
#include "engine/system/static_data_manager.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/source_cube_map.h"

namespace ni_main_library {

struct StreamableClass {
    const NiRTTI* m_pkRTTI;
    NiCreateFunction m_pfnCreate;
};

// Every streamable class of the library, registered by its class name.
const StreamableClass g_akStreamables[] = {
    {&NiAdditionalGeometryData::ms_RTTI, &NiAdditionalGeometryData::CreateObject},
    {&NiAlphaProperty::ms_RTTI, &NiAlphaProperty::CreateObject},
    {&NiAmbientLight::ms_RTTI, &NiAmbientLight::CreateObject},
    {&NiBillboardNode::ms_RTTI, &NiBillboardNode::CreateObject},
    {&NiBinaryExtraData::ms_RTTI, &NiBinaryExtraData::CreateObject},
    {&NiBooleanExtraData::ms_RTTI, &NiBooleanExtraData::CreateObject},
    {&NiBSPNode::ms_RTTI, &NiBSPNode::CreateObject},
    {&NiCamera::ms_RTTI, &NiCamera::CreateObject},
    {&NiColorExtraData::ms_RTTI, &NiColorExtraData::CreateObject},
    {&NiDefaultAVObjectPalette::ms_RTTI, &NiDefaultAVObjectPalette::CreateObject},
    {&NiDirectionalLight::ms_RTTI, &NiDirectionalLight::CreateObject},
    {&NiDitherProperty::ms_RTTI, &NiDitherProperty::CreateObject},
    {&NiExtraData::ms_RTTI, &NiExtraData::CreateObject},
    {&NiFloatExtraData::ms_RTTI, &NiFloatExtraData::CreateObject},
    {&NiFloatsExtraData::ms_RTTI, &NiFloatsExtraData::CreateObject},
    {&NiFogProperty::ms_RTTI, &NiFogProperty::CreateObject},
    {&NiIntegerExtraData::ms_RTTI, &NiIntegerExtraData::CreateObject},
    {&NiIntegersExtraData::ms_RTTI, &NiIntegersExtraData::CreateObject},
    {&NiLines::ms_RTTI, &NiLines::CreateObject},
    {&NiLinesData::ms_RTTI, &NiLinesData::CreateObject},
    {&NiLODNode::ms_RTTI, &NiLODNode::CreateObject},
    {&NiMaterialProperty::ms_RTTI, &NiMaterialProperty::CreateObject},
    {&NiNode::ms_RTTI, &NiNode::CreateObject},
    {&NiPalette::ms_RTTI, &NiPalette::CreateObject},
    {&NiParticles::ms_RTTI, &NiParticles::CreateObject},
    {&NiParticlesData::ms_RTTI, &NiParticlesData::CreateObject},
    {&NiAlphaAccumulator::ms_RTTI, &NiAlphaAccumulator::CreateObject},
    {&NiPixelData::ms_RTTI, &NiPixelData::CreateObject},
    {&NiPointLight::ms_RTTI, &NiPointLight::CreateObject},
    {&NiRangeLODData::ms_RTTI, &NiRangeLODData::CreateObject},
    {&NiRendererSpecificProperty::ms_RTTI, &NiRendererSpecificProperty::CreateObject},
    {&NiScreenElements::ms_RTTI, &NiScreenElements::CreateObject},
    {&NiScreenElementsData::ms_RTTI, &NiScreenElementsData::CreateObject},
    {&NiScreenGeometry::ms_RTTI, &NiScreenGeometry::CreateObject},
    {&NiScreenGeometryData::ms_RTTI, &NiScreenGeometryData::CreateObject},
    {&NiScreenLODData::ms_RTTI, &NiScreenLODData::CreateObject},
    {&NiScreenPolygon::ms_RTTI, &NiScreenPolygon::CreateObject},
    {&NiScreenSpaceCamera::ms_RTTI, &NiScreenSpaceCamera::CreateObject},
    {&NiScreenTexture::ms_RTTI, &NiScreenTexture::CreateObject},
    {&NiShadeProperty::ms_RTTI, &NiShadeProperty::CreateObject},
    {&NiShadowGenerator::ms_RTTI, &NiShadowGenerator::CreateObject},
    {&NiSkinData::ms_RTTI, &NiSkinData::CreateObject},
    {&NiSkinInstance::ms_RTTI, &NiSkinInstance::CreateObject},
    {&NiSkinPartition::ms_RTTI, &NiSkinPartition::CreateObject},
    {&NiSortAdjustNode::ms_RTTI, &NiSortAdjustNode::CreateObject},
    {&NiSourceTexture::ms_RTTI, &NiSourceTexture::CreateObject},
    {&NiSpecularProperty::ms_RTTI, &NiSpecularProperty::CreateObject},
    {&NiSpotLight::ms_RTTI, &NiSpotLight::CreateObject},
    {&NiStencilProperty::ms_RTTI, &NiStencilProperty::CreateObject},
    {&NiStringExtraData::ms_RTTI, &NiStringExtraData::CreateObject},
    {&NiStringsExtraData::ms_RTTI, &NiStringsExtraData::CreateObject},
    {&NiSwitchNode::ms_RTTI, &NiSwitchNode::CreateObject},
    {&NiSwitchStringExtraData::ms_RTTI, &NiSwitchStringExtraData::CreateObject},
    {&NiTextureEffect::ms_RTTI, &NiTextureEffect::CreateObject},
    {&NiTexturingProperty::ms_RTTI, &NiTexturingProperty::CreateObject},
    {&NiTriShape::ms_RTTI, &NiTriShape::CreateObject},
    {&NiTriShapeData::ms_RTTI, &NiTriShapeData::CreateObject},
    {&NiTriShapeDynamicData::ms_RTTI, &NiTriShapeDynamicData::CreateObject},
    {&NiTriStrips::ms_RTTI, &NiTriStrips::CreateObject},
    {&NiTriStripsData::ms_RTTI, &NiTriStripsData::CreateObject},
    {&NiVectorExtraData::ms_RTTI, &NiVectorExtraData::CreateObject},
    {&NiVertexColorProperty::ms_RTTI, &NiVertexColorProperty::CreateObject},
    {&NiVertWeightsExtraData::ms_RTTI, &NiVertWeightsExtraData::CreateObject},
    {&NiWireframeProperty::ms_RTTI, &NiWireframeProperty::CreateObject},
    {&NiZBufferProperty::ms_RTTI, &NiZBufferProperty::CreateObject},
    {&NiPersistentSrcTextureRendererData::ms_RTTI, &NiPersistentSrcTextureRendererData::CreateObject},
    {&NiSourceCubeMap::ms_RTTI, &NiSourceCubeMap::CreateObject},
};

// Names that files use for one of the classes above.
struct ClassAlias {
    const char* m_pcName;
    NiCreateFunction m_pfnCreate;
};
const ClassAlias g_akAliases[] = {
    {"NiCollisionSwitch", &NiNode::CreateObject},
    {"NiAutoNormalParticles", &NiParticles::CreateObject},
    {"NiAutoNormalParticlesData", &NiParticlesData::CreateObject},
    {"NiClusterAccumulator", &NiAlphaAccumulator::CreateObject},
};

}  // namespace ni_main_library

void NiMainLibrary::Register() {
    static int s_iRefCount = 0;
    if (s_iRefCount++ == 0) {
        NiStaticDataManager::SetMainLibrary(&NiMainLibrary::Init, &NiMainLibrary::Shutdown);
    }
}

void NiMainLibrary::Init() {
    (void)SqrtMantissaTable();  // built here, read-only (and safe from any thread) afterwards
    NiProcessorRoutines::InitProcessorSpecificRoutines();
    NiGlobalStringTable::Create();
    NiCreatePropertyDefaults();
    NiStream::CreateTables();
    for (const auto& kClass : ni_main_library::g_akStreamables) {
        NiStream::RegisterLoader(kClass.m_pkRTTI->GetName(), kClass.m_pfnCreate);
    }
    for (const auto& kAlias : ni_main_library::g_akAliases) {
        NiStream::RegisterLoader(kAlias.m_pcName, kAlias.m_pfnCreate);
    }
    NiTexturingProperty::InitClassData();
    NiScreenGeometryData::CreatePolygonPool();
    NiTexture::InitClassData();
    NiPixelDataConverter::SetGlobal(new NiPixelDataConverter);
    NiMaterial::CreateMaterialMap();
    NiShaderConstantMap::CreateMappingTables();
    NiShaderDeclaration::CreateUsageNames();
    NiTextureEffect::InitTextureTypeNames();
    NiRenderFramework::Init();
}

void NiMainLibrary::Shutdown() {
    NiRenderFramework::Shutdown();
    NiMaterialLibrary::RemoveAll();
    NiMaterial::DestroyMaterialMap();
    NiShaderConstantMap::DestroyMappingTables();
    NiShaderDeclaration::DestroyUsageNames();
    NiTextureEffect::ShutdownTextureTypeNames();
    NiPixelDataConverter::ReleaseGlobal();
    NiTexture::ShutdownClassData();
    NiTexturingProperty::ShutdownClassData();
    for (const auto& kClass : ni_main_library::g_akStreamables) {
        NiStream::UnregisterLoader(kClass.m_pkRTTI->GetName());
    }
    for (const auto& kAlias : ni_main_library::g_akAliases) {
        NiStream::UnregisterLoader(kAlias.m_pcName);
    }
    NiStream::DestroyTables();
    NiScreenGeometryData::DestroyPolygonPool();
    NiReleasePropertyDefaults();
    NiGlobalStringTable::Destroy();
    NiNodePool::Shutdown();
}
