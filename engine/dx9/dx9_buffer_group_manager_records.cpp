// The manager's making and releasing of renderer data records through the
// buffer groups.
#include "engine/dx9/dx9_buffer_group_manager.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/main/geometry.h"
#include "engine/main/skin_instance.h"

namespace ni_dx9_buffer_group_manager_records {

NiDX9BufferGroup* DX9GroupOfRecord(NiGeometryData::RendererData* pkData) {
    NiDX9GeometryRendererData* pkRecord = dynamic_cast<NiDX9GeometryRendererData*>(pkData);
    return pkRecord ? pkRecord->GetGroup() : nullptr;
}

}  // namespace ni_dx9_buffer_group_manager_records

void NiDX9BufferGroupManager::PurgeIfUnused(NiDX9BufferGroup* pkGroup) {
    if (pkGroup && pkGroup->GetRefCount() == 0) pkGroup->Purge();
}

NiDX9GeometryRendererData* NiDX9BufferGroupManager::CreateSingleStreamRendererData(
    NiDX9BufferGroup* pkGroup, std::uint32_t uiVertexCount, std::uint32_t uiStride, std::uint32_t uiFVF) {
    return pkGroup ? pkGroup->CreateSingleStreamRendererData(uiVertexCount, uiStride, uiFVF) : nullptr;
}

bool NiDX9BufferGroupManager::CreateGeometryRendererData(NiGeometry* pkGeometry, NiDX9BufferGroup* pkGroup) {
    if (!pkGeometry || !pkGroup) return false;
    NiGeometryData* pkData = pkGeometry->GetModelData();
    if (!pkData) return false;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    NiSkinPartition* pkPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (m_ucPartitionFlag && pkPartition) {
        bool bMade = true;
        for (std::uint32_t i = 0; i < pkPartition->GetPartitionCount(); ++i) {
            bMade = pkGroup->CreateGeometryRendererData(pkData, &pkPartition->GetPartitions()[i]) && bMade;
        }
        return bMade;
    }
    return pkGroup->CreateGeometryRendererData(pkData, nullptr);
}

void NiDX9BufferGroupManager::ReleaseSingleStreamRendererData(NiDX9GeometryRendererData* pkRecord) {
    if (!pkRecord) return;
    NiDX9BufferGroup* pkGroup = pkRecord->GetGroup();
    if (pkGroup) {
        pkGroup->ReleaseSingleStreamRendererData(pkRecord);
    } else {
        delete pkRecord;
    }
    PurgeIfUnused(pkGroup);
}

void NiDX9BufferGroupManager::ReleaseGeometryDataRendererData(NiGeometryData* pkData) {
    if (!pkData) return;
    NiDX9BufferGroup* pkGroup =
        ni_dx9_buffer_group_manager_records::DX9GroupOfRecord(pkData->GetRendererData());
    if (pkGroup) {
        pkGroup->ReleaseGeometryRendererData(pkData);
    } else {
        pkData->SetRendererData(nullptr);
    }
    PurgeIfUnused(pkGroup);
}

void NiDX9BufferGroupManager::ReleasePartitionRendererData(NiSkinPartition* pkPartition) {
    if (!pkPartition) return;
    for (std::uint32_t i = 0; i < pkPartition->GetPartitionCount(); ++i) {
        NiSkinPartition::Partition& kPartition = pkPartition->GetPartitions()[i];
        NiDX9BufferGroup* pkGroup =
            ni_dx9_buffer_group_manager_records::DX9GroupOfRecord(kPartition.m_pkBuffData);
        if (pkGroup) {
            pkGroup->ReleasePartitionRendererData(&kPartition);
        } else {
            delete kPartition.m_pkBuffData;
            kPartition.m_pkBuffData = nullptr;
        }
        PurgeIfUnused(pkGroup);
    }
}

void NiDX9BufferGroupManager::ReleaseGeometryRendererData(NiGeometry* pkGeometry) {
    if (!pkGeometry) return;
    NiSkinInstance* pkSkin = pkGeometry->GetSkinInstance();
    if (pkSkin) ReleasePartitionRendererData(pkSkin->GetSkinPartition());
    ReleaseGeometryDataRendererData(pkGeometry->GetModelData());
}
