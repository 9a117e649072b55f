#include "resources/geometry/box_outline.h"

#include <gtest/gtest.h>

#include "client/core/requests/requests_10000.h"
#include "engine/main/alpha_property.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/material_property.h"
#include "engine/main/screen_elements.h"
#include "engine/main/screen_elements_data.h"
#include "resources/geometry/geometry_testutil.h"
#include "engine/engine_testutil.h"

class BoxOutlineTest : public NiEngineTest {};
class SelectionMarqueeTest : public NiEngineTest {};

TEST_F(BoxOutlineTest, SetShowsOnceAndChangesRebuild) {
    PostedRequests render;
    BoxOutline outline;
    EXPECT_EQ(outline.GetNode()->GetName(), NiSharedString("box"));
    outline.SetBounds(NiPoint3(0, 0, 0), NiPoint3(1, 1, 1));  // not built: nothing
    outline.Show(true);
    EXPECT_TRUE(render.Take().empty());

    const NiColorA red(1, 0, 0, 1);
    outline.Set(2, AxisAlignedBox(NiPoint3(0, 0, 0), NiPoint3(1, 2, 3)), red);
    auto posted = render.Take();
    ASSERT_EQ(posted.size(), 1u);
    auto* add = static_cast<RenderMessage10009*>(posted[0].get());
    EXPECT_EQ(add->m_renderFlags, 11u);
    EXPECT_EQ(add->m_renderMode, 2u);
    EXPECT_TRUE(add->m_flag2);
    ASSERT_EQ(outline.GetNode()->GetChildCount(), 1);
    EXPECT_NE(NiDynamicCast<NiLines>(outline.GetNode()->GetAt(0)), nullptr);

    outline.Show(true);
    outline.SetColour(red);
    outline.SetBounds(NiPoint3(0, 0, 0), NiPoint3(1, 2, 3));
    EXPECT_TRUE(render.Take().empty());

    outline.SetColour(NiColorA(1, 0, 0, 0.5f));
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10009}));
    outline.SetBounds(NiPoint3(-1, 0, 0), NiPoint3(1, 2, 3));
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020, 10009}));
    NiPoint3 min;
    NiPoint3 max;
    outline.GetBounds(min, max);
    EXPECT_EQ(min, NiPoint3(-1, 0, 0));
    EXPECT_EQ(outline.GetNode()->GetChildCount(), 1);

    outline.Show(false);
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020}));
    outline.Show(true);
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10009}));
    outline.Clear();
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020}));
    EXPECT_EQ(outline.GetNode()->GetChildCount(), 0);
    EXPECT_FALSE(outline.IsBuilt());
}

TEST_F(SelectionMarqueeTest, RectangleInNormalisedScreenCoordinates) {
    PostedRequests render;
    SelectionMarquee marquee;
    auto* element = NiDynamicCast<NiScreenElements>(marquee.GetNode()->GetAt(0));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), NiSharedString("marquee"));
    auto* material = NiDynamicCast<NiMaterialProperty>(element->GetProperty(NiProperty::MATERIAL));
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetAlpha(), 0.3f);
    auto* alpha = NiDynamicCast<NiAlphaProperty>(element->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->GetAlphaBlending());
    EXPECT_FALSE(alpha->GetAlphaTesting());

    for (auto corners : {std::pair{NiPoint2(300, 200), NiPoint2(100, 50)},
                         std::pair{NiPoint2(100, 200), NiPoint2(300, 50)}}) {
        marquee.SetRect(corners.first, corners.second);
        const NiPoint3* v = element->GetModelData()->GetVertices();
        EXPECT_NEAR(v[0].x, 0.125f, 1e-6f);
        EXPECT_NEAR(v[0].y, 0.0833333f, 1e-6f);
        EXPECT_NEAR(v[2].x - v[0].x, 0.25f, 1e-6f);
        EXPECT_NEAR(v[2].y - v[0].y, 0.25f, 1e-6f);
    }
    // No screen: nothing changes.
    render.answerWidth = 0;
    marquee.SetRect(NiPoint2(0, 0), NiPoint2(800, 600));
    EXPECT_NEAR(element->GetModelData()->GetVertices()[0].x, 0.125f, 1e-6f);

    element->GetModelData()->GetColors()[0] = NiColorA(1, 1, 1, 1);
    marquee.ResetColour();
    EXPECT_EQ(element->GetModelData()->GetColors()[0].g, 1.0f);
    EXPECT_EQ(element->GetModelData()->GetColors()[0].r, 0.0f);
    EXPECT_FLOAT_EQ(element->GetModelData()->GetColors()[3].a, 0.3f);

    marquee.Show(1);
    marquee.Show(1);
    auto posted = render.Take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(static_cast<RenderMessage10009*>(posted[0].get())->m_renderFlags, 16u);
    marquee.Hide();
    marquee.Hide();
    EXPECT_EQ(render.TakeIds(), (std::vector<std::uint32_t>{10020}));
}
