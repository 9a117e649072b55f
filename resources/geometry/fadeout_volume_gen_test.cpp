#include "resources/geometry/fadeout_volume_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/requests/requests_10000.h"
#include "engine/main/geometry_kinds.h"
#include "platform/physics/pe_rigid_body_base.h"
#include "resources/geometry/fadeout_physics_holder.h"
#include "resources/geometry/geometry_testutil.h"
#include "engine/engine_testutil.h"

class FadeoutVolume : public NiEngineTest {};

namespace {

using Points = std::vector<NiPoint3>;

const Points kVolumeSquare{NiPoint3(0, 0, 0), NiPoint3(10, 0, 0), NiPoint3(10, 0, 10), NiPoint3(0, 0, 10)};

NiTriShape* PrismOf(const SceneGeometryGen& gen) {
    NiNode* node = gen.GetNode();
    if (node->GetChildCount() != 1) return nullptr;
    return NiDynamicCast<NiTriShape>(node->GetAt(0));
}

}  // namespace

TEST(FadeoutVolumeHull, SquareInAnyOrderStartsAtTheLowestCorner) {
    const Points orders[] = {
        {NiPoint3(10, 0, 10), NiPoint3(0, 0, 0), NiPoint3(0, 0, 10), NiPoint3(10, 0, 0)},
        {NiPoint3(0, 0, 10), NiPoint3(10, 0, 10), NiPoint3(10, 0, 0), NiPoint3(0, 0, 0)},
        kVolumeSquare,
    };
    for (const Points& points : orders) EXPECT_EQ(FadeoutVolumeGen::ComputeConvexHull(points), kVolumeSquare);
}

// (5, 2, 0) lies between the pivot and the corner (10, 3, 0), and (0, 7, 5)
// on the closing edge: both go, the corner stays.
TEST(FadeoutVolumeHull, ConcaveAndCollinearPointsAreDropped) {
    const Points points{NiPoint3(0, 1, 0), NiPoint3(5, 2, 0),  NiPoint3(10, 3, 0), NiPoint3(10, 4, 10),
                        NiPoint3(5, 5, 4), NiPoint3(0, 6, 10), NiPoint3(0, 7, 5)};
    const Points expected{NiPoint3(0, 1, 0), NiPoint3(10, 3, 0), NiPoint3(10, 4, 10), NiPoint3(0, 6, 10)};
    // The hull keeps every point's own height.
    EXPECT_EQ(FadeoutVolumeGen::ComputeConvexHull(points), expected);
    // Collinear points along a slanted edge from the pivot, in either order.
    const Points slanted{NiPoint3(0, 0, 0), NiPoint3(4, 1, 4), NiPoint3(2, 0, 2), NiPoint3(-4, 0, 4)};
    const Points slantedHull{NiPoint3(0, 0, 0), NiPoint3(4, 1, 4), NiPoint3(-4, 0, 4)};
    EXPECT_EQ(FadeoutVolumeGen::ComputeConvexHull(slanted), slantedHull);
    const Points reversed{NiPoint3(0, 0, 0), NiPoint3(2, 0, 2), NiPoint3(-4, 0, 4), NiPoint3(4, 1, 4)};
    EXPECT_EQ(FadeoutVolumeGen::ComputeConvexHull(reversed), slantedHull);
}

TEST(FadeoutVolumeHull, FewPointsComeBackUnchanged) {
    const Points two{NiPoint3(3, 0, 1), NiPoint3(-1, 0, 0)};
    EXPECT_EQ(FadeoutVolumeGen::ComputeConvexHull(two), two);
    EXPECT_TRUE(FadeoutVolumeGen::ComputeConvexHull({}).empty());
    // Points without a place never reach the sort.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Points withNan{NiPoint3(0, 0, 0), NiPoint3(nan, 0, 1), NiPoint3(10, 0, 0), NiPoint3(10, 0, 10),
                         NiPoint3(0, 0, 10)};
    EXPECT_EQ(FadeoutVolumeGen::ComputeConvexHull(withNan), kVolumeSquare);
}

TEST_F(FadeoutVolume, PrismFollowsTheBorderHeights) {
    PostedRequests render;
    const Points triangle{NiPoint3(0, 1, 0), NiPoint3(4, 2, 0), NiPoint3(0, 3, 4)};
    SceneGeometryGenPtr volume = new FadeoutVolumeGen(triangle, -2.0f, false);
    NiTriShape* prism = PrismOf(*volume);
    ASSERT_NE(prism, nullptr);
    NiTriShapeData* data = NiDynamicCast<NiTriShapeData>(prism->GetModelData());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetVertexCount(), 6);
    EXPECT_EQ(data->GetVertices()[0], NiPoint3(0, -1, 0));
    EXPECT_EQ(data->GetVertices()[1], NiPoint3(0, 3, 0));
    EXPECT_EQ(data->GetVertices()[5], NiPoint3(0, 5, 4));
    EXPECT_EQ(data->GetNormals(), nullptr);
    EXPECT_EQ(data->GetColors(), nullptr);
    ASSERT_EQ(data->GetTriangleCount(), 8);
    const std::vector<std::uint16_t> expected{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5,
                                              4, 5, 0, 0, 5, 1, 0, 2, 4, 1, 5, 3};
    EXPECT_EQ(std::vector<std::uint16_t>(data->GetTriList(), data->GetTriList() + 24), expected);
    EXPECT_TRUE(render.Take().empty());  // built, not shown
    EXPECT_EQ(volume->GetRenderFlags(), 5);
    EXPECT_EQ(volume->GetRenderMode(), 1);
}

