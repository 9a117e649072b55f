#include "engine/particles/mesh_psys_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/geometry.h"
#include "engine/system/raw_alloc.h"

NiImplementRTTI(NiMeshPSysData, NiPSysData);

NiMeshPSysData::NiMeshPSysData(std::uint32_t uiPools, std::uint16_t usPoolSize) {
    if (uiPools == 0) {
        return;
    }
    m_ppkPools = ni_engine_arrays::NewArray<NiTObjectArray<NiAVObject>*>(uiPools);
    for (std::uint32_t i = 0; i < uiPools; ++i) {
        m_ppkPools[i] = new NiTObjectArray<NiAVObject>(usPoolSize, 1);
    }
    m_uiPools = uiPools;
}

NiMeshPSysData::~NiMeshPSysData() {
    for (std::uint32_t i = 0; i < m_uiPools; ++i) {
        delete m_ppkPools[i];
    }
    NiFree(m_ppkPools);
}

void NiMeshPSysData::FillPool(std::uint32_t uiPool, NiAVObject* pkMesh) {
    NiTObjectArray<NiAVObject>* pkPool = GetPool(uiPool);
    if (!pkPool || !pkMesh) {
        return;
    }
    for (std::uint16_t i = 0; i < pkPool->GetAllocatedSize(); ++i) {
        pkPool->SetAt(i, static_cast<NiAVObject*>(pkMesh->Clone()));
    }
}

void NiMeshPSysData::ReturnToPool(std::uint32_t uiPool, NiAVObject* pkMesh) {
    NiAVObjectPtr spMesh = pkMesh;  // released here unless the pool keeps it
    NiTObjectArray<NiAVObject>* pkPool = GetPool(uiPool);
    if (pkPool && pkMesh && pkPool->GetEffectiveSize() < pkPool->GetAllocatedSize()) {
        pkPool->AddFirstEmpty(pkMesh);
    }
}

void NiMeshPSysData::PurgeRendererData(NiRenderer* pkRenderer) {
    for (std::uint32_t p = 0; p < m_uiPools; ++p) {
        NiTObjectArray<NiAVObject>* pkPool = m_ppkPools[p];
        for (std::uint16_t i = 0; i < pkPool->GetSize(); ++i) {
            if (auto* pkGeometry = NiDynamicCast<NiGeometry>(pkPool->GetAt(i).Get())) {
                pkGeometry->PurgeRendererData(pkRenderer);
            }
        }
    }
}
