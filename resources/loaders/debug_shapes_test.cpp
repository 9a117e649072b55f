#include "resources/loaders/debug_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_7000.h"
#include "engine/main/alpha_property.h"
#include "engine/main/billboard_node.h"
#include "engine/main/bit_properties.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/texturing_property.h"
#include "engine/main/vertex_color_property.h"
#include "resources/geometry/geometry_testutil.h"
#include "engine/engine_testutil.h"

class DebugShapes : public NiEngineTest {};
class DebugShapeRequest : public NiEngineTest {};

namespace {

const NiColorA kSolid(0.25f, 0.5f, 1.0f, 1.0f);
const NiColorA kSeeThrough(0.25f, 0.5f, 1.0f, 0.5f);

NiGeometry* GeometryOf(NiNode* node) { return NiDynamicCast<NiGeometry>(node->GetAt(0)); }

std::uint16_t VertexCount(NiNode* node) { return GeometryOf(node)->GetModelData()->GetVertexCount(); }

std::uint16_t TriangleCount(NiNode* node) {
    auto* data = NiDynamicCast<NiTriBasedGeomData>(GeometryOf(node)->GetModelData());
    return data ? data->GetTriangleCount() : 0;
}

}  // namespace

TEST_F(DebugShapes, VertexAndTriangleCounts) {
    struct Case {
        const char* what;
        NiRefPtr<NiNode> node;
        bool lines;
        std::uint16_t vertices;
        std::uint16_t triangles;
    };
    const NiSharedString name("shape");
    const Case cases[] = {
        {"line", BuildDebugLine(2, kSolid, name), true, 2, 0},
        {"solid cube", BuildDebugCube(2, kSolid, name, false), false, 8, 12},
        {"outline cube", BuildDebugCube(2, kSolid, name, true), true, 16, 0},
        {"sphere 6", BuildDebugSphere(2, 6, 6, kSolid, name, false), false, 37, 60},
        {"wire sphere 6", BuildDebugSphere(2, 6, 6, kSolid, name, true), true, 7 * 5 + 6 * 7, 0},
        {"wire sphere 8", BuildDebugSphere(2, 8, 8, kSolid, name, true), true, 135, 0},
        {"small sphere", BuildDebugSphere(2, 1, 2, kSolid, name, false), false, 4 * 2 + 2, 12},
        {"dome", BuildDebugDome(2, 6, 6, kSolid, name, false), false, 7 * 6 + 1, 6 + 2 * 6 * 5},
        {"wire dome", BuildDebugDome(2, 6, 6, kSolid, name, true), true, 7 * 6 + 6 * 7, 0},
        {"cone", BuildDebugCone(1.0f, 5.0f, 6, 10, kSolid, name), true, 11 * 6 + 30, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.what;
        EXPECT_EQ(c.node->GetName(), name) << c.what;
        EXPECT_EQ(NiIsKindOf<NiLines>(GeometryOf(c.node)), c.lines) << c.what;
        EXPECT_EQ(VertexCount(c.node), c.vertices) << c.what;
        EXPECT_EQ(TriangleCount(c.node), c.triangles) << c.what;
        auto* colours = NiDynamicCast<NiVertexColorProperty>(c.node->GetProperty(NiProperty::VERTEX_COLOR));
        ASSERT_NE(colours, nullptr) << c.what;
        EXPECT_EQ(colours->GetSourceMode(), NiVertexColorProperty::SOURCE_EMISSIVE) << c.what;
        EXPECT_EQ(GeometryOf(c.node)->GetModelData()->GetColors()[0].b, 1.0f) << c.what;
        EXPECT_EQ(GeometryOf(c.node)->GetModelData()->GetNormals(), nullptr) << c.what;
        EXPECT_EQ(c.node->GetProperty(NiProperty::ALPHA), nullptr) << c.what;
    }
}

TEST_F(DebugShapes, SphereTopAndBottom) {
    NiRefPtr<NiNode> sphere = BuildDebugSphere(2, 6, 6, kSolid, NiSharedString("s"), false);
    const NiPoint3* v = GeometryOf(sphere)->GetModelData()->GetVertices();
    EXPECT_EQ(v[0], NiPoint3(0, 2, 0));
    EXPECT_EQ(v[36], NiPoint3(0, -2, 0));
    EXPECT_NEAR(v[1].x, 2.0f * std::sin(3.1415927f / 6.0f), 1e-5f);  // first ring, azimuth 0
    EXPECT_NEAR(v[7].x, v[1].x, 1e-5f);                              // its last point repeats the first
    EXPECT_NEAR(v[7].z, v[1].z, 1e-5f);
    auto* triangles = NiDynamicCast<NiTriShapeData>(GeometryOf(sphere)->GetModelData());
    const std::uint16_t* list = triangles->GetTriList();
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 0);
    EXPECT_EQ(list[2], 2);
    EXPECT_EQ(list[3 * 59 + 1], 36);  // the last fan ends at the bottom pole
}

