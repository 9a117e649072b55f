// The renderer data records a buffer group makes and releases (the parts
// common to every kind; each kind places the streams itself).
#include "engine/dx9/dx9_buffer_group.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/main/geometry_data.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"
#include "platform/d3d9/d3d9_types.h"

namespace ni_dx9_buffer_group_records {

// Bytes per vertex of one interleaved stream: position, then normal,
// colour, texture sets, binormal and tangent, then blend weights and the
// bone-palette indices of a skin partition.
std::uint32_t DX9RecordStride(const NiDX9GeometryRendererData& kRecord,
                              const NiSkinPartition::Partition* pkPartition) {
    std::uint32_t uiStride = 12;
    if (kRecord.HasVertexData(NiDX9GeometryRendererData::INPUT_NORMAL)) uiStride += 12;
    if (kRecord.HasVertexData(NiDX9GeometryRendererData::INPUT_COLOR)) uiStride += 4;
    uiStride += 8 * kRecord.GetTextureSetCount();
    if (kRecord.HasVertexData(NiDX9GeometryRendererData::INPUT_BINORMAL)) uiStride += 24;
    if (pkPartition) {
        uiStride += 4 * pkPartition->m_usBonesPerVertex;
        if (pkPartition->m_pucBonePalette) uiStride += 4;
    }
    return uiStride;
}

NiDX9GeometryRendererData* DX9RecordOf(NiGeometryData::RendererData* pkData) {
    return dynamic_cast<NiDX9GeometryRendererData*>(pkData);
}

}  // namespace ni_dx9_buffer_group_records

NiDX9GeometryRendererData* NiDX9BufferGroup::CreateSingleStreamRendererData(std::uint32_t uiVertexCount,
                                                                            std::uint32_t uiStride,
                                                                            std::uint32_t uiFVF) {
    NiDX9GeometryRendererData* pkRecord = new NiDX9GeometryRendererData;
    pkRecord->SetVertexInputs(false, true, false, 1);
    pkRecord->m_uiPrimitiveType = d3d9::D3DPT_TRIANGLELIST;
    pkRecord->m_uiFVF = uiFVF;
    pkRecord->m_uiVertexCount = uiVertexCount;
    pkRecord->SetGroup(this);
    pkRecord->SetStreamCount(1);
    pkRecord->GetStrides()[0] = uiStride;
    if (!AllocateRange(pkRecord, 0)) {
        delete pkRecord;
        return nullptr;
    }
    return pkRecord;
}

NiDX9GeometryRendererData* NiDX9BufferGroup::MakeRecord(NiGeometryData* pkData,
                                                        NiSkinPartition::Partition* pkPartition) {
    NiDX9GeometryRendererData* pkRecord = new NiDX9GeometryRendererData;
    pkRecord->SetVertexInputs(pkData->GetNormals() != nullptr, pkData->GetColors() != nullptr,
                              pkData->GetNormalBinormalTangentMethod() != 0, pkData->GetTextureSets());
    pkRecord->SetGroup(this);
    if (pkPartition) {
        pkRecord->m_uiPrimitiveType =
            pkPartition->m_usStrips ? d3d9::D3DPT_TRIANGLESTRIP : d3d9::D3DPT_TRIANGLELIST;
        pkRecord->m_uiVertexCount = pkPartition->m_usVertices;
    } else {
        pkRecord->m_uiPrimitiveType =
            (!NiIsKindOf<NiTriShapeData>(pkData) && NiIsKindOf<NiTriStripsData>(pkData))
                ? d3d9::D3DPT_TRIANGLESTRIP
                : d3d9::D3DPT_TRIANGLELIST;
        pkRecord->m_uiVertexCount = pkData->GetVertexCount();
    }
    pkRecord->SetStreamCount(1);
    pkRecord->GetStrides()[0] = ni_dx9_buffer_group_records::DX9RecordStride(*pkRecord, pkPartition);
    for (std::uint32_t i = 0; i < pkRecord->GetStreamCount(); ++i) {
        if (!AllocateRange(pkRecord, i)) {
            delete pkRecord;
            return nullptr;
        }
    }
    return pkRecord;
}

bool NiDX9BufferGroup::CreateGeometryRendererData(NiGeometryData* pkData,
                                                  NiSkinPartition::Partition* pkPartition) {
    if (!pkData) return false;
    NiGeometryData::RendererData* pkExisting =
        pkPartition ? pkPartition->m_pkBuffData : pkData->GetRendererData();
    if (pkExisting) return true;
    NiDX9GeometryRendererData* pkRecord = MakeRecord(pkData, pkPartition);
    if (!pkRecord) return false;
    if (pkPartition) {
        pkPartition->m_pkBuffData = pkRecord;
    } else {
        pkData->SetRendererData(pkRecord);
    }
    return true;
}

void NiDX9BufferGroup::DeleteRecord(NiDX9GeometryRendererData* pkRecord) {
    // The ranges first (the ring group keeps its range records), then the
    // record with its reference to the group.
    pkRecord->ReleaseRanges();
    delete pkRecord;
}

void NiDX9BufferGroup::ReleaseSingleStreamRendererData(NiDX9GeometryRendererData* pkRecord) {
    if (pkRecord) DeleteRecord(pkRecord);
}

void NiDX9BufferGroup::ReleasePartitionRendererData(NiSkinPartition::Partition* pkPartition) {
    if (!pkPartition) return;
    NiDX9GeometryRendererData* pkRecord = ni_dx9_buffer_group_records::DX9RecordOf(pkPartition->m_pkBuffData);
    if (!pkRecord) return;
    pkPartition->m_pkBuffData = nullptr;
    DeleteRecord(pkRecord);
}

void NiDX9BufferGroup::ReleaseGeometryRendererData(NiGeometryData* pkData) {
    if (!pkData) return;
    NiDX9GeometryRendererData* pkRecord = ni_dx9_buffer_group_records::DX9RecordOf(pkData->GetRendererData());
    if (!pkRecord) return;
    // The data deletes the record it owns when it is told to hold none.
    pkRecord->ReleaseRanges();
    pkData->SetRendererData(nullptr);
}

bool NiDX9RingBufferGroup::CreateGeometryRendererData(NiGeometryData* pkData,
                                                      NiSkinPartition::Partition* pkPartition) {
    if (!pkData) return false;
    pkData->SetConsistency(NiGeometryData::VOLATILE);
    const bool bMade = NiDX9BufferGroup::CreateGeometryRendererData(pkData, pkPartition);
    pkData->MarkAsChanged(NiGeometryData::DIRTY_MASK);
    return bMade;
}
