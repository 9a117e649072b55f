// A skinned mesh split into pieces that each need few enough bone matrices
// to be deformed on the graphics device. Each partition lists the skin-data
// bones it uses, its own vertices (mapped back to the mesh) with their
// weights and optional bone-palette indices, and its triangles or strips
// re-indexed to its own vertices. Partitions come from files or are built at
// run time from a triangle mesh and its skin data (MakePartitions).
#pragma once

#include "engine/main/geometry_data.h"
#include "engine/main/object.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiSkinData;

class NiSkinPartition : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // At most this many weights per vertex.
    static constexpr std::uint16_t MAX_BONES_PER_VERTEX = 4;

    class Partition : public NiMemObject {
    public:
        Partition() = default;
        // Frees the arrays, and the renderer buffer data when the renderer's
        // skin-partition purge has not taken it already.
        virtual ~Partition();
        Partition(const Partition&) = delete;
        Partition& operator=(const Partition&) = delete;

        // 3 x triangles for a list, else the sum of the strip lengths.
        std::uint32_t GetIndexCount() const;

        // All arrays engine-allocated (NiMalloc); null when absent.
        std::uint16_t* m_pusBones = nullptr;         // bone count skin-data bone indices
        float* m_pfWeights = nullptr;                // vertices x bones-per-vertex
        std::uint16_t* m_pusVertexMap = nullptr;     // partition vertex -> mesh vertex
        std::uint8_t* m_pucBonePalette = nullptr;    // vertices x bones-per-vertex positions in m_pusBones
        std::uint16_t* m_pusTriList = nullptr;       // GetIndexCount() partition vertex indices
        std::uint16_t* m_pusStripLengths = nullptr;  // strip count entries; null for a list
        std::uint16_t m_usVertices = 0;
        std::uint16_t m_usTriangles = 0;
        std::uint16_t m_usBones = 0;
        std::uint16_t m_usStrips = 0;
        std::uint16_t m_usBonesPerVertex = 0;
        // The renderer's record for this partition (owned); null until the
        // renderer makes it.
        NiGeometryData::RendererData* m_pkBuffData = nullptr;
    };

    NiSkinPartition();
    ~NiSkinPartition() override;
    NiSkinPartition(const NiSkinPartition&) = delete;
    NiSkinPartition& operator=(const NiSkinPartition&) = delete;

    std::uint32_t GetPartitionCount() const { return m_uiPartitions; }
    Partition* GetPartitions() const { return m_pkPartitions; }
    // Takes an array made with new Partition[uiPartitions] (null for none).
    void SetPartitions(std::uint32_t uiPartitions, Partition* pkPartitions);

    // Builds the partitions of a triangle mesh for its skin, each using at
    // most ucMaxBones bones. False (and no partitions) when a vertex would
    // lose its last bone, or when the mesh and skin do not fit together: a
    // weight or triangle naming a vertex the mesh does not have, a vertex
    // whose weights sum to zero (or are not finite), more bones than 16-bit
    // indices reach.
    bool MakePartitions(NiTriBasedGeomData* pkTriData, const NiSkinData* pkSkinData, std::uint8_t ucMaxBones);

    // True when every partition's vertex map stays below the mesh's vertex
    // count and every bone index below the skin's bone count.
    bool AreIndicesBelow(std::uint32_t uiMeshVertices, std::uint32_t uiBones) const;
    // The same for the bone indices alone.
    bool AreBonesBelow(std::uint32_t uiBones) const;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;

protected:
    void FreePartitions();

    std::uint32_t m_uiPartitions = 0;
    Partition* m_pkPartitions = nullptr;
};

using NiSkinPartitionPtr = NiRefPtr<NiSkinPartition>;