TEST_F(DebugShapes, BoxCornersOutlineAndStyle) {
    NiRefPtr<NiNode> box = BuildDebugBox(-1, 1, -2, 2, -3, 3, kSeeThrough, NiSharedString("b"), true);
    NiGeometryData* data = GeometryOf(box)->GetModelData();
    auto* lines = NiDynamicCast<NiLinesData>(data);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(data->GetVertices()[0], NiPoint3(1, -2, 3));
    EXPECT_EQ(data->GetVertices()[5], NiPoint3(1, -2, -3));
    EXPECT_EQ(data->GetVertices()[15], NiPoint3(-1, 2, -3));
    const std::uint8_t flags[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0};
    for (std::uint16_t i = 0; i < 16; ++i) EXPECT_EQ(lines->GetFlag(i), flags[i]) << i;
    auto* alpha = NiDynamicCast<NiAlphaProperty>(box->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->GetAlphaBlending());
    EXPECT_FALSE(alpha->GetAlphaTesting());
    EXPECT_EQ(alpha->GetTestRef(), 254);
    EXPECT_EQ(alpha->GetTestMode(), NiAlphaProperty::TEST_GREATER);
    auto* material = NiDynamicCast<NiMaterialProperty>(box->GetProperty(NiProperty::MATERIAL));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetDiffuseColor().g, 0.5f);
    EXPECT_EQ(material->GetAlpha(), 0.5f);

    // The solid cube: wireframe on its geometry, no material.
    NiRefPtr<NiNode> cube = BuildDebugCube(1, kSolid, NiSharedString("c"), false);
    EXPECT_EQ(cube->GetProperty(NiProperty::MATERIAL), nullptr);
    auto* wire = NiDynamicCast<NiWireframeProperty>(GeometryOf(cube)->GetProperty(NiProperty::WIREFRAME));
    ASSERT_NE(wire, nullptr);
    EXPECT_TRUE(wire->GetWireframe());
}

TEST_F(DebugShapes, ExtentsOfAnObjectsGeometry) {
    NiRefPtr<NiNode> object = new NiNode;
    NiRefPtr<NiNode> inner = new NiNode;
    const NiPoint3 left[3] = {NiPoint3(-5, 0, 1), NiPoint3(-2, 3, 1), NiPoint3(-3, 1, -4)};
    inner->AttachChild(new NiLines(new NiLinesData(3, left, nullptr, nullptr, 0, 0, nullptr)));
    object->AttachChild(nullptr);
    object->AttachChild(inner);
    inner->SetTranslate(NiPoint3(100, 100, 100));  // transforms play no part
    float minX, maxX, minY, maxY, minZ, maxZ;
    GetModelSpaceExtents(object, minX, maxX, minY, maxY, minZ, maxZ);
    EXPECT_EQ(minX, -5.0f);
    EXPECT_EQ(maxX, -2.0f);
    EXPECT_EQ(maxY, 3.0f);
    EXPECT_EQ(minZ, -4.0f);
    NiRefPtr<NiNode> box = BuildDebugExtentsBox(object, kSolid, NiSharedString("e"), false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GeometryOf(box)->GetModelData()->GetVertices()[0], NiPoint3(-2, 0, 1));

    // Nothing to measure: no box.
    NiRefPtr<NiNode> empty = new NiNode;
    EXPECT_EQ(BuildDebugExtentsBox(empty, kSolid, NiSharedString("e"), true), nullptr);
    EXPECT_EQ(BuildDebugExtentsBox(nullptr, kSolid, NiSharedString("e"), true), nullptr);
}

TEST_F(DebugShapes, ConeBeyondHalfATurnOpensBackwards) {
    NiRefPtr<NiNode> cone = BuildDebugCone(3.0f * 3.1415927f / 2.0f, 4.0f, 4, 8, kSolid, NiSharedString("c"));
    const NiPoint3* v = GeometryOf(cone)->GetModelData()->GetVertices();
    EXPECT_EQ(v[0].z, -4.0f);
    EXPECT_NEAR(v[0].x, std::tan(3.1415927f / 4.0f) * -4.0f, 1e-4f);  // radius tan(π/4)·z
    const std::uint16_t spokes = 9 * 4;
    EXPECT_EQ(v[spokes], NiPoint3(0, 0, 0));
    EXPECT_EQ(v[spokes + 2], NiPoint3(0, 0, -4));
    EXPECT_EQ(VertexCount(cone), 9 * 4 + 3 * 8);
}

