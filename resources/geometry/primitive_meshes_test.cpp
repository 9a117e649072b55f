#include "resources/geometry/primitive_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/main/alpha_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/vertex_color_property.h"
#include "engine/engine_testutil.h"

class PrimitiveMeshes : public NiEngineTest {};

namespace {

const NiColorA kOpaque(1.0f, 0.5f, 0.25f, 1.0f);

NiGeometryData* OnlyChildData(NiNode* node) {
    if (node->GetChildCount() != 1) return nullptr;
    auto* geometry = NiDynamicCast<NiGeometry>(node->GetAt(0));
    return geometry ? geometry->GetModelData() : nullptr;
}

// Every triangle's winding points its normal away from the centre.
void ExpectOutwardWinding(NiTriShapeData* data, const NiPoint3& centre) {
    const std::uint16_t* list = data->GetTriList();
    const NiPoint3* v = data->GetVertices();
    for (std::uint16_t t = 0; t < data->GetTriangleCount(); ++t) {
        const NiPoint3& a = v[list[3 * t]];
        const NiPoint3& b = v[list[3 * t + 1]];
        const NiPoint3& c = v[list[3 * t + 2]];
        const NiPoint3 normal = (b - a).Cross(c - a);
        const NiPoint3 mid = (a + b + c) / 3.0f;
        EXPECT_GT(normal.Dot(mid - centre), 0.0f) << "triangle " << t;
    }
}

}  // namespace

TEST_F(PrimitiveMeshes, CountsOfTheShapes) {
    struct Case {
        const char* what;
        bool (*build)(NiNode*);
        std::uint16_t vertices;
        std::uint16_t triangles;
        NiPoint3 centre;
    };
    const Case cases[] = {
        {"sphere",
         [](NiNode* n) { return BuildSphereMesh(n, NiPoint3(0, 2, 0), 1.0f, 4, 10, kOpaque, false); }, 62, 80,
         NiPoint3(0, 2, 0)},
        {"cylinder",
         [](NiNode* n) { return BuildCylinderMesh(n, NiPoint3(0, 1, 0), 2.0f, 1.0f, 10, kOpaque, false); },
         42, 40, NiPoint3(0, 1, 0)},
        {"cone",
         [](NiNode* n) { return BuildConeMesh(n, NiPoint3(0, 1, 0), 2.0f, 1.0f, 10, kOpaque, false); }, 22,
         20, NiPoint3(0, 0.5f, 0)},
        {"box",
         [](NiNode* n) { return BuildBoxMesh(n, NiPoint3(-1, 0, -2), NiPoint3(1, 3, 2), kOpaque, false); },
         36, 12, NiPoint3(0, 1.5f, 0)},
    };
    for (const Case& c : cases) {
        NiRefPtr<NiNode> node = new NiNode;
        ASSERT_TRUE(c.build(node)) << c.what;
        auto* data = NiDynamicCast<NiTriShapeData>(OnlyChildData(node));
        ASSERT_NE(data, nullptr) << c.what;
        EXPECT_EQ(data->GetVertexCount(), c.vertices) << c.what;
        EXPECT_EQ(data->GetTriangleCount(), c.triangles) << c.what;
        EXPECT_NE(data->GetNormals(), nullptr) << c.what;
        ASSERT_NE(data->GetColors(), nullptr) << c.what;
        EXPECT_EQ(data->GetColors()[c.vertices - 1].g, 0.5f) << c.what;
        EXPECT_EQ(data->GetTextures(), nullptr) << c.what;
        EXPECT_EQ(data->GetConsistency(), 0) << c.what;
        ExpectOutwardWinding(data, c.centre);
    }
}

TEST_F(PrimitiveMeshes, SphereRingsAndPoles) {
    NiRefPtr<NiNode> node = new NiNode;
    ASSERT_TRUE(BuildSphereMesh(node, NiPoint3(0, 2, 0), 1.0f, 4, 10, kOpaque, false));
    NiGeometryData* data = OnlyChildData(node);
    const NiPoint3* v = data->GetVertices();
    EXPECT_NEAR(v[30].y, 2.0f + std::cos(4.0f * 3.1415927f / 5.0f), 1e-5f);  // lowest ring
    EXPECT_EQ(v[40], NiPoint3(0, 1, 0));                                     // bottom pole
    EXPECT_EQ(v[51], NiPoint3(0, 3, 0));                                     // top pole
    EXPECT_EQ(v[41], v[30]);
    EXPECT_EQ(v[52], v[0]);
}

