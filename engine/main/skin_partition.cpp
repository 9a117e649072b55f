#include "engine/main/skin_partition.h"

#include "engine/main/renderer.h"
#include "engine/main/stream.h"
#include "engine/system/raw_alloc.h"

#include <cstring>
#include <new>

NiImplementRTTI(NiSkinPartition, NiObject);
NiImplementCreateObject(NiSkinPartition);

namespace ni_skin_partition_stream {

// Five counts and the four flag bytes.
constexpr std::uint64_t MIN_PARTITION_BYTES = 5 * 2 + 4;

// Reads uiCount elements into a new engine-allocated array after checking
// that the file holds them; null for none or on failure (the load failed).
void* LoadArray(NiStream& kStream, std::uint64_t uiCount, std::uint32_t uiElementSize) {
    if (uiCount == 0 || !kStream.CheckBytesLeft(uiCount * uiElementSize)) {
        return nullptr;
    }
    void* pv = NiMalloc(static_cast<std::size_t>(uiCount * uiElementSize));
    if (!pv) {
        throw std::bad_alloc();
    }
    kStream.ReadValues(pv, static_cast<std::uint32_t>(uiCount), uiElementSize);
    return pv;
}

bool LoadFlag(NiStream& kStream) {
    bool b = false;
    NiStreamLoadBinary(kStream, b);
    return b && !kStream.HasLoadFailed();
}

// An array written behind its has-flag.
void SaveFlaggedArray(NiStream& kStream, const void* pv, std::uint64_t uiCount, std::uint32_t uiElementSize) {
    NiStreamSaveBinary(kStream, pv != nullptr);
    if (pv && uiCount > 0) {
        kStream.WriteValues(pv, static_cast<std::uint32_t>(uiCount), uiElementSize);
    }
}

// Both absent, or both present and bytewise equal.
bool SameArray(const void* pvA, const void* pvB, std::size_t stBytes) {
    if ((pvA == nullptr) != (pvB == nullptr)) {
        return false;
    }
    return !pvA || stBytes == 0 || std::memcmp(pvA, pvB, stBytes) == 0;
}

// What the renderer reads must stay inside the partition's own arrays:
// indices below its vertex count, palette entries below its bone count, at
// most four weights per vertex, and no more triangles than the strips hold.
const char* CheckPartition(const NiSkinPartition::Partition& kPart) {
    if (kPart.m_usBonesPerVertex > NiSkinPartition::MAX_BONES_PER_VERTEX) {
        return "more than 4 bones per vertex";
    }
    if (!kPart.m_pucBonePalette && kPart.m_usBonesPerVertex > kPart.m_usBones) {
        return "more weights per vertex than bones";
    }
    if (kPart.m_usStrips > 0) {
        std::uint32_t uiStripTriangles = 0;
        for (std::uint16_t i = 0; i < kPart.m_usStrips; ++i) {
            if (kPart.m_pusStripLengths[i] > 2) {
                uiStripTriangles += kPart.m_pusStripLengths[i] - 2u;
            }
        }
        if (kPart.m_usTriangles > uiStripTriangles) {
            return "more triangles than its strips hold";
        }
    }
    if (kPart.m_pusTriList) {
        const std::uint32_t uiIndices = kPart.GetIndexCount();
        for (std::uint32_t i = 0; i < uiIndices; ++i) {
            if (kPart.m_pusTriList[i] >= kPart.m_usVertices) {
                return "triangle index out of range";
            }
        }
    }
    if (kPart.m_pucBonePalette) {
        const std::uint32_t uiEntries = std::uint32_t{kPart.m_usVertices} * kPart.m_usBonesPerVertex;
        for (std::uint32_t i = 0; i < uiEntries; ++i) {
            if (kPart.m_pucBonePalette[i] >= kPart.m_usBones) {
                return "bone palette entry out of range";
            }
        }
    }
    return nullptr;
}

void LoadPartition(NiStream& kStream, NiSkinPartition::Partition& kPart) {
    NiStreamLoadBinary(kStream, kPart.m_usVertices);
    NiStreamLoadBinary(kStream, kPart.m_usTriangles);
    NiStreamLoadBinary(kStream, kPart.m_usBones);
    NiStreamLoadBinary(kStream, kPart.m_usStrips);
    NiStreamLoadBinary(kStream, kPart.m_usBonesPerVertex);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (kPart.m_usBonesPerVertex > NiSkinPartition::MAX_BONES_PER_VERTEX) {
        kStream.SetLoadFailed("skin partition with %u bones per vertex", kPart.m_usBonesPerVertex);
        return;
    }
    const std::uint64_t uiVertexWeights = std::uint64_t{kPart.m_usVertices} * kPart.m_usBonesPerVertex;
    kPart.m_pusBones = static_cast<std::uint16_t*>(LoadArray(kStream, kPart.m_usBones, 2));
    if (LoadFlag(kStream)) {
        kPart.m_pusVertexMap = static_cast<std::uint16_t*>(LoadArray(kStream, kPart.m_usVertices, 2));
    }
    if (LoadFlag(kStream)) {
        kPart.m_pfWeights = static_cast<float*>(LoadArray(kStream, uiVertexWeights, 4));
    }
    if (kPart.m_usStrips > 0) {
        kPart.m_pusStripLengths = static_cast<std::uint16_t*>(LoadArray(kStream, kPart.m_usStrips, 2));
    }
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (LoadFlag(kStream)) {
        kPart.m_pusTriList = static_cast<std::uint16_t*>(LoadArray(kStream, kPart.GetIndexCount(), 2));
    }
    if (LoadFlag(kStream)) {
        kPart.m_pucBonePalette = static_cast<std::uint8_t*>(LoadArray(kStream, uiVertexWeights, 1));
    }
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (const char* pcFault = CheckPartition(kPart)) {
        kStream.SetLoadFailed("skin partition: %s", pcFault);
    }
}

void SavePartition(NiStream& kStream, const NiSkinPartition::Partition& kPart) {
    NiStreamSaveBinary(kStream, kPart.m_usVertices);
    NiStreamSaveBinary(kStream, kPart.m_usTriangles);
    NiStreamSaveBinary(kStream, kPart.m_usBones);
    NiStreamSaveBinary(kStream, kPart.m_usStrips);
    NiStreamSaveBinary(kStream, kPart.m_usBonesPerVertex);
    // Arrays the counts promise but the object lacks are written as zeros,
    // so that the record still reads back.
    for (std::uint16_t i = 0; i < kPart.m_usBones; ++i) {
        NiStreamSaveBinary(kStream, kPart.m_pusBones ? kPart.m_pusBones[i] : std::uint16_t{0});
    }
    const std::uint64_t uiVertexWeights = std::uint64_t{kPart.m_usVertices} * kPart.m_usBonesPerVertex;
    SaveFlaggedArray(kStream, kPart.m_pusVertexMap, kPart.m_usVertices, 2);
    SaveFlaggedArray(kStream, kPart.m_pfWeights, uiVertexWeights, 4);
    for (std::uint16_t i = 0; i < kPart.m_usStrips; ++i) {
        NiStreamSaveBinary(kStream, kPart.m_pusStripLengths ? kPart.m_pusStripLengths[i] : std::uint16_t{0});
    }
    SaveFlaggedArray(kStream, kPart.m_pusTriList, kPart.GetIndexCount(), 2);
    SaveFlaggedArray(kStream, kPart.m_pucBonePalette, uiVertexWeights, 1);
}

bool SamePartition(const NiSkinPartition::Partition& kA, const NiSkinPartition::Partition& kB) {
    if (kA.m_usVertices != kB.m_usVertices || kA.m_usTriangles != kB.m_usTriangles ||
        kA.m_usBones != kB.m_usBones || kA.m_usStrips != kB.m_usStrips ||
        kA.m_usBonesPerVertex != kB.m_usBonesPerVertex) {
        return false;
    }
    const std::size_t stVertexWeights = std::size_t{kA.m_usVertices} * kA.m_usBonesPerVertex;
    return SameArray(kA.m_pusBones, kB.m_pusBones, kA.m_usBones * 2u) &&
           SameArray(kA.m_pusVertexMap, kB.m_pusVertexMap, kA.m_usVertices * 2u) &&
           SameArray(kA.m_pfWeights, kB.m_pfWeights, stVertexWeights * 4) &&
           SameArray(kA.m_pusStripLengths, kB.m_pusStripLengths, kA.m_usStrips * 2u) &&
           kA.GetIndexCount() == kB.GetIndexCount() &&
           SameArray(kA.m_pusTriList, kB.m_pusTriList, std::size_t{kA.GetIndexCount()} * 2) &&
           SameArray(kA.m_pucBonePalette, kB.m_pucBonePalette, stVertexWeights);
}

}  // namespace ni_skin_partition_stream

