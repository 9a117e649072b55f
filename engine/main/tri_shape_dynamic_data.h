// Triangle-list data allocated for a maximum of which only a leading part is
// in use: the active vertex and triangle counts change freely (every frame if
// need be) without reallocating, and everything that draws or streams the
// data uses them. The totals are the capacity; keeping the active counts
// within them is the caller's duty (the setters do not clamp).
#pragma once

#include "engine/main/tri_shape_data.h"

#include <cstdint>

class NiTriShapeDynamicData : public NiTriShapeData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTriShapeDynamicData() = default;
    // NiTriShapeData's arguments, then the active counts.
    NiTriShapeDynamicData(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                          const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                          std::uint16_t usNBTMethod, std::uint16_t usTriangles,
                          const std::uint16_t* pusTriList, std::uint16_t usActiveVertices,
                          std::uint16_t usActiveTriangles);

    // Each sets its own count only.
    void SetVertexCount(std::uint16_t usVertices) override { m_usVertices = usVertices; }
    void SetActiveVertexCount(std::uint16_t usActive) override { m_usActiveVertices = usActive; }
    void SetTriangleCount(std::uint16_t usTriangles) override { m_usTriangles = usTriangles; }
    void SetActiveTriangleCount(std::uint16_t usActive) override { m_usActiveTriangles = usActive; }
    // The active triangles: 3 x the active count indices from the list.
    std::uint16_t GetPrimitiveLists(std::uint16_t& usTriangles, const std::uint16_t*& pusStripLengths,
                                    const std::uint16_t*& pusIndices,
                                    std::uint32_t& uiIndexCount) const override;

    // A record whose active counts pass the totals (or the index list) is
    // refused.
    void LoadBinary(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiTriShapeDynamicDataPtr = NiRefPtr<NiTriShapeDynamicData>;