TEST_F(PrimitiveMeshes, BadSizesAttachNothing) {
    NiRefPtr<NiNode> node = new NiNode;
    EXPECT_FALSE(BuildSphereMesh(node, NiPoint3(0, 0, 0), 0.0f, 4, 10, kOpaque, false));
    EXPECT_FALSE(BuildSphereMesh(node, NiPoint3(0, 0, 0), 1.0f, 0, 10, kOpaque, false));
    EXPECT_FALSE(BuildSphereMesh(node, NiPoint3(0, 0, 0), 1.0f, 4, 0, kOpaque, false));
    // Past the 16-bit indices.
    EXPECT_FALSE(BuildSphereMesh(node, NiPoint3(0, 0, 0), 1.0f, 300, 300, kOpaque, false));
    EXPECT_FALSE(BuildCylinderMesh(node, NiPoint3(0, 0, 0), 1.0f, 1.0f, 20000, kOpaque, false));
    EXPECT_FALSE(BuildConeMesh(node, NiPoint3(0, 0, 0), 1.0f, 1.0f, 40000, kOpaque, false));
    // Wire forms of the round shapes draw nothing.
    EXPECT_FALSE(BuildSphereMesh(node, NiPoint3(0, 0, 0), 1.0f, 4, 10, kOpaque, true));
    EXPECT_FALSE(BuildCylinderMesh(node, NiPoint3(0, 0, 0), 1.0f, 1.0f, 10, kOpaque, true));
    EXPECT_FALSE(BuildConeMesh(node, NiPoint3(0, 0, 0), 1.0f, 1.0f, 10, kOpaque, true));
    EXPECT_EQ(node->GetChildCount(), 0);
}

TEST_F(PrimitiveMeshes, BlendingFollowsTheAlpha) {
    for (float alpha : {1.0f, 0.5f}) {
        NiRefPtr<NiNode> node = new NiNode;
        ASSERT_TRUE(
            BuildBoxMesh(node, NiPoint3(0, 0, 0), NiPoint3(1, 1, 1), NiColorA(1, 1, 1, alpha), false));
        NiAVObject* shape = node->GetAt(0);
        auto* blend = NiDynamicCast<NiAlphaProperty>(shape->GetProperty(NiProperty::ALPHA));
        ASSERT_NE(blend, nullptr);
        EXPECT_EQ(blend->GetAlphaBlending(), alpha != 1.0f);
        EXPECT_EQ(blend->GetSrcBlendMode(), NiAlphaProperty::ALPHA_SRCALPHA);
        EXPECT_EQ(blend->GetDestBlendMode(), NiAlphaProperty::ALPHA_INVSRCALPHA);
        auto* colours = NiDynamicCast<NiVertexColorProperty>(shape->GetProperty(NiProperty::VERTEX_COLOR));
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(static_cast<int>(colours->GetSourceMode()), 1);
        EXPECT_EQ(static_cast<int>(colours->GetLightingMode()), 1);
    }
}

TEST_F(PrimitiveMeshes, WireBoxIsTwelveSegments) {
    NiRefPtr<NiNode> node = new NiNode;
    ASSERT_TRUE(BuildBoxMesh(node, NiPoint3(0, 0, 0), NiPoint3(1, 2, 3), kOpaque, true));
    auto* lines = NiDynamicCast<NiLinesData>(OnlyChildData(node));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetVertexCount(), 24);
    EXPECT_EQ(lines->GetNormals(), nullptr);
    for (std::uint16_t i = 0; i < 24; ++i) EXPECT_EQ(lines->GetFlag(i), i % 2 == 0 ? 1 : 0);
    const NiPoint3* v = lines->GetVertices();
    EXPECT_EQ(v[2], NiPoint3(0, 0, 3));  // second x edge at (min.y, max.z)
    EXPECT_EQ(v[3], NiPoint3(1, 0, 3));
    EXPECT_EQ(v[8], NiPoint3(0, 0, 0));  // first y edge
    EXPECT_EQ(v[9], NiPoint3(0, 2, 0));
    EXPECT_EQ(v[22], NiPoint3(1, 2, 0));  // last z edge
    EXPECT_EQ(v[23], NiPoint3(1, 2, 3));
}

TEST_F(PrimitiveMeshes, KindsStandOnTheOrigin) {
    struct Case {
        std::int32_t kind;
        const char* name;
        float lowest;
        float highest;
    };
    const Case cases[] = {{1, "box", 0, 2},
                          {2, "cone", 0, 2},
                          {3, "cylinder", 0, 2},
                          {4, "sphere", 0, 2},
                          {7, "Unknown", 0, 2}};
    for (const Case& c : cases) {
        EXPECT_STREQ(PrimitiveKindName(c.kind), c.name);
        NiRefPtr<NiNode> node = new NiNode;
        ASSERT_TRUE(BuildPrimitiveMesh(node, c.kind, NiPoint3(c.kind == 7 ? 5.0f : 1.0f, 2, 1), kOpaque))
            << c.name;
        NiGeometryData* data = OnlyChildData(node);
        float lo = 1e9f;
        float hi = -1e9f;
        for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) {
            lo = std::min(lo, data->GetVertices()[i].y);
            hi = std::max(hi, data->GetVertices()[i].y);
        }
        EXPECT_NEAR(lo, c.lowest, 1e-5f) << c.name;
        EXPECT_NEAR(hi, c.highest, 1e-5f) << c.name;
    }
}
