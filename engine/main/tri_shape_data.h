// Triangle-list geometry data: three u16 vertex indices per triangle, and
// groups of vertex indices (vertices that share one position and so one
// normal) carved from a small pool of index chunks.
#pragma once

#include "engine/main/geometry_data.h"

#include <cstdint>

class NiTriShapeData : public NiTriBasedGeomData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // A group of vertex indices; its indices belong to the data's pool.
    struct VertexIndexGroup {
        std::uint16_t m_usCount = 0;
        std::uint16_t* m_pusIndices = nullptr;
    };

    NiTriShapeData() = default;
    // Copies the arrays; the index list holds 3 x usTriangles indices (null
    // gives none).
    NiTriShapeData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                   const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                   std::uint16_t usNBTMethod, std::uint16_t usTriangles, const std::uint16_t* pusTriList);
    ~NiTriShapeData() override;

    std::uint32_t GetTriListLength() const { return m_uiTriListLength; }
    std::uint16_t* GetTriList() const { return m_pusTriList; }
    // Replaces the index list with a copy of 3 x usTriangles indices and sets
    // the triangle counts.
    void SetTriList(std::uint16_t usTriangles, const std::uint16_t* pusTriList);
    // Frees the index list and keeps only the counts: both triangle counts
    // become usTriangles and the list length 3 x usTriangles. The renderer
    // drops the list this way once it holds its own copy.
    void ReleaseTriangleList(std::uint16_t usTriangles);

    std::uint16_t GetVertexIndexGroupCount() const { return m_usGroups; }
    const VertexIndexGroup* GetVertexIndexGroups() const { return m_pkGroups; }
    // Replaces the groups with copies of the given index lists.
    void SetVertexIndexGroups(std::uint16_t usGroups, const std::uint16_t* pusCounts,
                              const std::uint16_t* const* ppusIndices);

    // Without an index list every triangle reads (0, 0, 0).
    void GetTriangleIndices(std::uint16_t usTriangle, std::uint16_t& usI0, std::uint16_t& usI1,
                            std::uint16_t& usI2) const override;
    // The triangle count, no strip lengths, the list and 3 x the count.
    std::uint16_t GetPrimitiveLists(std::uint16_t& usPrimitives, const std::uint16_t*& pusStripLengths,
                                    const std::uint16_t*& pusIndices,
                                    std::uint32_t& uiIndexCount) const override;
    // The active triangles of the list; when there is one vertex group per
    // vertex, each face normal also goes to every vertex of its corners'
    // groups (smoothing across seams).
    void ComputeNormals() override;

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    // A chunk of the index pool: a buffer of u16, the next free entry, its
    // capacity and free count, and the next (older) chunk.
    struct IndexChunk : public NiMemObject {
        explicit IndexChunk(std::uint32_t uiCapacity);
        ~IndexChunk();
        std::uint16_t* m_pusBuffer = nullptr;
        std::uint16_t* m_pusFree = nullptr;
        std::uint32_t m_uiCapacity = 0;
        std::uint32_t m_uiFree = 0;
        IndexChunk* m_pkNext = nullptr;
    };

    // Room for usCount indices from the pool (null for 0).
    std::uint16_t* AllocateGroupIndices(std::uint16_t usCount);
    void FreeGroups();

    std::uint32_t m_uiTriListLength = 0;
    std::uint16_t* m_pusTriList = nullptr;
    std::uint16_t m_usGroups = 0;
    VertexIndexGroup* m_pkGroups = nullptr;
    IndexChunk* m_pkIndexPool = nullptr;
};

using NiTriShapeDataPtr = NiRefPtr<NiTriShapeData>;
