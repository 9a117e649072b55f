// A triangle shape whose model data is screen geometry data (a list of
// screen-space polygons). Reached only through engine object files.
#pragma once

#include "engine/main/geometry_kinds.h"
#include "engine/main/screen_geometry_data.h"

class NiScreenGeometry : public NiTriShape {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiScreenGeometry() = default;
    explicit NiScreenGeometry(NiScreenGeometryData* pkData) : NiTriShape(pkData) {}

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

using NiScreenGeometryPtr = NiRefPtr<NiScreenGeometry>;
