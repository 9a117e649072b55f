// Triangle-strip geometry data: strips of u16 vertex indices, concatenated,
// with one length per strip. A strip of n indices makes n - 2 triangles whose
// winding alternates.
#pragma once

#include "engine/main/geometry_data.h"

#include <cstdint>

class NiTriStripsData : public NiTriBasedGeomData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTriStripsData() = default;
    // Copies the arrays; the strips hold the sum of the lengths in indices
    // and make usTriangles triangles.
    NiTriStripsData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                    const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                    std::uint16_t usNBTMethod, std::uint16_t usTriangles, std::uint16_t usStrips,
                    const std::uint16_t* pusStripLengths, const std::uint16_t* pusStripLists);
    ~NiTriStripsData() override;

    std::uint16_t GetStripCount() const { return m_usStrips; }
    std::uint16_t* GetStripLengths() const { return m_pusStripLengths; }
    std::uint16_t* GetStripLists() const { return m_pusStripLists; }
    // Total number of indices of all strips.
    std::uint32_t GetStripLengthSum() const;

    // Walks the strips; without strip indices every triangle reads (0, 0, 0).
    void GetTriangleIndices(std::uint16_t usTriangle, std::uint16_t& usI0, std::uint16_t& usI1,
                            std::uint16_t& usI2) const override;
    // The strip count, the lengths, the strip indices and their count (the
    // sum of the lengths, also after the indices were released).
    std::uint16_t GetPrimitiveLists(std::uint16_t& usPrimitives, const std::uint16_t*& pusStripLengths,
                                    const std::uint16_t*& pusIndices,
                                    std::uint32_t& uiIndexCount) const override;
    // Every triangle of every strip with the winding kept (odd ones
    // swapped); triangles with two equal indices are skipped, so a vertex
    // used only by those keeps a zero normal.
    void ComputeNormals() override;
    // Takes over usStrips new lengths (an engine allocation) and releases the
    // strip indices: the renderer keeps only the shape of the strips once it
    // holds its own copy of the indices.
    void ReplaceStripLengths(std::uint16_t usStrips, std::uint16_t* pusStripLengths);

    // The vertex arrays and the strip arrays: 2 bytes per length and per
    // strip index.
    std::uint32_t GetGroupShareSize() const override;

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void FreeStrips();
    // From the object group when it has room, else from the allocator.
    std::uint16_t* AllocateStripArray(NiStream& kStream, std::uint32_t uiCount);

    std::uint16_t m_usStrips = 0;
    std::uint16_t* m_pusStripLengths = nullptr;
    std::uint16_t* m_pusStripLists = nullptr;
};

using NiTriStripsDataPtr = NiRefPtr<NiTriStripsData>;