// ---------------------------------------------------------------- Partition

NiSkinPartition::Partition::~Partition() {
    delete m_pkBuffData;
    NiFree(m_pusBones);
    NiFree(m_pfWeights);
    NiFree(m_pusVertexMap);
    NiFree(m_pucBonePalette);
    NiFree(m_pusTriList);
    NiFree(m_pusStripLengths);
}

std::uint32_t NiSkinPartition::Partition::GetIndexCount() const {
    if (m_usStrips == 0) {
        return 3u * m_usTriangles;
    }
    std::uint32_t uiCount = 0;
    if (m_pusStripLengths) {
        for (std::uint16_t i = 0; i < m_usStrips; ++i) {
            uiCount += m_pusStripLengths[i];
        }
    }
    return uiCount;
}

// ----------------------------------------------------------- NiSkinPartition

NiSkinPartition::NiSkinPartition() = default;

NiSkinPartition::~NiSkinPartition() {
    // The renderer drops its records of the partitions first.
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->PurgeSkinPartitionRendererData(this);
    }
    FreePartitions();
}

void NiSkinPartition::FreePartitions() {
    delete[] m_pkPartitions;
    m_pkPartitions = nullptr;
    m_uiPartitions = 0;
}

void NiSkinPartition::SetPartitions(std::uint32_t uiPartitions, Partition* pkPartitions) {
    if (pkPartitions == m_pkPartitions) {
        m_uiPartitions = pkPartitions ? uiPartitions : 0;
        return;
    }
    FreePartitions();
    m_pkPartitions = pkPartitions;
    m_uiPartitions = pkPartitions ? uiPartitions : 0;
}

