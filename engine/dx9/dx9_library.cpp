#include "engine/dx9/dx9_library.h"

#include "engine/dx9/d3d_shader_support.h"
#include "engine/dx9/dx9_buffer_group_manager.h"
#include "engine/dx9/dx9_record_pools.h"
#include "engine/dx9/dx9_renderer_statics.h"
#include "engine/dx9/texture/dx9_persistent_src_texture_data.h"
#include "engine/system/static_data_manager.h"

void NiDX9Library::Register() {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        s_bRegistered = NiStaticDataManager::AddLibrary(&NiDX9Library::Init, &NiDX9Library::Shutdown);
    }
}

void NiDX9Library::Init() {
    // The display formats the adapter and mode enumeration tries, in order.
    static constexpr d3d9::D3DFORMAT s_aeDisplayFormats[] = {d3d9::D3DFMT_A8R8G8B8, d3d9::D3DFMT_X8R8G8B8,
                                                             d3d9::D3DFMT_A1R5G5B5, d3d9::D3DFMT_X1R5G5B5,
                                                             d3d9::D3DFMT_R5G6B5};
    for (const d3d9::D3DFORMAT eFormat : s_aeDisplayFormats) NiDX9RendererStatics::AddDisplayFormat(eFormat);
    NiDX9RecordPools::Create();
    NiD3DShaderSupport::Init();
    NiDX9PersistentSrcTextureRendererData::RegisterCreateFunction();
}

void NiDX9Library::Shutdown() {
    NiPersistentSrcTextureRendererData::RestoreCreateFunction();
    NiD3DShaderSupport::Shutdown();
    delete NiDX9BufferGroupManager::GetInstance();
    NiDX9BufferPools::EmptyPools();
    NiDX9RecordPools::Destroy();
    NiDX9RendererStatics::RemoveAllDisplayFormats();
    NiDX9RendererStatics::ReleaseDirect3D();
    NiDX9RendererStatics::SetLastErrorString(nullptr);
}
