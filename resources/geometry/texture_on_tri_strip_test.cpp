#include "resources/geometry/texture_on_tri_strip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/records/game_extra_data.h"
#include "client/core/requests/requests_10000.h"
#include "engine/engine_testutil.h"
#include "resources/geometry/geometry_testutil.h"

class TextureOnTriStripTest : public NiEngineTest {};

namespace {

// Two pairs 12 units apart along x.
const std::vector<NiPoint3> kTwelveLong{NiPoint3(0, 0, 0), NiPoint3(0, 0, 1), NiPoint3(12, 0, 0),
                                        NiPoint3(12, 0, 1)};

}  // namespace

TEST_F(TextureOnTriStripTest, ShowLoadsTheTextureThenBuilds) {
    PostedRequests render;
    FakeTextureLoads loads;
    NiRefPtr<TextureOnTriStrip> strip = new TextureOnTriStrip;
    strip->Show(2, kTwelveLong, "textures/path.dds", NiColorA(1, 0, 0, 1));
    ASSERT_EQ(loads.loads.size(), 1u);
    EXPECT_EQ(loads.loads[0].path, "textures/path.dds");
    EXPECT_EQ(strip->GetPendingRequest(), 100u);
    const std::vector<NiPoint2> expected{NiPoint2(0, 0), NiPoint2(0, 1), NiPoint2(2, 0), NiPoint2(2, 1)};
    EXPECT_EQ(strip->GetTexCoords(), expected);
    EXPECT_EQ(strip->GetStrip(), nullptr);
    EXPECT_TRUE(render.Take().empty());

    // Showing again while shown does nothing.
    strip->Show(2, kTwelveLong, "other.dds", NiColorA(1, 0, 0, 1));
    EXPECT_EQ(loads.loads.size(), 1u);

    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    loads.Complete(loads.loads[0], texturing);
    EXPECT_EQ(strip->GetPendingRequest(), 0xFFFFFFFFu);
    ASSERT_NE(strip->GetStrip(), nullptr);
    NiGeometryData* data = strip->GetStrip()->GetModelData();
    EXPECT_EQ(data->GetVertexCount(), 4);
    EXPECT_EQ(data->GetTextures()[2], NiPoint2(2, 0));
    EXPECT_EQ(data->GetColors()[3].r, 1.0f);
    EXPECT_EQ(strip->GetStrip()->GetTriangleCount(), 2);
    EXPECT_EQ(strip->GetStrip()->GetProperty(NiProperty::TEXTURING), texturing.Get());
    EXPECT_NE(strip->GetNode()->GetOwnedObject(), nullptr);
    auto posted = render.Take();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]->m_id, 10020u);
    auto* add = static_cast<RenderMessage10009*>(posted[1].get());
    EXPECT_EQ(add->m_renderFlags, 10u);
    EXPECT_EQ(add->m_renderMode, 2u);

    // Clear keeps the texture: the next Show builds at once.
    strip->Clear();
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020}));
    EXPECT_EQ(strip->GetStrip(), nullptr);
    strip->Show(1, kTwelveLong, "textures/path.dds", NiColorA(1, 0, 0, 1));
    EXPECT_EQ(loads.loads.size(), 1u);
    EXPECT_NE(strip->GetStrip(), nullptr);
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10009}));

    strip->SetHidden(true);
    EXPECT_TRUE(strip->GetStrip()->GetAppCulled());
    strip = nullptr;
    EXPECT_TRUE(loads.cancelled.empty());
}

TEST_F(TextureOnTriStripTest, ShortRibbonIsStretchedNotRepeated) {
    FakeTextureLoads loads;
    NiRefPtr<TextureOnTriStrip> strip = new TextureOnTriStrip;
    strip->Show(1, {NiPoint3(0, 0, 0), NiPoint3(0, 0, 1), NiPoint3(5, 0, 0), NiPoint3(5, 0, 1)}, "t.dds",
                NiColorA(1, 1, 1, 1));
    for (const NiPoint2& uv : strip->GetTexCoords()) EXPECT_EQ(uv.x, 0.0f);
    strip->Clear();
    // All even points in one place: length 0, u = 0 rather than 0 / 0.
    strip->Show(1, {NiPoint3(1, 0, 0), NiPoint3(0, 0, 1), NiPoint3(1, 0, 0)}, "t.dds", NiColorA(1, 1, 1, 1));
    for (const NiPoint2& uv : strip->GetTexCoords()) EXPECT_EQ(uv.x, 0.0f);
    EXPECT_EQ(strip->GetTexCoords()[1], NiPoint2(0, 1));
}

