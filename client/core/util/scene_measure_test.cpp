// Scene measuring over small graphs built in the test.
#include "client/core/util/scene_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/main/geometry.h"
#include "engine/main/lod_node.h"
#include "engine/main/node.h"
#include "engine/main/switch_node.h"

namespace {

NiRefPtr<NiTriBasedGeom> Geometry(std::vector<NiPoint3> points, std::uint16_t triangles = 1) {
    NiRefPtr<NiTriBasedGeomData> data =
        new NiTriBasedGeomData(static_cast<std::uint16_t>(points.size()), points.data(), triangles);
    return new NiTriBasedGeom(data);
}

TEST(SceneMeasure, GeometryWorldBoundsApplyTheWorldTransform) {
    NiRefPtr<NiTriBasedGeom> geometry = Geometry({NiPoint3(1, 0, 0), NiPoint3(-1, 2, 3)});
    geometry->SetTranslate(NiPoint3(10, 0, 0));
    geometry->SetScale(2.0f);
    NiMatrix3 turn;
    turn.MakeZRotation(-1.5707964f);  // the engine's matrices turn the other way: +X goes to +Y
    geometry->SetRotate(turn);
    geometry->Update(0.0f);
    NiPoint3 min(9, 9, 9), max(9, 9, 9);
    ASSERT_TRUE(GeometryWorldBounds(min, max, *geometry));
    const NiPoint3 a = geometry->GetWorldTransform() * NiPoint3(1, 0, 0);
    const NiPoint3 b = geometry->GetWorldTransform() * NiPoint3(-1, 2, 3);
    EXPECT_FLOAT_EQ(min.x, std::fmin(a.x, b.x));
    EXPECT_FLOAT_EQ(max.y, std::fmax(a.y, b.y));
    EXPECT_FLOAT_EQ(max.z, 6.0f);
    EXPECT_FLOAT_EQ(min.z, 0.0f);

    NiRefPtr<NiTriBasedGeom> empty = Geometry({});
    min = max = NiPoint3(9, 9, 9);
    EXPECT_FALSE(GeometryWorldBounds(min, max, *empty));
    EXPECT_EQ(min, NiPoint3(9, 9, 9));
    EXPECT_FALSE(GeometryWorldBounds(min, max, *NiRefPtr<NiTriBasedGeom>(new NiTriBasedGeom)));
}

TEST(SceneMeasure, NodeWorldBounds) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> inner = new NiNode;
    root->AttachChild(new NiNode);  // empty nodes give nothing
    root->AttachChild(inner);
    NiPoint3 min(7, 7, 7), max(7, 7, 7);
    EXPECT_FALSE(NodeWorldBounds(min, max, *root));
    EXPECT_EQ(min, NiPoint3(7, 7, 7));
    EXPECT_EQ(max, NiPoint3(7, 7, 7));

    inner->AttachChild(Geometry({NiPoint3(0, 0, 0), NiPoint3(1, 1, 1)}));
    inner->SetTranslate(NiPoint3(0, 10, 0));
    root->AttachChild(Geometry({NiPoint3(-2, 0, 5)}));
    root->Update(0.0f);
    ASSERT_TRUE(NodeWorldBounds(min, max, *root));
    EXPECT_EQ(min, NiPoint3(-2, 0, 0));
    EXPECT_EQ(max, NiPoint3(1, 11, 5));
}

TEST(SceneMeasure, SwitchNodesCountOnlyTheirActiveChild) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiSwitchNode> choice = new NiSwitchNode;
    choice->AttachChild(Geometry({NiPoint3(0, 0, 0), NiPoint3(1, 1, 1)}));
    choice->AttachChild(Geometry({NiPoint3(50, 50, 50)}));
    root->AttachChild(choice);
    root->Update(0.0f);
    NiPoint3 min{0, 0, 0}, max{0, 0, 0};
    choice->SetIndex(-1);
    EXPECT_FALSE(NodeWorldBounds(min, max, *root));
    choice->SetIndex(1);
    ASSERT_TRUE(NodeWorldBounds(min, max, *root));
    EXPECT_EQ(min, NiPoint3(50, 50, 50));
    EXPECT_EQ(max, NiPoint3(50, 50, 50));
    // A switch inside a switch: the walk goes down to the innermost active child.
    NiRefPtr<NiSwitchNode> outer = new NiSwitchNode;
    NiRefPtr<NiNode> top = new NiNode;
    outer->AttachChild(choice);
    outer->SetIndex(0);
    top->AttachChild(outer);
    top->Update(0.0f);
    choice->SetIndex(0);
    ASSERT_TRUE(NodeWorldBounds(min, max, *top));
    EXPECT_EQ(max, NiPoint3(1, 1, 1));
    EXPECT_EQ(choice->GetActiveChild(), choice->GetAt(0));
    choice->SetIndex(2);
    EXPECT_EQ(choice->GetActiveChild(), nullptr);
}

