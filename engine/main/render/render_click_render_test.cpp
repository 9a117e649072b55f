#include "engine/culling/frustum_planes.h"
#include "engine/engine_testutil.h"
#include "engine/main/accumulator.h"
#include "engine/main/accumulator_testutil.h"
#include "engine/main/camera.h"
#include "engine/main/node.h"
#include "engine/main/render/geometry_array_drawing.h"
#include "engine/main/render_click.h"
#include "engine/main/renderer_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace render_click_render_test {

// Remembers every background colour set and the draws of the click.
class ColorRenderer : public NiTestRenderer {
public:
    void SetBackgroundColor(const NiColorA& kColor) override {
        m_kSets.push_back(kColor);
        NiTestRenderer::SetBackgroundColor(kColor);
    }
    std::vector<NiColorA> m_kSets;
};

class CountingClick : public NiRenderClick {
public:
    std::uint32_t GetNumObjectsDrawn() const override { return 0; }
    float GetCullTime() const override { return 0.0f; }
    float GetRenderTime() const override { return 0.0f; }
    void Draw(std::uint32_t uiFrameID) override {
        ++m_uiDraws;
        m_uiLastFrame = uiFrameID;
    }
    void SetFlags(std::uint16_t usFlags) { m_usFlags = usFlags; }
    void SetClearFlags(std::uint32_t uiFlags) { m_uiClearFlags = uiFlags; }
    std::uint32_t m_uiDraws = 0;
    std::uint32_t m_uiLastFrame = 0;
};

struct CallbackLog {
    bool m_bAnswer = true;
    int m_iPre = 0;
    int m_iPost = 0;
};

bool PreCallback(NiRenderClick*, void* pvData) {
    auto* pkLog = static_cast<CallbackLog*>(pvData);
    ++pkLog->m_iPre;
    return pkLog->m_bAnswer;
}

void PostCallback(NiRenderClick*, void* pvData) { ++static_cast<CallbackLog*>(pvData)->m_iPost; }

// Adds the scene root's children.
class ChildCuller : public NiCullingProcess {
public:
    ChildCuller() : NiCullingProcess(nullptr) {}
    void Cull(NiCamera*, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet) override {
        auto* pkNode = NiDynamicCast<NiNode>(pkScene);
        for (std::uint16_t i = 0; pkNode && i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i)) {
                pkVisibleSet->Add(*pkChild);
            }
        }
    }
};

class RenderClickRenderTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spRenderer = m_pkRenderer = new ColorRenderer;
        m_pkRenderer->SetBackgroundColor(kRendererColor);
        m_pkRenderer->m_kSets.clear();
        m_spOther = new NiTestRenderTargetGroup(64, 64);
        ASSERT_TRUE(m_pkRenderer->BeginFrame());
        ASSERT_TRUE(
            m_pkRenderer->BeginUsingRenderTargetGroup(m_pkRenderer->GetDefaultRenderTargetGroup(), 0));
        m_pkRenderer->m_kCounts = {};
        m_spClick = new CountingClick;
        m_spClick->SetBackgroundColor(kClickColor);
    }
    void TearDown() override {
        if (m_pkRenderer->IsRenderTargetGroupActive()) {
            m_pkRenderer->EndUsingRenderTargetGroup();
        }
        m_pkRenderer->EndFrame();
        m_spClick = nullptr;
        m_spOther = nullptr;
        m_spRenderer = nullptr;
        NiEngineTest::TearDown();
    }
    NiColorA RendererColor() const {
        NiColorA kColor;
        m_pkRenderer->GetBackgroundColor(kColor);
        return kColor;
    }

    static constexpr NiColorA kRendererColor{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr NiColorA kClickColor{0.9f, 0.8f, 0.7f, 0.5f};
    ColorRenderer* m_pkRenderer = nullptr;
    NiRendererPtr m_spRenderer;
    NiRenderTargetGroupPtr m_spOther;
    NiRefPtr<CountingClick> m_spClick;
};