TEST_F(TextureOnTriStripTest, QuadFacesItsNormal) {
    FakeTextureLoads loads;
    NiRefPtr<TextureOnTriStrip> strip = new TextureOnTriStrip;
    strip->ShowQuad(1, 2.0f, NiPoint3(5, 1, 5), NiPoint3(0, 0, 0), "q.dds", NiColorA(1, 1, 1, 1));
    const std::vector<NiPoint3>& p = strip->GetPoints();
    ASSERT_EQ(p.size(), 4u);
    for (const NiPoint3& point : p) EXPECT_EQ(point.y, 1.0f);  // no normal: horizontal
    EXPECT_NEAR((p[3] - p[0]).Length(), 2.0f * std::sqrt(2.0f), 1e-5f);
    const std::vector<NiPoint2> uv{NiPoint2(0, 0), NiPoint2(0, 1), NiPoint2(1, 0), NiPoint2(1, 1)};
    EXPECT_EQ(strip->GetTexCoords(), uv);

    NiRefPtr<TextureOnTriStrip> upright = new TextureOnTriStrip;
    upright->ShowQuad(1, 2.0f, NiPoint3(0, 0, 0), NiPoint3(0, 0, 3), "q.dds", NiColorA(1, 1, 1, 1));
    for (const NiPoint3& point : upright->GetPoints()) EXPECT_NEAR(point.z, 0.0f, 1e-6f);
}

TEST_F(TextureOnTriStripTest, DestroyedWhileLoadingCancelsAndLateCompletionIsLogged) {
    FakeTextureLoads loads;
    NiRefPtr<TextureOnTriStrip> strip = new TextureOnTriStrip;
    strip->Show(1, kTwelveLong, "t.dds", NiColorA(1, 1, 1, 1));
    const FakeTextureLoads::Load load = loads.loads.at(0);
    strip = nullptr;
    EXPECT_EQ(loads.cancelled, std::vector<std::uint32_t>{100});
    GlobalLogCapture::Clear();
    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    loads.Complete(load, texturing);
    if (!GlobalLogCapture::Available()) GTEST_SKIP();
    const auto lines = GlobalLogCapture::AtLevel(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], u"Attempting To Call DELETED TextureOnTriStrip Callback!");
}

TEST_F(TextureOnTriStripTest, OlderCompletionsAndEmptyLoadsAreIgnored) {
    PostedRequests render;
    FakeTextureLoads loads;
    NiRefPtr<TextureOnTriStrip> strip = new TextureOnTriStrip;
    strip->Show(1, kTwelveLong, "t.dds", NiColorA(1, 1, 1, 1));
    loads.Complete(loads.loads[0], nullptr);  // no object: still pending
    EXPECT_EQ(strip->GetPendingRequest(), 100u);
    EXPECT_EQ(strip->GetStrip(), nullptr);
    FakeTextureLoads::Load older = loads.loads[0];
    older.id = 7;
    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    loads.Complete(older, texturing);
    EXPECT_EQ(strip->GetTexturing(), nullptr);
    EXPECT_EQ(strip->GetStrip(), nullptr);
    loads.Complete(loads.loads[0], texturing);
    ASSERT_NE(strip->GetStrip(), nullptr);
    // A second completion rebuilds with the same coordinates.
    loads.Complete(older, texturing);
    ASSERT_NE(strip->GetStrip(), nullptr);
    EXPECT_NE(strip->GetStrip()->GetModelData()->GetTextures(), nullptr);
    render.Take();
}