TEST(SceneMeasure, ModelBoundsAndHalfExtent) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> inner = new NiNode;
    inner->SetTranslate(NiPoint3(100, 0, 0));  // transforms are not applied
    inner->AttachChild(Geometry({NiPoint3(1, 1, 1), NiPoint3(3, 2, 1)}));
    root->AttachChild(inner);
    root->AttachChild(Geometry({NiPoint3(2, 3, 3)}));
    NiPoint3 halfExtent(9, 9, 9), center(9, 9, 9);
    ModelHalfExtentAndCenter(root, halfExtent, center);
    // The box always holds the origin.
    EXPECT_EQ(halfExtent, NiPoint3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(center, NiPoint3(1.5f, 1.5f, 1.5f));

    NiPoint3 min(2, 2, 2), max(2, 2, 2);
    ModelBounds(root, min, max);
    EXPECT_EQ(min, NiPoint3(1, 1, 1));
    EXPECT_EQ(max, NiPoint3(3, 3, 3));

    halfExtent = center = NiPoint3(9, 9, 9);
    ModelHalfExtentAndCenter(nullptr, halfExtent, center);
    EXPECT_EQ(halfExtent, NiPoint3(9, 9, 9));
    EXPECT_EQ(center, NiPoint3(9, 9, 9));
    ModelBounds(nullptr, min, max);
}

TEST(SceneMeasure, CountTrianglesOfOneLevelOfDetail) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiLODNode> lod = new NiLODNode;
    lod->AttachChild(Geometry({NiPoint3(0, 0, 0)}, 100));
    NiRefPtr<NiNode> level1 = new NiNode;
    level1->AttachChild(Geometry({NiPoint3(0, 0, 0)}, 40));
    level1->AttachChild(Geometry({NiPoint3(0, 0, 0)}, 2));
    lod->AttachChild(level1);
    lod->AttachChild(Geometry({NiPoint3(0, 0, 0)}, 10));
    root->AttachChild(lod);
    root->AttachChild(Geometry({NiPoint3(0, 0, 0)}, 5));

    std::uint32_t triangles = 0, geometries = 0;
    CountTriangles(root, 1, triangles, geometries);
    EXPECT_EQ(triangles, 47u);  // the second level and the geometry beside the LOD node
    EXPECT_EQ(geometries, 3u);
    triangles = geometries = 0;
    CountTriangles(root, 5, triangles, geometries);
    EXPECT_EQ(triangles, 5u);  // no level at index 5
    EXPECT_EQ(geometries, 1u);
    CountTriangles(nullptr, 0, triangles, geometries);
    EXPECT_EQ(triangles, 5u);
}

TEST(SceneMeasure, SetGeometryTranslations) {
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> inner = new NiNode;
    NiRefPtr<NiTriBasedGeom> deep = Geometry({NiPoint3(0, 0, 0)});
    NiTransform mirrored;
    mirrored.m_fScale = -2.0f;
    mirrored.m_Rotate.MakeYRotation(0.5f);
    deep->SetLocalTransform(mirrored);
    inner->AttachChild(deep);
    inner->SetTranslate(NiPoint3(4, 4, 4));
    root->AttachChild(inner);
    SetGeometryTranslations(root, NiPoint3(1, 2, 3));
    EXPECT_EQ(deep->GetTranslate(), NiPoint3(1, 2, 3));
    EXPECT_EQ(deep->GetScale(), 2.0f);
    EXPECT_EQ(deep->GetRotate(), mirrored.m_Rotate);
    EXPECT_EQ(inner->GetTranslate(), NiPoint3(4, 4, 4));  // nodes keep theirs
    SetGeometryTranslations(nullptr, NiPoint3(1, 2, 3));
}

}  // namespace
