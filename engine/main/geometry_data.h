// Vertex data of a geometry object: the vertex positions in model space, and
// for triangle-based kinds the triangle count. Only the members that scene
// measuring reads so far; the geometry-data records extend it in place.
#pragma once

#include "engine/main/ni_point3.h"
#include "engine/main/object.h"

#include <cstdint>

class NiGeometryData : public NiObject {
    NiDeclareRTTI;

public:
    NiGeometryData() = default;
    // Copies the positions (null gives no position array).
    NiGeometryData(std::uint16_t usVertices, const NiPoint3* pkVertex);
    ~NiGeometryData() override;
    NiGeometryData(const NiGeometryData&) = delete;
    NiGeometryData& operator=(const NiGeometryData&) = delete;

    std::uint16_t GetVertexCount() const { return m_usVertices; }
    std::uint16_t GetActiveVertexCount() const { return m_usActiveVertices; }
    // The positions; null when the data holds none.
    NiPoint3* GetVertices() const { return m_pkVertex; }
    // Replaces the positions with a copy (both counts become usVertices).
    void SetVertices(std::uint16_t usVertices, const NiPoint3* pkVertex);

protected:
    std::uint16_t m_usVertices = 0;
    NiPoint3* m_pkVertex = nullptr;  // engine-allocated
    std::uint16_t m_usActiveVertices = 0;
};

using NiGeometryDataPtr = NiRefPtr<NiGeometryData>;

class NiTriBasedGeomData : public NiGeometryData {
    NiDeclareRTTI;

public:
    NiTriBasedGeomData() = default;
    NiTriBasedGeomData(std::uint16_t usVertices, const NiPoint3* pkVertex, std::uint16_t usTriangles)
        : NiGeometryData(usVertices, pkVertex), m_usTriangles(usTriangles), m_usActiveTriangles(usTriangles) {}

    std::uint16_t GetTriangleCount() const { return m_usTriangles; }
    std::uint16_t GetActiveTriangleCount() const { return m_usActiveTriangles; }
    // Sets both counts.
    void SetTriangleCount(std::uint16_t usTriangles) { m_usTriangles = m_usActiveTriangles = usTriangles; }

protected:
    std::uint16_t m_usTriangles = 0;
    std::uint16_t m_usActiveTriangles = 0;
};