bool NiSkinPartition::AreBonesBelow(std::uint32_t uiBones) const {
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i) {
        const Partition& kPart = m_pkPartitions[i];
        for (std::uint16_t j = 0; kPart.m_pusBones && j < kPart.m_usBones; ++j) {
            if (kPart.m_pusBones[j] >= uiBones) {
                return false;
            }
        }
    }
    return true;
}

bool NiSkinPartition::AreIndicesBelow(std::uint32_t uiMeshVertices, std::uint32_t uiBones) const {
    if (!AreBonesBelow(uiBones)) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i) {
        const Partition& kPart = m_pkPartitions[i];
        for (std::uint16_t j = 0; kPart.m_pusVertexMap && j < kPart.m_usVertices; ++j) {
            if (kPart.m_pusVertexMap[j] >= uiMeshVertices) {
                return false;
            }
        }
    }
    return true;
}

void NiSkinPartition::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    std::uint32_t uiPartitions = 0;
    NiStreamLoadBinary(kStream, uiPartitions);
    if (uiPartitions == 0 || kStream.HasLoadFailed() ||
        !kStream.CheckBytesLeft(uiPartitions * ni_skin_partition_stream::MIN_PARTITION_BYTES)) {
        return;
    }
    SetPartitions(uiPartitions, new Partition[uiPartitions]);
    for (std::uint32_t i = 0; i < uiPartitions && !kStream.HasLoadFailed(); ++i) {
        ni_skin_partition_stream::LoadPartition(kStream, m_pkPartitions[i]);
    }
}

bool NiSkinPartition::RegisterStreamables(NiStream& kStream) {
    return NiObject::RegisterStreamables(kStream);
}

void NiSkinPartition::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_uiPartitions);
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i) {
        ni_skin_partition_stream::SavePartition(kStream, m_pkPartitions[i]);
    }
}

bool NiSkinPartition::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiSkinPartition*>(pkObject);
    if (m_uiPartitions != pkOther->m_uiPartitions) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiPartitions; ++i) {
        if (!ni_skin_partition_stream::SamePartition(m_pkPartitions[i], pkOther->m_pkPartitions[i])) {
            return false;
        }
    }
    return true;
}
