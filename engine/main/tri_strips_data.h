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
    std::uint16_t GetTriangleList(std::uint16_t& usTriangles, const std::uint16_t*& pusStripLengths,
                                  const std::uint16_t*& pusIndices,
                                  std::uint32_t& uiIndexCount) const override;

    // The vertex arrays and the strip arrays in the group (each rounded up
    // to 4 bytes).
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
