#include "engine/dx9/dx9_buffer_group_manager.h"

#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/main/engine_arrays.h"
#include "platform/d3d9/device.h"

NiDX9BufferGroupManager* NiDX9BufferGroupManager::ms_pkInstance = nullptr;

NiDX9BufferGroupManager* NiDX9BufferGroupManager::Create(d3d9::IDirect3DDevice9* pkDevice,
                                                         std::uint32_t uiRendererWord) {
    if (!ms_pkInstance) ms_pkInstance = new NiDX9BufferGroupManager(pkDevice, uiRendererWord);
    return ms_pkInstance;
}

NiDX9BufferGroupManager::NiDX9BufferGroupManager(d3d9::IDirect3DDevice9* pkDevice,
                                                 std::uint32_t uiRendererWord)
    : m_pkDevice(d3d9::SafeAddRef(pkDevice)), m_uiRendererWord(uiRendererWord) {}

NiDX9BufferGroupManager::~NiDX9BufferGroupManager() {
    for (std::uint32_t i = 0; i < m_uiGroupCount; ++i) {
        // Records that outlive their group give their ranges back now.
        NiDX9GeometryRendererData::DetachGroup(m_ppkGroups[i]);
        delete m_ppkGroups[i];
    }
    m_uiGroupCount = 0;
    NiDX9BufferPools::EmptyPools();
    d3d9::SafeRelease(m_pkDevice);
    ni_engine_arrays::ResizeArray(m_ppkGroups, m_uiGroupCapacity, 0);
    if (ms_pkInstance == this) ms_pkInstance = nullptr;
}

void NiDX9BufferGroupManager::AddGroup(NiDX9BufferGroup* pkGroup) {
    for (std::uint32_t i = 0; i < m_uiGroupCount; ++i) {
        if (m_ppkGroups[i] == pkGroup) return;
    }
    if (m_uiGroupCount == m_uiGroupCapacity) {
        ni_engine_arrays::ResizeArray(m_ppkGroups, m_uiGroupCapacity,
                                      m_uiGroupCapacity ? m_uiGroupCapacity * 2 : 1);
    }
    m_ppkGroups[m_uiGroupCount++] = pkGroup;
    pkGroup->SetDevice(m_pkDevice);
}

NiDX9BufferGroup* NiDX9BufferGroupManager::GetGroup(std::uint32_t uiKind) {
    NiDX9BufferGroup* pkGroup = nullptr;
    switch (uiKind) {
        case NiDX9BufferGroup::KIND_PACKED:
            pkGroup = new NiDX9PackedBufferGroup;
            break;
        case NiDX9BufferGroup::KIND_SEPARATE:
            pkGroup = NiDX9SeparateBufferGroup::GetInstance();
            break;
        case NiDX9BufferGroup::KIND_RING:
            pkGroup = NiDX9RingBufferGroup::GetInstance();
            break;
        default:
            return nullptr;
    }
    AddGroup(pkGroup);
    return pkGroup;
}

bool NiDX9BufferGroupManager::DestroyGroup(NiDX9BufferGroup* pkGroup) {
    if (!IsGroupUnused(pkGroup)) return false;
    for (std::uint32_t i = 0; i < m_uiGroupCount; ++i) {
        if (m_ppkGroups[i] != pkGroup) continue;
        m_ppkGroups[i] = m_ppkGroups[m_uiGroupCount - 1];
        --m_uiGroupCount;
        break;
    }
    NiDX9GeometryRendererData::DetachGroup(pkGroup);
    delete pkGroup;
    return true;
}
