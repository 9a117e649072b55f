// The Direct3D 9 renderer's life, its hooks for the depth-stencil buffer
// data, and the renderer data and purges of what it draws.
#include "engine/dx9/dx9_renderer.h"

#include "engine/dx9/dx9_buffer_data.h"
#include "engine/dx9/dx9_buffer_group_manager.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/dx9/dx9_material_record.h"
#include "engine/dx9/dx9_shader_declaration.h"
#include "engine/main/geometry.h"
#include "engine/main/skin_instance.h"
#include "engine/system/raw_alloc.h"
#include "platform/d3d9/device.h"

NiImplementRTTI(NiDX9Renderer, NiRenderer);

NiDX9Renderer* NiDX9Renderer::ms_pkDX9Renderer = nullptr;

NiDX9Renderer::~NiDX9Renderer() {
    if (ms_pkDX9Renderer == this) {
        ms_pkDX9Renderer = nullptr;
        NiDX9DepthStencilBufferData::SetRendererHooks(nullptr, nullptr);
    }
    // The groups and their buffers go with the device; records still held
    // by geometry give their ranges back first.
    delete NiDX9BufferGroupManager::GetInstance();
    m_pkPackedGroup = nullptr;
    m_pkCurrRenderTargetGroup = nullptr;
    m_spDefaultRenderTargetGroup = nullptr;
    m_spRenderState = nullptr;
    d3d9::SafeRelease(m_pkD3DDevice);
}

d3d9::IDirect3DDevice9* NiDX9Renderer::GetHookDevice() {
    return ms_pkDX9Renderer ? ms_pkDX9Renderer->m_pkD3DDevice : nullptr;
}

void NiDX9Renderer::UnbindDepthStencil(d3d9::IDirect3DSurface9*) {
    if (ms_pkDX9Renderer && ms_pkDX9Renderer->m_pkD3DDevice) {
        ms_pkDX9Renderer->m_pkD3DDevice->SetDepthStencilSurface(nullptr);
    }
}

const char* NiDX9Renderer::GetDeviceDescription() {
    return BuildDeviceDescription(m_uiBehaviorFlags, m_acDeviceDesc);
}

NiShaderDeclaration* NiDX9Renderer::CreateShaderDeclaration(std::uint32_t uiEntriesPerStream,
                                                            std::uint32_t uiStreamCount) {
    return NiDX9ShaderDeclaration::Create(this, uiEntriesPerStream, uiStreamCount);
}

// ---------------------------------------------------------- renderer data

NiDX9BufferGroup* NiDX9Renderer::GetBufferGroup(const NiGeometryData* pkData) const {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::GetInstance();
    if (!pkData || !pkManager) return nullptr;
    switch (pkData->GetConsistency()) {
        case NiGeometryData::VOLATILE:
            return pkManager->GetGroup(NiDX9BufferGroup::KIND_RING);
        case NiGeometryData::STATIC:
            return m_pkPackedGroup;
        default:
            return pkManager->GetGroup(NiDX9BufferGroup::KIND_SEPARATE);
    }
}

bool NiDX9Renderer::CreateGeometryRendererData(NiGeometry* pkGeometry) {
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::GetInstance();
    if (!pkGeometry || !pkManager) return false;
    return pkManager->CreateGeometryRendererData(pkGeometry, GetBufferGroup(pkGeometry->GetModelData()));
}

bool NiDX9Renderer::OnRenderTriShape(NiGeometry* pkGeometry) {
    return CreateGeometryRendererData(pkGeometry);
}

bool NiDX9Renderer::OnRenderTriStrips(NiGeometry* pkGeometry) {
    return CreateGeometryRendererData(pkGeometry);
}

void NiDX9Renderer::RenderPoints(NiGeometry*) {}

void NiDX9Renderer::RenderLines(NiGeometry*) {}

void NiDX9Renderer::RenderScreenTexture(NiScreenTexture*) {}

// ----------------------------------------------------------------- purges

void NiDX9Renderer::PurgeGeometryData(NiGeometryData* pkData) {
    if (NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::GetInstance()) {
        pkManager->ReleaseGeometryDataRendererData(pkData);
    } else if (pkData) {
        pkData->SetRendererData(nullptr);
    }
}

void NiDX9Renderer::PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) {
    if (NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::GetInstance()) {
        pkManager->ReleasePartitionRendererData(pkPartition);
    }
}

void NiDX9Renderer::PurgeSkinInstance(NiSkinInstance* pkSkinInstance) {
    if (!pkSkinInstance) return;
    // The bone-matrix buffers are aligned allocations of this renderer.
    NiSkinInstance::RendererSkinningData& kData = pkSkinInstance->GetRendererSkinningData();
    NiAlignedFree(kData.m_pvBoneMatrices);
    NiAlignedFree(kData.m_pvSkinMatrices);
    kData = NiSkinInstance::RendererSkinningData();
}

void NiDX9Renderer::PurgeMaterial(NiMaterialProperty* pkMaterial) { NiD3DMaterialRecord::Purge(pkMaterial); }

// No effect, screen-texture or texture records are kept yet.
void NiDX9Renderer::PurgeEffect(NiDynamicEffect*) {}

void NiDX9Renderer::PurgeScreenTexture(NiScreenTexture*) {}

bool NiDX9Renderer::PurgeTexture(NiTexture* pkTexture) { return pkTexture != nullptr; }

bool NiDX9Renderer::PurgeAllTextures(bool) { return true; }