TEST_F(DebugShapes, QuadFadeAttributeAndBlending) {
    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    NiRefPtr<NiNode> textured = BuildDebugQuad(1, texturing, kSolid, NiSharedString("q"), false, nullptr);
    ASSERT_TRUE(NiIsKindOf<NiBillboardNode>(textured));
    EXPECT_EQ(static_cast<NiBillboardNode*>(textured.Get())->GetMode(), NiBillboardNode::RIGID_FACE_CAMERA);
    auto* fade = NiDynamicCast<NiFloatExtraData>(
        GeometryOf(textured)->GetExtraData(NiSharedString(kFadeEffectAlphaName)));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetValue(), 0.99989998f);
    EXPECT_NE(textured->GetProperty(NiProperty::ALPHA), nullptr);
    EXPECT_EQ(textured->GetProperty(NiProperty::TEXTURING), texturing.Get());
    EXPECT_EQ(textured->GetProperty(NiProperty::VERTEX_COLOR), nullptr);
    EXPECT_NE(GeometryOf(textured)->GetModelData()->GetTextures(), nullptr);

    NiRefPtr<NiNode> plain = BuildDebugQuad(1, nullptr, kSolid, NiSharedString("q"), true, nullptr);
    EXPECT_FALSE(NiIsKindOf<NiBillboardNode>(plain));
    EXPECT_EQ(GeometryOf(plain)->GetModelData()->GetVertices()[1], NiPoint3(-1, 0, 1));
    fade = NiDynamicCast<NiFloatExtraData>(
        GeometryOf(plain)->GetExtraData(NiSharedString(kFadeEffectAlphaName)));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetValue(), 1.0f);
    EXPECT_EQ(plain->GetProperty(NiProperty::ALPHA), nullptr);
    auto* material = NiDynamicCast<NiMaterialProperty>(plain->GetProperty(NiProperty::MATERIAL));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetEmittance().b, 1.0f);

    // The caller's own alpha and material properties take the place of ours.
    NiPropertyList own;
    NiRefPtr<NiAlphaProperty> ownAlpha = new NiAlphaProperty;
    NiRefPtr<NiMaterialProperty> ownMaterial = new NiMaterialProperty;
    own.AddTail(NiPropertyPtr(ownAlpha.Get()));
    own.AddTail(NiPropertyPtr(ownMaterial.Get()));
    NiRefPtr<NiNode> dressed = BuildDebugQuad(1, nullptr, kSeeThrough, NiSharedString("q"), true, &own);
    EXPECT_EQ(dressed->GetProperty(NiProperty::ALPHA), ownAlpha.Get());
    EXPECT_EQ(dressed->GetProperty(NiProperty::MATERIAL), ownMaterial.Get());
}

TEST_F(DebugShapeRequest, ModesPostTheNode) {
    PostedRequests render(15);
    PostedRequests level(8);
    ResMgrMessage11011 request;
    request.m_shape = 5;
    request.m_size = 2.0f;
    request.m_name = NiSharedString("ball");
    ASSERT_TRUE(BuildDebugShape(request));
    ASSERT_NE(request.m_node, nullptr);
    EXPECT_NE(request.m_node->GetObjectByName(NiSharedString("ball")), nullptr);
    auto posted = render.Take();
    ASSERT_EQ(posted.size(), 1u);
    auto* add = static_cast<RenderMessage10011*>(posted[0].get());
    ASSERT_EQ(add->m_id, 10011u);
    EXPECT_EQ(add->m_kind, 4u);
    EXPECT_EQ(add->m_flag1, 0);
    EXPECT_EQ(add->m_object.Get(), request.m_node.Get());

    // A second shape of the same name is dropped; the node is still posted.
    request.m_mode = 4;
    request.m_levelWords = {1, 2, 3, 4};
    ASSERT_TRUE(BuildDebugShape(request));
    EXPECT_EQ(request.m_node->GetChildCount(), 1);
    posted = level.Take();
    ASSERT_EQ(posted.size(), 1u);
    auto* placed = static_cast<LevelMessage7067*>(posted[0].get());
    ASSERT_EQ(placed->m_id, 7067u);
    EXPECT_EQ(placed->m_word1, 1u);
    EXPECT_EQ(placed->m_word4, 4u);
    EXPECT_EQ(placed->m_word5, 1u);
    EXPECT_EQ(placed->m_object.Get(), request.m_node.Get());

    request.m_mode = 2;
    request.m_name = NiSharedString("other");
    ASSERT_TRUE(BuildDebugShape(request));
    EXPECT_EQ(request.m_node->GetChildCount(), 2);
    EXPECT_EQ(level.TakeIds(), (std::vector<std::uint32_t>{7086}));

    request.m_mode = 1;
    request.m_name = NiSharedString("third");
    ASSERT_TRUE(BuildDebugShape(request));
    EXPECT_TRUE(level.Take().empty());
    EXPECT_TRUE(render.Take().empty());

    request.m_shape = 12;
    EXPECT_FALSE(BuildDebugShape(request));
    EXPECT_EQ(request.m_node->GetChildCount(), 3);
}

TEST_F(DebugShapeRequest, ObjectRadiusReplacesTheSize) {
    PostedRequests render;
    NiRefPtr<NiNode> object = new NiNode;
    NiBound bound;
    bound.SetCenterAndRadius(NiPoint3(0, 0, 0), 3.0f);
    object->SetWorldBound(bound);
    ResMgrMessage11011 request;
    request.m_mode = 1;
    request.m_shape = 0;
    request.m_object = object.Get();
    ASSERT_TRUE(BuildDebugShape(request));
    NiNode* line = NiDynamicCast<NiNode>(request.m_node->GetAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(GeometryOf(line)->GetModelData()->GetVertices()[1], NiPoint3(0, 3, 0));
}