TEST_F(FadeoutVolume, BadInputBuildsNoPrismAndNoWall) {
    PostedRequests render;
    PhysicsWorldAnswer physics;
    struct Case {
        Points points;
        float height;
    };
    const Case cases[] = {{{NiPoint3(0, 0, 0), NiPoint3(1, 0, 0)}, 200.0f}, {kVolumeSquare, 0.0f}};
    for (const Case& c : cases) {
        NiRefPtr<FadeoutVolumeGen> volume = new FadeoutVolumeGen(c.points, c.height, true);
        EXPECT_EQ(volume->GetNode()->GetChildCount(), 0);
        ASSERT_NE(volume->GetPhysicsHolder(), nullptr);
        EXPECT_EQ(volume->GetPhysicsHolder()->GetBody(), nullptr);
        volume->Start();
        EXPECT_EQ(physics.world.GetKitWorld().GetBodyCount(), 0);
        volume->Stop();
    }
    render.Take();
}

TEST_F(FadeoutVolume, TooManyPointsForSixteenBitIndicesAreRefused) {
    FadeoutVolumeGen volume(kVolumeSquare, 1.0f, false);
    Points circle;
    for (std::size_t i = 0; i <= FadeoutVolumeGen::kMaxHullPoints; ++i)
        circle.push_back(NiPoint3(float(i), 0, 0));
    EXPECT_FALSE(volume.BuildPrism(circle, 1.0f));
    EXPECT_EQ(volume.GetNode()->GetChildCount(), 1);  // the old prism stays
    EXPECT_TRUE(volume.BuildPrism(kVolumeSquare, 1.0f));
}

TEST_F(FadeoutVolume, WarnsAboutDroppedBorderPoints) {
    GlobalLogCapture::Clear();
    FadeoutVolumeGen volume({NiPoint3(0, 0, 0), NiPoint3(5, 0, 0), NiPoint3(10, 0, 0), NiPoint3(10, 0, 10),
                             NiPoint3(5, 0, 2), NiPoint3(0, 0, 10)},
                            200.0f, false);
    if (!GlobalLogCapture::Available()) GTEST_SKIP();
    const auto lines = GlobalLogCapture::AtLevel(3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], u"Warning: FadeoutVolumeGen discarded 2 border points to get a convex hull");
}

TEST_F(FadeoutVolume, StartStopAndRenderSettingsPostTheirRequests) {
    PostedRequests render;
    NiRefPtr<FadeoutVolumeGen> volume = new FadeoutVolumeGen(kVolumeSquare, 200.0f, false);
    volume->SetRenderMode(2);
    volume->SetRenderFlags(71);
    EXPECT_TRUE(render.Take().empty());

    volume->Start();
    auto posted = render.Take();
    ASSERT_EQ(posted.size(), 1u);
    auto* add = static_cast<RenderMessage10009*>(posted[0].get());
    ASSERT_EQ(add->m_id, 10009u);
    EXPECT_EQ(add->m_renderFlags, 71u);
    EXPECT_EQ(add->m_renderMode, 2u);
    EXPECT_EQ(add->m_object.Get(), volume->GetNode().Get());
    EXPECT_FALSE(add->m_flag2);

    volume->SetRenderFlags(24);
    posted = render.Take();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]->m_id, 10020u);
    EXPECT_EQ(static_cast<RenderMessage10009*>(posted[1].get())->m_renderFlags, 24u);

    volume->SetRenderFlags(SceneGeometryGen::kOtherAddRequest);
    posted = render.Take();
    ASSERT_EQ(posted.size(), 2u);
    auto* other = static_cast<RenderMessage10011*>(posted[1].get());
    ASSERT_EQ(other->m_id, 10011u);
    EXPECT_EQ(other->m_kind, 2u);
    EXPECT_EQ(other->m_flag1, 0);
    EXPECT_EQ(other->m_flag2, 0);

    // Rebuilding an active prism re-posts it.
    EXPECT_TRUE(volume->BuildPrism(kVolumeSquare, 10.0f));
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10011}));

    // Releasing an active volume takes it out of the scene.
    NiNode* node = volume->GetNode();
    volume = nullptr;
    posted = render.Take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->m_id, 10020u);
    EXPECT_EQ(static_cast<RenderMessage10020*>(posted[0].get())->m_object.Get(), node);
}

TEST_F(FadeoutVolume, AttachToParentOnlyOnChange) {
    NiRefPtr<NiNode> parent = new NiNode(1);
    parent->SetTranslate(NiPoint3(1, 2, 3));
    parent->Update(0.0f, true);
    PhysicsWorldAnswer physics;
    NiRefPtr<FadeoutVolumeGen> volume = new FadeoutVolumeGen(kVolumeSquare, 200.0f, true);
    volume->AttachToParent(parent);
    EXPECT_EQ(volume->GetNode()->GetParent(), parent.Get());
    EXPECT_TRUE(volume->GetNode()->IsSearchExcluded());
    EXPECT_EQ(volume->GetNode()->GetWorldTranslate(), NiPoint3(1, 2, 3));
    PeRigidBodyBase* body = volume->GetPhysicsHolder()->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetPosition().x, 1.0f);
    EXPECT_EQ(body->GetPosition().z, 3.0f);

    // The same parent again: the node is not updated (its world place stays stale).
    parent->SetTranslate(NiPoint3(7, 7, 7));
    volume->AttachToParent(parent);
    EXPECT_EQ(volume->GetNode()->GetWorldTranslate(), NiPoint3(1, 2, 3));

    volume->AttachToParent(nullptr);
    EXPECT_EQ(volume->GetNode()->GetParent(), nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0);
}
