// The renderable leaves of the scene graph: a scene object that carries
// vertex data (NiGeometryData), possibly shared with other geometries. Only
// the members that scene measuring needs so far; the geometry objects extend
// it in place.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/geometry_data.h"

#include <cstdint>

class NiRenderer;

class NiGeometry : public NiAVObject {
    NiDeclareRTTI;

public:
    ~NiGeometry() override;

    NiGeometryData* GetModelData() const { return m_spModelData; }
    // A null argument is ignored.
    void SetModelData(NiGeometryData* pkModelData);

    NiPropertyStatePtr GetPropertyState() const { return m_spPropertyState; }
    void SetPropertyState(NiPropertyState* pkState) { m_spPropertyState = pkState; }
    // Hands the states to the renderer; the kinds then draw.
    virtual void RenderImmediate(NiRenderer* pkRenderer) {}

protected:
    NiGeometry() = default;
    explicit NiGeometry(NiGeometryData* pkModelData) : m_spModelData(pkModelData) {}

    NiPropertyStatePtr m_spPropertyState;
    NiGeometryDataPtr m_spModelData;
};

using NiGeometryPtr = NiRefPtr<NiGeometry>;

class NiTriBasedGeom : public NiGeometry {
    NiDeclareRTTI;

public:
    NiTriBasedGeom() = default;
    explicit NiTriBasedGeom(NiTriBasedGeomData* pkModelData) : NiGeometry(pkModelData) {}

    // The triangle count of the model data; 0 without triangle data.
    std::uint16_t GetTriangleCount() const;
};
