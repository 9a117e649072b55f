// The concrete geometry kinds: triangle lists, triangle strips and lines.
// Each links only to its own kind of model data and draws through the
// renderer's operation for its kind.
#pragma once

#include "engine/main/geometry.h"
#include "engine/main/lines_data.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"

class NiTriShape : public NiTriBasedGeom {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTriShape() = default;
    explicit NiTriShape(NiTriShapeData* pkModelData) : NiTriBasedGeom(pkModelData) {}
    // A shape over new data made from copies of the arrays (see
    // NiTriShapeData); the list holds 3 x usTriangles vertex indices.
    static NiTriShape* Create(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                              const NiColorA* pkColor, const NiPoint2* pkTexture,
                              std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
                              std::uint16_t usTriangles, const std::uint16_t* pusTriList);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void RenderImmediate(NiRenderer* pkRenderer) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiTriShapeData::ms_RTTI; }
};

class NiTriStrips : public NiTriBasedGeom {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTriStrips() = default;
    explicit NiTriStrips(NiTriStripsData* pkModelData) : NiTriBasedGeom(pkModelData) {}
    // Strips over new data made from copies of the arrays (see
    // NiTriStripsData).
    NiTriStrips(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiPoint3* pkNormal,
                const NiColorA* pkColor, const NiPoint2* pkTexture, std::uint16_t usNumTextureSets,
                std::uint16_t usNBTMethod, std::uint16_t usTriangles, std::uint16_t usStrips,
                const std::uint16_t* pusStripLengths, const std::uint16_t* pusStripLists);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void RenderImmediate(NiRenderer* pkRenderer) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiTriStripsData::ms_RTTI; }
};

class NiLines : public NiGeometry {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiLines() = default;
    explicit NiLines(NiLinesData* pkModelData) : NiGeometry(pkModelData) {}
    // Lines over new data made from copies of the arrays; without flags
    // the vertices pair up into separate segments 0-1, 2-3, ...
    NiLines(std::uint16_t usVertices, const NiPoint3* pkVertex, const NiColorA* pkColor,
            const NiPoint2* pkTexture, std::uint16_t usNumTextureSets, std::uint16_t usNBTMethod,
            const std::uint8_t* pkFlags);

    // Only the parent's lights reach lines.
    void UpdateEffectsDownward(NiEffectState* pkParentState) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void RenderImmediate(NiRenderer* pkRenderer) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiLinesData::ms_RTTI; }
};

using NiTriShapePtr = NiRefPtr<NiTriShape>;
using NiTriStripsPtr = NiRefPtr<NiTriStrips>;
using NiLinesPtr = NiRefPtr<NiLines>;
