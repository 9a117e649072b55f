#include "resources/geometry/billboard_quad.h"

#include "engine/main/alpha_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/texturing_property.h"

NiRefPtr<NiBillboardNode> BuildBillboardQuad(float width, float height, NiTexturingProperty* texturing,
                                             const NiColorA& colour, const NiSharedString& name,
                                             bool bottomAnchored, float scale, float vTop, float vBottom,
                                             float uLeft, float uRight) {
    NiRefPtr<NiBillboardNode> node = new NiBillboardNode;
    node->SetName(name);
    if (scale != 0.0f) {
        width *= scale;
        height *= scale;
    }
    const float w = width / 2.0f;
    const float top = bottomAnchored ? height : height / 2.0f;
    const float bottom = bottomAnchored ? 0.0f : -height / 2.0f;
    const NiPoint3 vertices[4] = {NiPoint3(-w, top, 0.0f), NiPoint3(-w, bottom, 0.0f), NiPoint3(w, top, 0.0f),
                                  NiPoint3(w, bottom, 0.0f)};
    const NiPoint2 texture[4] = {NiPoint2(uLeft, vTop), NiPoint2(uLeft, vBottom), NiPoint2(uRight, vTop),
                                 NiPoint2(uRight, vBottom)};
    const std::uint16_t stripLength = 4;
    const std::uint16_t strip[4] = {0, 1, 2, 3};
    NiRefPtr<NiTriStrips> quad =
        new NiTriStrips(new NiTriStripsData(4, vertices, nullptr, nullptr, texturing ? texture : nullptr,
                                            texturing ? 1 : 0, 0, 2, 1, &stripLength, strip));
    if (texturing) quad->AttachProperty(texturing);
    node->AttachChild(quad);

    if (texturing || colour.a < 1.0f) {
        NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
        alpha->SetAlphaBlending(true);
        alpha->SetAlphaTesting(true);
        alpha->SetTestMode(NiAlphaProperty::TEST_GREATER);
        alpha->SetTestRef(40);
        alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
        alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
        node->AttachProperty(alpha);
        quad->AttachProperty(alpha);
    }
    NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
    material->SetAlpha(1.0f);
    material->SetEmittance(NiColor(colour.r, colour.g, colour.b));
    node->AttachProperty(material);
    quad->AttachProperty(material);

    node->SetMode(NiBillboardNode::ROTATE_ABOUT_UP);
    node->UpdateWorldBound();
    node->UpdateProperties();
    node->Update(0.0f, true);
    return node;
}
