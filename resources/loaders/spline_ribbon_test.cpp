#include "resources/loaders/spline_ribbon.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/requests/requests_11000.h"
#include "engine/main/alpha_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/stencil_property.h"
#include "engine/engine_testutil.h"

class SplineRibbon : public NiEngineTest {};

namespace {

struct Ribbon {
    explicit Ribbon(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
            sides.emplace_back(0.0f, 1.0f, 0.0f);
            colours.emplace_back(static_cast<float>(i), 0.0f, 0.0f, 1.0f);
        }
    }
    NiRefPtr<NiNode> Build(float step, bool doubleSided = false) {
        return BuildSplineRibbon(static_cast<std::uint32_t>(points.size()), points.data(), sides.data(),
                                 colours.data(), step, doubleSided, 2.0f);
    }
    std::vector<NiPoint3> points;
    std::vector<NiPoint3> sides;
    std::vector<NiColorA> colours;
};

NiTriShapeData* DataOf(NiNode* node) {
    auto* shape = NiDynamicCast<NiTriShape>(node->GetAt(0));
    return shape ? NiDynamicCast<NiTriShapeData>(shape->GetModelData()) : nullptr;
}

}  // namespace

TEST_F(SplineRibbon, CatmullRomPassesThroughTheMiddlePoints) {
    const NiPoint3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 1), p3(4, 0, 0);
    EXPECT_EQ(CatmullRomPoint(p0, p1, p2, p3, 0.0f), p1);
    const NiPoint3 end = CatmullRomPoint(p0, p1, p2, p3, 1.0f);
    EXPECT_NEAR(end.x, 3.0f, 1e-6f);
    EXPECT_NEAR(end.z, 1.0f, 1e-6f);
    // Evenly spaced points on a line: the curve moves evenly along it.
    const NiPoint3 half =
        CatmullRomPoint(NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(2, 0, 0), NiPoint3(3, 0, 0), 0.5f);
    EXPECT_NEAR(half.x, 1.5f, 1e-6f);
}

TEST_F(SplineRibbon, FourPointsQuarterStep) {
    Ribbon ribbon(4);
    NiRefPtr<NiNode> node = ribbon.Build(0.25f);
    ASSERT_NE(node, nullptr);
    NiTriShapeData* data = DataOf(node);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetVertexCount(), 6);
    EXPECT_EQ(data->GetTriangleCount(), 4);
    // Sample t = 0.25 between points 1 and 2; side (0, 1, 0) × d (1, 0, 0) = (0, 0, -1).
    EXPECT_NEAR(data->GetVertices()[0].x, 1.25f, 1e-6f);
    EXPECT_NEAR(data->GetVertices()[0].z, 1.0f, 1e-6f);
    EXPECT_NEAR(data->GetVertices()[1].z, -1.0f, 1e-6f);
    EXPECT_NEAR(data->GetColors()[0].r, 1.25f, 1e-6f);
    EXPECT_EQ(data->GetNormals()[0], NiPoint3(0, 1, 0));
    EXPECT_EQ(data->GetTextures()[5], NiPoint2(1, 2));
    const std::vector<std::uint16_t> triangles{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
    EXPECT_EQ(std::vector<std::uint16_t>(data->GetTriList(), data->GetTriList() + 12), triangles);
    auto* alpha = NiDynamicCast<NiAlphaProperty>(node->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->GetAlphaBlending());
    EXPECT_EQ(node->GetProperty(NiProperty::STENCIL), nullptr);
}

TEST_F(SplineRibbon, LaterSegmentsStartAtZeroAndDoubleSidedNormals) {
    Ribbon ribbon(6);
    NiRefPtr<NiNode> node = ribbon.Build(0.5f, true);
    ASSERT_NE(node, nullptr);
    NiTriShapeData* data = DataOf(node);
    EXPECT_EQ(data->GetVertexCount(), 2 * (1 + 2 + 2));
    EXPECT_EQ(data->GetNormals()[0], NiPoint3(2, 0, 0));  // d · normal scale
    auto* stencil = NiDynamicCast<NiStencilProperty>(node->GetProperty(NiProperty::STENCIL));
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->GetDrawMode(), NiStencilProperty::DRAW_BOTH);
}

TEST_F(SplineRibbon, BadInputIsNull) {
    EXPECT_EQ(Ribbon(4).Build(0.0f), nullptr);
    EXPECT_EQ(Ribbon(5).Build(1.5f), nullptr);
    EXPECT_EQ(Ribbon(3).Build(0.25f), nullptr);
    EXPECT_EQ(Ribbon(0).Build(0.25f), nullptr);
    EXPECT_EQ(Ribbon(4).Build(std::numeric_limits<float>::quiet_NaN()), nullptr);
    // A step so small that t + step == t would never end the walk.
    EXPECT_EQ(Ribbon(4).Build(1e-9f), nullptr);
    // Past 65535 vertices.
    EXPECT_EQ(Ribbon(6).Build(kMinRibbonStep), nullptr);
    EXPECT_NE(Ribbon(4).Build(kMinRibbonStep), nullptr);
    // All points at one place: a ribbon of length 0, still finite.
    Ribbon still(4);
    for (NiPoint3& p : still.points) p = NiPoint3(1, 1, 1);
    NiRefPtr<NiNode> node = still.Build(0.5f);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(DataOf(node)->GetVertices()[0], NiPoint3(1, 1, 1));
}

TEST_F(SplineRibbon, RequestChecksItsArrays) {
    ResMgrMessage11020 request;
    Ribbon ribbon(4);
    request.m_count = 4;
    request.m_points = ribbon.points;
    request.m_sides = ribbon.sides;
    request.m_colours = ribbon.colours;
    request.m_step = 0.25f;
    EXPECT_TRUE(BuildSplineRibbon(request));
    EXPECT_NE(request.m_result, nullptr);
    request.m_count = 5;
    EXPECT_FALSE(BuildSplineRibbon(request));
    EXPECT_EQ(request.m_result, nullptr);
}
