// A property without state of its own (type code 4): renderer-specific data
// rides on its named-object part.
#pragma once

#include "engine/main/property.h"

class NiRendererSpecificProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiRendererSpecificProperty);

public:
    NiRendererSpecificProperty() = default;

    std::uint32_t Type() const override { return REND_SPEC; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};