TEST_F(RenderClickRenderTest, FalsePreProcessingSkipsEverything) {
    CallbackLog kLog;
    kLog.m_bAnswer = false;
    m_spClick->SetPreProcessingCallback(&PreCallback, &kLog);
    m_spClick->SetPostProcessingCallback(&PostCallback, &kLog);
    m_spClick->SetTargetGroup(m_spOther);
    m_spClick->SetClearAll(true);
    m_spClick->SetFlags(0);
    m_spClick->Render(4);
    EXPECT_EQ(kLog.m_iPre, 1);
    EXPECT_EQ(kLog.m_iPost, 0);
    EXPECT_EQ(m_spClick->m_uiDraws, 0u);
    EXPECT_EQ(m_pkRenderer->GetCurrentRenderTargetGroup(), m_pkRenderer->GetDefaultRenderTargetGroup());
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 0u);
    EXPECT_TRUE(m_pkRenderer->m_kSets.empty());

    kLog.m_bAnswer = true;
    m_spClick->Render(5);
    EXPECT_EQ(kLog.m_iPost, 1);
    EXPECT_EQ(m_spClick->m_uiLastFrame, 5u);
    EXPECT_EQ(m_pkRenderer->GetCurrentRenderTargetGroup(), m_spOther.Get());
}

TEST_F(RenderClickRenderTest, ClearModeZero) {
    m_spClick->SetClearAll(false);
    m_spClick->SetFlags(0);
    m_spClick->Render(1);  // the current (default) group
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 0u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiBeginUsingRenderTargetGroup, 0u);
    EXPECT_TRUE(m_pkRenderer->m_kSets.empty());
    EXPECT_EQ(m_spClick->m_uiDraws, 1u);

    m_spClick->SetTargetGroup(m_spOther);
    m_spClick->Render(2);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiEndUsingRenderTargetGroup, 1u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiBeginUsingRenderTargetGroup, 1u);
    EXPECT_EQ(m_pkRenderer->m_uiLastClearFlags, 0u);
    EXPECT_EQ(m_pkRenderer->GetCurrentRenderTargetGroup(), m_spOther.Get());
}

// The colour each flag combination leaves, for a clear of the current group
// and for a switch to another one.
TEST_F(RenderClickRenderTest, BackgroundColourByFlags) {
    struct Case {
        std::uint16_t usFlags;
        bool bSwitch;
        std::size_t uiSets;
        NiColorA kAfter;
    };
    const Case akCases[] = {
        {0x0, false, 2, kRendererColor}, {0x0, true, 2, kRendererColor}, {0x2, false, 0, kRendererColor},
        {0x2, true, 0, kRendererColor},  {0x4, false, 1, kClickColor},   {0x4, true, 1, kClickColor},
        {0x6, false, 0, kRendererColor},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << "flags " << kCase.usFlags << " switch " << kCase.bSwitch);
        m_pkRenderer->SetBackgroundColor(kRendererColor);
        m_pkRenderer->m_kSets.clear();
        m_pkRenderer->m_kCounts = {};
        if (m_pkRenderer->GetCurrentRenderTargetGroup() != m_pkRenderer->GetDefaultRenderTargetGroup()) {
            m_pkRenderer->EndUsingRenderTargetGroup();
            m_pkRenderer->BeginUsingRenderTargetGroup(m_pkRenderer->GetDefaultRenderTargetGroup(), 0);
            m_pkRenderer->m_kCounts = {};
        }
        m_spClick->SetFlags(kCase.usFlags);
        m_spClick->SetClearAll(true);
        m_spClick->SetTargetGroup(kCase.bSwitch ? m_spOther.Get() : nullptr);
        m_spClick->Render(1);
        EXPECT_EQ(m_pkRenderer->m_kSets.size(), kCase.uiSets);
        if (kCase.uiSets > 0) {
            EXPECT_EQ(m_pkRenderer->m_kSets[0], kClickColor);
        }
        EXPECT_EQ(RendererColor(), kCase.kAfter);
        if (kCase.bSwitch) {
            EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiBeginUsingRenderTargetGroup, 1u);
            EXPECT_EQ(m_pkRenderer->m_uiLastClearFlags, 7u);
        } else {
            EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 1u);
            EXPECT_EQ(m_pkRenderer->m_kLastClearRect, m_spClick->GetViewport());
        }
    }
}

