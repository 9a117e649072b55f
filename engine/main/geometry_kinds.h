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

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void RenderImmediate(NiRenderer* pkRenderer) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiLinesData::ms_RTTI; }
};

using NiTriShapePtr = NiRefPtr<NiTriShape>;
using NiTriStripsPtr = NiRefPtr<NiTriStrips>;
using NiLinesPtr = NiRefPtr<NiLines>;
