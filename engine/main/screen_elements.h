// The engine's geometry for two-dimensional overlays: a triangle shape whose
// model data packs any number of small polygons (see NiScreenElementsData).
#pragma once

#include "engine/main/geometry_kinds.h"
#include "engine/main/screen_elements_data.h"

class NiScreenElements : public NiTriShape {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    explicit NiScreenElements(NiScreenElementsData* pkData);

    // The model data when it is overlay data, else null.
    NiScreenElementsData* GetElementsData() const;

    // Forwarded to the model data (-1 / false without overlay data).
    int Insert(std::uint16_t usNumVertices, std::uint16_t usNumTriangles = 0,
               const std::uint16_t* pusTriList = nullptr);
    bool SetRectangle(int iPolygon, float fLeft, float fTop, float fWidth, float fHeight);
    bool SetTextures(int iPolygon, std::uint16_t usSet, float fLeft, float fTop, float fRight, float fBottom);
    void UpdateBound();
    // Draws the overlay at once.
    void Draw(NiRenderer* pkRenderer) { RenderImmediate(pkRenderer); }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiScreenElements() = default;
    const NiRTTI* GetModelDataKind() const override { return &NiScreenElementsData::ms_RTTI; }
};

using NiScreenElementsPtr = NiRefPtr<NiScreenElements>;