TEST_F(RenderClickRenderTest, CullSceneToArrayCountsOnlyItsAdditions) {
    NiRefPtr<NiNode> spScene = new NiNode;
    std::vector<const NiDrawnGeometry*> kLog;
    for (int i = 1; i <= 3; ++i) {
        spScene->AttachChild(new NiDrawnGeometry(&kLog, i));
    }
    NiCameraPtr spCamera = new NiCamera;
    NiRefPtr<ChildCuller> spCuller = new ChildCuller;
    NiVisibleArray kArray;
    EXPECT_EQ(NiCullSceneToArray(spCamera, spScene, spCuller, kArray, true), 3u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetCameraData, 1u);
    EXPECT_EQ(NiCullSceneToArray(spCamera, spScene, spCuller, kArray, false), 3u);
    EXPECT_EQ(kArray.GetCount(), 6u);
    EXPECT_EQ(NiCullSceneToArray(spCamera, spScene, spCuller, kArray, true), 3u);
    EXPECT_EQ(kArray.GetCount(), 3u);
    // Missing pieces answer 0 and leave the array alone.
    EXPECT_EQ(NiCullSceneToArray(nullptr, spScene, spCuller, kArray, true), 0u);
    EXPECT_EQ(NiCullSceneToArray(spCamera, nullptr, spCuller, kArray, true), 0u);
    EXPECT_EQ(NiCullSceneToArray(spCamera, spScene, nullptr, kArray, true), 0u);
    EXPECT_EQ(kArray.GetCount(), 3u);

    // Without an accumulator the array is drawn at once, in order.
    EXPECT_EQ(NiDrawGeometryArrayWithCamera(spCamera, kArray), 3u);
    EXPECT_EQ(NiDrawnIds(kLog), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(NiDrawGeometryArrayWithCamera(nullptr, kArray), 0u);
    EXPECT_EQ(kLog.size(), 3u);
}

TEST_F(RenderClickRenderTest, DrawThroughTheAccumulator) {
    NiRefPtr<NiNode> spScene = new NiNode;
    std::vector<const NiDrawnGeometry*> kLog;
    NiVisibleArray kArray;
    for (int i = 1; i <= 3; ++i) {
        NiDrawnGeometry* pkGeometry = new NiDrawnGeometry(&kLog, i, NiBound(NiPoint3(float(i), 0, 0), 1.0f));
        spScene->AttachChild(pkGeometry);
        kArray.Add(*pkGeometry);
    }
    spScene->Update(0.0f);
    NiCameraPtr spCamera = new NiCamera;
    m_pkRenderer->SetSorter(new NiBackToFrontAccumulator);
    EXPECT_EQ(NiDrawGeometryArrayWithCamera(spCamera, kArray), 3u);
    EXPECT_EQ(NiDrawnIds(kLog), (std::vector<int>{3, 2, 1}));  // farthest first
    EXPECT_EQ(m_pkRenderer->GetSorter()->GetCamera(), nullptr);
    m_pkRenderer->SetSorter(nullptr);
}

TEST(FrustumPlanesTest, PerspectiveSidesAt45Degrees) {
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 100.0f, false));
    spCamera->SetTranslate(NiPoint3(0.0f, 0.0f, 5.0f));
    spCamera->Update(0.0f);
    NiFrustumPlanes kPlanes;
    kPlanes.SetActivePlanes(0x5);
    spCamera->ComputeFrustumPlanes(kPlanes);
    EXPECT_EQ(kPlanes.GetActivePlanes(), 0x5u);  // the mask is the caller's
    const NiPoint3 kD = spCamera->GetWorldDirection();
    const NiPoint3 kL = spCamera->GetWorldLocation();
    EXPECT_EQ(kPlanes.GetPlane(NiFrustumPlanes::NEAR_PLANE).GetNormal(), kD);
    EXPECT_FLOAT_EQ(kPlanes.GetPlane(NiFrustumPlanes::NEAR_PLANE).GetConstant(), kD.Dot(kL) + 1.0f);
    EXPECT_FLOAT_EQ(kPlanes.GetPlane(NiFrustumPlanes::FAR_PLANE).GetConstant(), -(kD.Dot(kL) + 100.0f));
    for (std::uint32_t uiPlane = NiFrustumPlanes::LEFT_PLANE; uiPlane <= NiFrustumPlanes::BOTTOM_PLANE;
         ++uiPlane) {
        SCOPED_TRACE(uiPlane);
        const NiPlane& kPlane = kPlanes.GetPlane(uiPlane);
        EXPECT_NEAR(kPlane.GetNormal().Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(kPlane.GetNormal().Dot(kD), std::sqrt(0.5f), 1e-6f);  // 45 degrees, facing inward
        EXPECT_NEAR(kPlane.GetConstant(), kPlane.GetNormal().Dot(kL), 1e-5f);
    }
}

}  // namespace render_click_render_test
