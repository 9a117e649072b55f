#include "resources/loaders/debug_shape_style.h"

#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/vertex_color_property.h"

NiRefPtr<NiAlphaProperty> MakeDebugBlending() {
    NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetAlphaTesting(false);
    alpha->SetTestRef(254);
    alpha->SetTestMode(NiAlphaProperty::TEST_GREATER);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    return alpha;
}

void ApplyDebugStyle(NiNode* node, const NiColorA& colour, bool material) {
    NiRefPtr<NiVertexColorProperty> vertexColour = new NiVertexColorProperty;
    vertexColour->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    node->AttachProperty(vertexColour);
    if (colour.a < 1.0f) node->AttachProperty(MakeDebugBlending());
    if (material) {
        NiRefPtr<NiMaterialProperty> diffuse = new NiMaterialProperty;
        diffuse->SetDiffuseColor(NiColor(colour.r, colour.g, colour.b));
        diffuse->SetAlpha(colour.a);
        node->AttachProperty(diffuse);
    }
    node->UpdateWorldBound();
    node->UpdateProperties();
    node->Update(0.0f, true);
}
