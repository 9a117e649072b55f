#include "engine/main/property_defaults.h"

#include "engine/main/bit_properties.h"
#include "engine/main/fog_property.h"
#include "engine/main/renderer_specific_property.h"
#include "engine/main/stencil_property.h"
#include "engine/main/vertex_color_property.h"

void NiCreatePropertyDefaults() {
    NiDitherProperty::SetDefault(new NiDitherProperty);
    NiFogProperty::SetDefault(new NiFogProperty);
    NiRendererSpecificProperty::SetDefault(new NiRendererSpecificProperty);
    NiShadeProperty::SetDefault(new NiShadeProperty);
    NiSpecularProperty::SetDefault(new NiSpecularProperty);
    NiStencilProperty::SetDefault(new NiStencilProperty);
    NiVertexColorProperty::SetDefault(new NiVertexColorProperty);
    NiWireframeProperty::SetDefault(new NiWireframeProperty);
}

void NiReleasePropertyDefaults() {
    NiDitherProperty::SetDefault(nullptr);
    NiFogProperty::SetDefault(nullptr);
    NiRendererSpecificProperty::SetDefault(nullptr);
    NiShadeProperty::SetDefault(nullptr);
    NiSpecularProperty::SetDefault(nullptr);
    NiStencilProperty::SetDefault(nullptr);
    NiVertexColorProperty::SetDefault(nullptr);
    NiWireframeProperty::SetDefault(nullptr);
}
