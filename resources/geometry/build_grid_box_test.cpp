#include "resources/geometry/build_grid_box.h"

#include <gtest/gtest.h>

#include "client/core/requests/requests_10000.h"
#include "engine/engine_testutil.h"
#include "resources/geometry/geometry_testutil.h"

class BuildGridBoxTest : public NiEngineTest {};

namespace {

void ExpectNear(const NiPoint3& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(p.y, y, 1e-4f);
    EXPECT_NEAR(p.z, z, 1e-4f);
}

}  // namespace

TEST_F(BuildGridBoxTest, DefaultBoxAndCellClamping) {
    FakeTextureLoads loads;
    BuildGridBox grid;
    grid.Init(2);
    ExpectNear(grid.GetBox().m_min, -12.8f, 0, -12.8f);
    ExpectNear(grid.GetBox().m_max, 12.8f, 40.32f, 12.8f);
    ASSERT_EQ(loads.loads.size(), 2u);
    EXPECT_EQ(loads.loads[0].path, "textures/bbb/BBBGrid.tga");
    EXPECT_EQ(loads.loads[1].path, "textures/bbb/BBBGridStuds.tga");
    grid.SetCells(1, 100, 42);
    ExpectNear(grid.GetBox().m_max - grid.GetBox().m_min, 1.6f, 40.32f, 33.6f);
    EXPECT_EQ(loads.loads.size(), 2u);  // still pending: not asked again
}

TEST_F(BuildGridBoxTest, WallsAfterBothTextures) {
    PostedRequests render;
    FakeTextureLoads loads;
    BuildGridBox grid;
    grid.Init(1);
    grid.HideWall(5);
    NiRefPtr<NiTexturingProperty> gridTexture = new NiTexturingProperty;
    NiRefPtr<NiTexturingProperty> studsTexture = new NiTexturingProperty;
    loads.Complete(loads.loads[1], studsTexture);
    EXPECT_EQ(grid.GetWall(0), nullptr);
    loads.Complete(loads.loads[0], gridTexture);
    ASSERT_NE(grid.GetWall(0), nullptr);
    EXPECT_EQ(grid.GetGridRequest(), 0xFFFFFFFFu);
    EXPECT_EQ(grid.GetNode()->GetChildCount(), 6);
    EXPECT_EQ(grid.GetWall(0)->GetProperty(NiProperty::TEXTURING), studsTexture.Get());
    EXPECT_EQ(grid.GetWall(3)->GetProperty(NiProperty::TEXTURING), gridTexture.Get());
    EXPECT_TRUE(grid.GetWall(5)->GetAppCulled());
    EXPECT_FALSE(grid.GetWall(4)->GetAppCulled());
    auto posted = render.Take();
    ASSERT_EQ(posted.size(), 2u);
    auto* add = static_cast<RenderMessage10009*>(posted[1].get());
    EXPECT_EQ(add->m_renderFlags, 10u);
    EXPECT_EQ(add->m_renderMode, 1u);

    // A size of 2 along x: 2.5 repeats on the floor, cut at the wall.
    grid.SetSize(NiPoint3(2.0f, 0.96f, 1.6f));
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10009}));
    NiGeometryData* floor = grid.GetWall(0)->GetModelData();
    EXPECT_NEAR(floor->GetTextures()[3].x, 2.5f, 1e-5f);
    EXPECT_NEAR(floor->GetTextures()[3].y, 2.0f, 1e-5f);
    EXPECT_EQ(floor->GetVertices()[1], NiPoint3(1.0f, 0.0f, -0.8f));
    EXPECT_EQ(floor->GetColors()[0].b, 0.5f);
    NiGeometryData* side = grid.GetWall(1)->GetModelData();
    EXPECT_EQ(side->GetVertices()[3], NiPoint3(1.0f, 0.96f, 0.8f));
    EXPECT_NEAR(side->GetTextures()[3].x, 1.0f, 1e-5f);
    EXPECT_EQ(side->GetColors()[0].r, 1.0f);

    // A completion that matches neither request still rebuilds.
    FakeTextureLoads::Load stray = loads.loads[0];
    stray.id = 999;
    loads.Complete(stray, gridTexture);
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10009}));

    // Wall numbers past 5 do nothing.
    grid.ShowWall(7);
    grid.HideWall(6);
    grid.ShowWall(5);
    EXPECT_FALSE(grid.GetWall(5)->GetAppCulled());

    grid.SetPosition(NiPoint3(1, 2, 3));
    EXPECT_EQ(grid.GetPosition(), NiPoint3(1, 2, 3));
    NiRefPtr<NiNode> parent = new NiNode;
    grid.AttachTo(parent);
    EXPECT_EQ(grid.GetNode()->GetParent(), parent.Get());
    grid.AttachTo(nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0);

    grid.RemoveFromScene();
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020}));
    EXPECT_EQ(grid.GetNode(), nullptr);
    EXPECT_EQ(grid.GetWall(0), nullptr);
    // With no node, a late completion and a new size build nothing.
    loads.Complete(stray, gridTexture);
    grid.SetCells(3, 3, 3);
    EXPECT_TRUE(render.Take().empty());
    grid.Init(1);
    EXPECT_NE(grid.GetNode(), nullptr);
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10009}));
}

TEST_F(BuildGridBoxTest, DestructionCancelsPendingLoads) {
    FakeTextureLoads loads;
    {
        BuildGridBox grid;
        grid.Init(1);
        NiRefPtr<NiTexturingProperty> gridTexture = new NiTexturingProperty;
        loads.Complete(loads.loads[0], gridTexture);
    }
    EXPECT_EQ(loads.cancelled, std::vector<std::uint32_t>{101});
}
