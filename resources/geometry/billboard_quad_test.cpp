#include "resources/geometry/billboard_quad.h"

#include <gtest/gtest.h>

#include "engine/main/alpha_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/texturing_property.h"
#include "engine/engine_testutil.h"

class BillboardQuad : public NiEngineTest {};

namespace {

NiTriStrips* QuadOf(NiNode* node) { return NiDynamicCast<NiTriStrips>(node->GetAt(0)); }

}  // namespace

TEST_F(BillboardQuad, OpaqueUntexturedHasOnlyTheMaterial) {
    NiRefPtr<NiBillboardNode> node = BuildBillboardQuad(4, 2, nullptr, NiColorA(0.5f, 0.25f, 1, 1),
                                                        NiSharedString("bubble"), false, 0, 0, 1, 0, 1);
    EXPECT_EQ(node->GetName(), NiSharedString("bubble"));
    EXPECT_EQ(node->GetMode(), NiBillboardNode::ROTATE_ABOUT_UP);
    NiTriStrips* quad = QuadOf(node);
    ASSERT_NE(quad, nullptr);
    NiGeometryData* data = quad->GetModelData();
    ASSERT_EQ(data->GetVertexCount(), 4);
    EXPECT_EQ(data->GetVertices()[0], NiPoint3(-2, 1, 0));
    EXPECT_EQ(data->GetVertices()[3], NiPoint3(2, -1, 0));
    EXPECT_EQ(data->GetTextures(), nullptr);
    EXPECT_EQ(data->GetNormals(), nullptr);
    EXPECT_EQ(data->GetColors(), nullptr);
    EXPECT_EQ(quad->GetTriangleCount(), 2);
    EXPECT_EQ(node->GetProperty(NiProperty::ALPHA), nullptr);
    auto* material = NiDynamicCast<NiMaterialProperty>(node->GetProperty(NiProperty::MATERIAL));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetEmittance().g, 0.25f);
    EXPECT_EQ(material->GetAlpha(), 1.0f);
    EXPECT_EQ(quad->GetProperty(NiProperty::MATERIAL), material);
}

TEST_F(BillboardQuad, TexturedScaledAndBottomAnchored) {
    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    NiRefPtr<NiBillboardNode> node =
        BuildBillboardQuad(1, 1, texturing, NiColorA(1, 1, 1, 1), NiSharedString("b"), true, 2, 0, 1, 0, 1);
    NiTriStrips* quad = QuadOf(node);
    NiGeometryData* data = quad->GetModelData();
    EXPECT_EQ(data->GetVertices()[0], NiPoint3(-1, 2, 0));
    EXPECT_EQ(data->GetVertices()[1], NiPoint3(-1, 0, 0));
    ASSERT_NE(data->GetTextures(), nullptr);
    EXPECT_EQ(data->GetTextures()[0], NiPoint2(0, 0));  // top row at the quad's top
    EXPECT_EQ(data->GetTextures()[1], NiPoint2(0, 1));
    EXPECT_EQ(data->GetTextures()[2], NiPoint2(1, 0));
    EXPECT_EQ(quad->GetProperty(NiProperty::TEXTURING), texturing.Get());
    auto* alpha = NiDynamicCast<NiAlphaProperty>(node->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->GetAlphaBlending());
    EXPECT_TRUE(alpha->GetAlphaTesting());
    EXPECT_EQ(alpha->GetTestMode(), NiAlphaProperty::TEST_GREATER);
    EXPECT_EQ(alpha->GetTestRef(), 40);
    EXPECT_EQ(quad->GetProperty(NiProperty::ALPHA), alpha);

    NiRefPtr<NiBillboardNode> seeThrough =
        BuildBillboardQuad(1, 1, nullptr, NiColorA(1, 1, 1, 0.5f), NiSharedString("c"), false, 0, 0, 1, 0, 1);
    EXPECT_NE(seeThrough->GetProperty(NiProperty::ALPHA), nullptr);
}
