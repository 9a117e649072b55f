// Model data of two-dimensional overlays: any number of small polygons
// (usually rectangles: four vertices, two triangles) packed in insertion
// order into one shared vertex array and one shared index list, so that the
// whole overlay draws as one triangle shape. Callers insert a polygon, get a
// handle, and place, colour and texture it through the handle; the arrays
// grow on demand by caller-chosen steps. Positions are screen coordinates
// with y growing downward (a rectangle's first vertex is its upper-left).
#pragma once

#include "engine/main/tri_shape_data.h"

#include <cstdint>

class NiScreenElementsData : public NiTriShapeData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint16_t INVALID_POLYGON = 0xFFFF;

    struct Polygon {
        std::uint16_t m_usNumVertices;
        std::uint16_t m_usVertex;  // first vertex in the shared arrays
        std::uint16_t m_usNumTriangles;
        std::uint16_t m_usIndex;  // first entry in the index list
    };

    // Every count 0 and no arrays (the loader's form).
    NiScreenElementsData() = default;
    // Capacities and steps that are not positive become 1; the triangle
    // capacity and step become index counts (3 x the value).
    NiScreenElementsData(bool bWantNormals, bool bWantColors, std::uint16_t usNumTextureSets,
                         std::int32_t iMaxPQuantity, std::int32_t iPGrowBy, std::int32_t iMaxVQuantity,
                         std::int32_t iVGrowBy, std::int32_t iMaxTQuantity, std::int32_t iTGrowBy);
    ~NiScreenElementsData() override;

    // Adds a polygon of V vertices and T triangles (T = 0: a fan of V - 2
    // triangles; otherwise 3 x T polygon-relative indices). The handle, or
    // -1 (fewer than 3 vertices, triangles without indices, or totals past
    // the 16-bit counts).
    int Insert(std::uint16_t usNumVertices, std::uint16_t usNumTriangles = 0,
               const std::uint16_t* pusTriList = nullptr);
    // A 4-vertex polygon's corners: (x, y), (x, y + h), (x + w, y + h), (x + w, y).
    bool SetRectangle(int iPolygon, float fLeft, float fTop, float fWidth, float fHeight);
    bool SetNormals(int iPolygon, const NiPoint3& kN0, const NiPoint3& kN1, const NiPoint3& kN2,
                    const NiPoint3& kN3);
    bool SetColors(int iPolygon, const NiColorA& kC0, const NiColorA& kC1, const NiColorA& kC2,
                   const NiColorA& kC3);
    // A 4-vertex polygon's coordinates in one set, in SetRectangle's order.
    bool SetTextures(int iPolygon, std::uint16_t usSet, float fLeft, float fTop, float fRight, float fBottom);
    // Set 0 of any polygon: one coordinate per vertex.
    bool SetTextures(int iPolygon, const NiPoint2* pkTexture);
    bool IsValid(int iPolygon) const;
    // Drops every polygon (capacities and the handle table stay).
    void RemoveAll();
    void UpdateBound();
    bool IsBoundDirty() const { return m_bBoundNeedsUpdate; }

    std::uint16_t GetMaxPQuantity() const { return m_usMaxPQuantity; }
    std::uint16_t GetPGrowBy() const { return m_usPGrowBy; }
    std::uint16_t GetNumPolygons() const { return m_usPQuantity; }
    std::uint16_t GetMaxVQuantity() const { return m_usMaxVQuantity; }
    std::uint16_t GetVGrowBy() const { return m_usVGrowBy; }
    std::uint16_t GetMaxIQuantity() const { return m_usMaxIQuantity; }
    std::uint16_t GetIGrowBy() const { return m_usIGrowBy; }
    // The record behind a handle, null for a bad one.
    const Polygon* GetPolygon(int iPolygon) const;

    // A record whose polygons lie outside the arrays, whose counts pass their
    // capacities or whose handles name records past the ones in use is
    // refused.
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    Polygon* GetWritablePolygon(int iPolygon, std::uint16_t usNumVertices);
    // Vertex arrays at a new capacity (new normals face the viewer, new
    // colours are 0); texture sets move from the old vertex-count stride to
    // the current one.
    void ResizeVertexArrays(std::uint16_t usNewMax, std::uint16_t usOldStride);
    void ResizeIndexList(std::uint16_t usNewMax);
    bool CheckLoadedRecord(NiStream& kStream);

    Polygon* m_akPolygon = nullptr;          // engine-allocated, m_usMaxPQuantity long
    std::uint16_t* m_ausPIndexer = nullptr;  // handle -> record, INVALID_POLYGON when free
    std::uint16_t m_usMaxPQuantity = 0;
    std::uint16_t m_usPGrowBy = 0;
    std::uint16_t m_usPQuantity = 0;
    std::uint16_t m_usMaxVQuantity = 0;
    std::uint16_t m_usVGrowBy = 0;
    std::uint16_t m_usMaxIQuantity = 0;
    std::uint16_t m_usIGrowBy = 0;
    bool m_bBoundNeedsUpdate = false;
};

using NiScreenElementsDataPtr = NiRefPtr<NiScreenElementsData>;
