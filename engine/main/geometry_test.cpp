#include "engine/main/geometry.h"

#include "engine/main/node.h"

#include <gtest/gtest.h>

namespace geometry_test {

TEST(GeometryTest, ModelDataAndTriangleCount) {
    const NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    NiRefPtr<NiTriBasedGeomData> spData = new NiTriBasedGeomData(3, akPoints, 1);
    EXPECT_EQ(spData->GetVertexCount(), 3u);
    EXPECT_EQ(spData->GetActiveVertexCount(), 3u);
    EXPECT_EQ(spData->GetVertices()[1], NiPoint3(1, 0, 0));
    EXPECT_EQ(spData->GetTriangleCount(), 1u);

    NiRefPtr<NiTriBasedGeom> spGeom = new NiTriBasedGeom(spData);
    EXPECT_EQ(spGeom->GetTriangleCount(), 1u);
    EXPECT_TRUE(NiIsKindOf<NiGeometry>(spGeom));
    EXPECT_TRUE(NiIsKindOf<NiAVObject>(spGeom));
    EXPECT_FALSE(NiIsKindOf<NiNode>(spGeom));
    EXPECT_FALSE(spGeom->IsNode());
    EXPECT_TRUE(NiIsKindOf<NiGeometryData>(spData));

    spGeom->SetModelData(nullptr);  // ignored
    EXPECT_EQ(spGeom->GetModelData(), spData);
    // Data without triangles counts none.
    NiRefPtr<NiGeometryData> spPlain = new NiGeometryData(3, akPoints);
    spGeom->SetModelData(spPlain);
    EXPECT_EQ(spGeom->GetTriangleCount(), 0u);
    EXPECT_EQ(NiRefPtr<NiTriBasedGeom>(new NiTriBasedGeom)->GetTriangleCount(), 0u);

    spPlain->SetVertices(0, nullptr);
    EXPECT_EQ(spPlain->GetVertices(), nullptr);
    EXPECT_EQ(spPlain->GetVertexCount(), 0u);
}

}  // namespace geometry_test
