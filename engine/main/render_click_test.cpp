#include "engine/main/render_click.h"

#include "engine/engine_testutil.h"
#include "engine/main/accumulator.h"
#include "engine/main/accumulator_testutil.h"
#include "engine/main/alpha_property.h"
#include "engine/main/effect_state.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/lights.h"
#include "engine/main/node.h"
#include "engine/main/render_step.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/screen_filling_render_view.h"
#include "engine/main/shadow_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render_click_test {

// Counts the culls and adds the geometry of the scene root's children.
class CountingCuller : public NiCullingProcess {
public:
    CountingCuller() : NiCullingProcess(nullptr) {}
    void Cull(NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet) override {
        ++m_uiCulls;
        m_pkLastCamera = pkCamera;
        auto* pkNode = NiDynamicCast<NiNode>(pkScene);
        for (std::uint16_t i = 0; pkNode && i < pkNode->GetArrayCount(); ++i) {
            if (NiAVObject* pkChild = pkNode->GetAt(i)) {
                pkVisibleSet->Add(*pkChild);
            }
        }
    }
    std::uint32_t m_uiCulls = 0;
    NiCamera* m_pkLastCamera = nullptr;
};

// Asks for the input to be drawn in reverse order.
class ReversingProcessor : public NiRenderListProcessor {
public:
    void ProcessBeforeDraw(NiVisibleArray& kInput, NiVisibleArray& kOutput, void* pvData) override {
        m_pvSeenData = pvData;
        for (std::uint32_t i = kInput.GetCount(); i > 0; --i) {
            kOutput.Add(kInput.GetAt(i - 1));
        }
    }
    void ProcessAfterDraw(NiVisibleArray& kOutput, void*) override { m_uiAfterCount = kOutput.GetCount(); }
    void* m_pvSeenData = nullptr;
    std::uint32_t m_uiAfterCount = 0;
};

class ShadowTestRenderer : public NiTestRenderer {
public:
    void SetRenderShadowCasterBackfaces(bool bBackfaces) override { m_kBackfaceCalls.push_back(bBackfaces); }
    std::vector<bool> m_kBackfaceCalls;
};

class RenderClickTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spRenderer = m_pkRenderer = new ShadowTestRenderer;
        m_spScene = new NiNode;
        for (int i = 1; i <= 3; ++i) {
            m_spScene->AttachChild(new NiDrawnGeometry(&m_kLog, i));
        }
        m_spCamera = new NiCamera;
    }
    void TearDown() override {
        m_spCamera = nullptr;
        m_spScene = nullptr;
        m_spRenderer = nullptr;
        NiEngineTest::TearDown();
    }

    ShadowTestRenderer* m_pkRenderer = nullptr;
    NiRendererPtr m_spRenderer;
    NiRefPtr<NiNode> m_spScene;
    NiCameraPtr m_spCamera;
    std::vector<const NiDrawnGeometry*> m_kLog;
};

TEST_F(RenderClickTest, Defaults) {
    NiViewRenderClickPtr spClick = new NiViewRenderClick;
    EXPECT_STREQ(spClick->GetName(), "Render Click");
    EXPECT_EQ(spClick->GetFlags(), 0x3);
    EXPECT_EQ(spClick->GetViewport(), NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(spClick->GetBackgroundColor(), NiColorA(0, 0, 0, 0));
    spClick->SetClearAll(true);
    EXPECT_EQ(spClick->GetClearFlags(), 7u);
    spClick->SetClearAll(false);
    EXPECT_EQ(spClick->GetClearFlags(), 0u);
    spClick->SetFlagBit1(false);
    EXPECT_EQ(spClick->GetFlags(), 0x1);
    EXPECT_STREQ(spClick->GetRTTI()->GetName(), "NiViewRenderClick");

    Ni3DRenderViewPtr spView = new Ni3DRenderView(nullptr, nullptr);
    EXPECT_STREQ(spView->GetName(), "Render View");
    EXPECT_EQ(spView->GetLastFrameID(), 0xFFFFFFFFu);
    EXPECT_EQ(spView->GetVisibleSet().GetAllocatedSize(), 16u);
    EXPECT_TRUE(spView->GetUseCameraViewport());

    NiShadowRenderClickPtr spShadow = new NiShadowRenderClick;
    EXPECT_EQ(spShadow->GetBackgroundColor(), NiColorA(1, 1, 1, 1));
    EXPECT_EQ(spShadow->GetFlags(), 0x1);
    EXPECT_TRUE(spShadow->GetNeedsRender());
    EXPECT_EQ(spShadow->GetGenerator(), nullptr);
}

TEST_F(RenderClickTest, OneCullPerFrameID) {
    NiRefPtr<CountingCuller> spCuller = new CountingCuller;
    Ni3DRenderViewPtr spView = new Ni3DRenderView(m_spCamera, spCuller);
    spView->AddScene(m_spScene);
    NiViewRenderClickPtr spFirst = new NiViewRenderClick;
    NiViewRenderClickPtr spSecond = new NiViewRenderClick;
    spFirst->AddRenderView(spView);
    spSecond->AddRenderView(spView);

    spFirst->Draw(7);
    spFirst->Draw(7);
    spSecond->Draw(7);
    EXPECT_EQ(spCuller->m_uiCulls, 1u);
    EXPECT_EQ(spCuller->m_pkLastCamera, m_spCamera.Get());
    // Every draw drew the kept set.
    EXPECT_EQ(m_kLog.size(), 9u);
    EXPECT_EQ(spSecond->GetNumObjectsDrawn(), 3u);

    spFirst->Draw(8);
    EXPECT_EQ(spCuller->m_uiCulls, 2u);
    EXPECT_EQ(spView->GetVisibleSet().GetCount(), 3u);  // recomputed, not appended

    for (int i = 0; i < 3; ++i) {
        spFirst->Draw(NiRenderView::INVALID_FRAME_ID);
    }
    EXPECT_EQ(spCuller->m_uiCulls, 5u);
    EXPECT_EQ(spView->GetVisibleSet().GetCount(), 3u);
}

TEST_F(RenderClickTest, ClickWithoutViewsKeepsItsStatistics) {
    Ni3DRenderViewPtr spView = new Ni3DRenderView(nullptr, nullptr);
    spView->AddScene(m_spScene);
    NiViewRenderClickPtr spClick = new NiViewRenderClick;
    spClick->AddRenderView(spView);
    spClick->Draw(1);
    EXPECT_EQ(spClick->GetNumObjectsDrawn(), 3u);
    EXPECT_GE(spClick->GetCullTime(), 0.0f);
    EXPECT_GE(spClick->GetRenderTime(), 0.0f);

    NiViewRenderClickPtr spEmpty = new NiViewRenderClick;
    spEmpty->Draw(1);
    EXPECT_EQ(spEmpty->GetNumObjectsDrawn(), 0u);
    EXPECT_EQ(m_kLog.size(), 3u);
}

TEST_F(RenderClickTest, ViewWithoutCullerDrawsAllGeometryOfItsScenes) {
    // A nested node and a second scene: every geometry in walk order.
    NiRefPtr<NiNode> spInner = new NiNode;
    spInner->AttachChild(new NiDrawnGeometry(&m_kLog, 4));
    m_spScene->AttachChild(spInner);
    NiDrawnGeometryPtr spLoose = new NiDrawnGeometry(&m_kLog, 5);
    Ni3DRenderViewPtr spView = new Ni3DRenderView(m_spCamera, nullptr);
    spView->AddScene(m_spScene);
    spView->AddScene(spLoose);
    NiViewRenderClickPtr spClick = new NiViewRenderClick;
    spClick->AddRenderView(spView);
    spClick->Draw(1);
    EXPECT_EQ(NiDrawnIds(m_kLog), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(spClick->GetNumObjectsDrawn(), 5u);
}

TEST_F(RenderClickTest, ProcessorsDecideWhatIsDrawn) {
    Ni3DRenderViewPtr spView = new Ni3DRenderView(nullptr, nullptr);
    spView->AddScene(m_spScene);
    NiViewRenderClickPtr spClick = new NiViewRenderClick;
    spClick->AddRenderView(spView);

    // The default processor draws the input itself and asks for nothing.
    ASSERT_NE(NiRenderListProcessor::GetDefault(), nullptr);
    spClick->Draw(1);
    EXPECT_EQ(NiDrawnIds(m_kLog), (std::vector<int>{1, 2, 3}));

    m_kLog.clear();
    NiRefPtr<ReversingProcessor> spProcessor = new ReversingProcessor;
    int iData = 0;
    spClick->SetProcessorData(&iData);
    spClick->SetProcessor(spProcessor);
    EXPECT_EQ(spClick->GetProcessorData(), nullptr);
    spClick->SetProcessorData(&iData);
    spClick->Draw(2);
    EXPECT_EQ(NiDrawnIds(m_kLog), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(spProcessor->m_pvSeenData, &iData);
    EXPECT_EQ(spProcessor->m_uiAfterCount, 3u);
}

TEST_F(RenderClickTest, CameraSetUpFollowsTheViewportChoice) {
    m_spCamera->SetViewPort(NiRect<float>(0.25f, 0.75f, 0.75f, 0.25f));
    m_spCamera->SetTranslate(NiPoint3(1, 2, 3));
    m_spCamera->Update(0.0f);
    Ni3DRenderViewPtr spView = new Ni3DRenderView(m_spCamera, nullptr);
    const NiRect<float> kClickPort(0.0f, 0.5f, 0.5f, 0.0f);

    // Outside a frame nothing reaches the renderer.
    spView->SetupCamera(kClickPort);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetCameraData, 0u);

    NiRenderTargetGroupPtr spTarget = new NiTestRenderTargetGroup(64, 64);
    ASSERT_TRUE(m_pkRenderer->BeginFrame());
    ASSERT_TRUE(m_pkRenderer->BeginUsingRenderTargetGroup(spTarget, 0));
    spView->SetupCamera(kClickPort);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetCameraData, 1u);
    EXPECT_EQ(m_pkRenderer->m_kLastPort, m_spCamera->GetViewPort());
    EXPECT_EQ(m_pkRenderer->m_kLastCameraLoc, NiPoint3(1, 2, 3));
    spView->SetUseCameraViewport(false);
    spView->SetupCamera(kClickPort);
    EXPECT_EQ(m_pkRenderer->m_kLastPort, kClickPort);

    spView->SetCamera(nullptr);
    spView->SetupCamera(kClickPort);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetCameraData, 2u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetScreenSpaceCameraData, 1u);
    ASSERT_TRUE(m_pkRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_pkRenderer->EndFrame());
}

TEST_F(RenderClickTest, ShadowClickPassesTheBackFaceBitAndIsDrawnAfterwards) {
    NiShadowGeneratorPtr spGenerator = new NiShadowGenerator;
    Ni3DRenderViewPtr spView = new Ni3DRenderView(nullptr, nullptr);
    spView->AddScene(m_spScene);
    NiShadowRenderClickPtr spClick = new NiShadowRenderClick;
    spClick->AddRenderView(spView);
    spClick->SetGenerator(spGenerator);

    spClick->Draw(1);
    spGenerator->SetRenderBackfaces(false);
    spClick->SetNeedsRender(true);
    spClick->Draw(2);
    EXPECT_EQ(m_pkRenderer->m_kBackfaceCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(spClick->GetNeedsRender());
    EXPECT_EQ(m_kLog.size(), 6u);

    // Without a generator the casters are drawn with front faces.
    spClick->SetGenerator(nullptr);
    spClick->Draw(3);
    EXPECT_EQ(m_pkRenderer->m_kBackfaceCalls.back(), false);
}

class CountingStep : public NiRenderStep {
public:
    void PerformRendering() override { m_kOrder.push_back('d'); }
    std::string m_kOrder;
};

bool PreStep(NiRenderStep* pkStep, void* pvAnswer) {
    static_cast<CountingStep*>(pkStep)->m_kOrder.push_back('<');
    return *static_cast<bool*>(pvAnswer);
}

bool PostStep(NiRenderStep* pkStep, void*) {
    static_cast<CountingStep*>(pkStep)->m_kOrder.push_back('>');
    return true;
}

TEST_F(RenderClickTest, RenderStepsRunTheirCallbacksAroundTheDrawing) {
    NiRefPtr<CountingStep> spStep = new CountingStep;
    EXPECT_STREQ(spStep->GetName(), "Render Step");
    EXPECT_TRUE(spStep->GetActive());
    spStep->Draw();
    EXPECT_EQ(spStep->m_kOrder, "d");

    bool bAnswer = true;
    spStep->SetPreProcessingCallback(&PreStep, &bAnswer);
    spStep->SetPostProcessingCallback(&PostStep, nullptr);
    spStep->Draw();
    EXPECT_EQ(spStep->m_kOrder, "d<d>");
    bAnswer = false;
    spStep->Draw();
    EXPECT_EQ(spStep->m_kOrder, "d<d><");
}

TEST_F(RenderClickTest, SceneGeometryReachesTheRendererThroughViewsAndAccumulators) {
    // Two triangle shapes under a node, one of them blended through an alpha
    // property that the property update pushes down.
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiTriShape> spOpaque = new NiTriShape;
    NiRefPtr<NiTriStrips> spBlended = new NiTriStrips;
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    spBlended->AttachProperty(spAlpha);
    spRoot->AttachChild(spOpaque);
    spRoot->AttachChild(spBlended);
    spRoot->Update(0.0f);
    spRoot->UpdateProperties();

    Ni3DRenderViewPtr spView = new Ni3DRenderView(nullptr, nullptr);
    spView->AddScene(spRoot);
    NiViewRenderClickPtr spClick = new NiViewRenderClick;
    spClick->AddRenderView(spView);
    spClick->Draw(1);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriShape, 1u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriStrips, 1u);

    NiAlphaAccumulatorPtr spAccum = new NiAlphaAccumulator;
    spAccum->BeginPass(m_spCamera);
    spAccum->AddVisibleArray(spView->GetVisibleSet());
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriShape, 2u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriStrips, 1u);
    spAccum->EndPass();
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriStrips, 2u);
    EXPECT_EQ(m_pkRenderer->m_pkLastDrawn, spBlended.Get());
}

TEST_F(RenderClickTest, ScreenFillingViewsShareOneQuadDressedPerView) {
    EXPECT_EQ(NiScreenFillingRenderView::GetScreenFillingQuad(), nullptr);
    NiScreenFillingRenderViewPtr spBlended = new NiScreenFillingRenderView;
    NiScreenFillingRenderViewPtr spPlain = new NiScreenFillingRenderView;
    NiScreenElements* pkQuad = NiScreenFillingRenderView::GetScreenFillingQuad();
    ASSERT_NE(pkQuad, nullptr);
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spBlended->AttachProperty(spAlpha);
    NiRefPtr<NiDirectionalLight> spLight = new NiDirectionalLight;
    spBlended->AttachEffect(spLight);

    NiViewRenderClickPtr spClick = new NiViewRenderClick;
    spClick->AddRenderView(spBlended);
    spClick->Draw(1);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriShape, 1u);
    EXPECT_EQ(spBlended->GetVisibleSet().GetCount(), 1u);
    EXPECT_EQ(&spBlended->GetVisibleSet().GetAt(0), pkQuad);
    EXPECT_EQ(pkQuad->GetPropertyState()->GetProperty(NiProperty::ALPHA), spAlpha.Get());
    ASSERT_TRUE(pkQuad->GetEffectState());
    EXPECT_EQ(pkQuad->GetEffectState()->GetLights().GetSize(), 1u);

    spPlain->ComputeVisibleSet();
    EXPECT_EQ(pkQuad->GetPropertyState()->GetProperty(NiProperty::ALPHA), nullptr);
    EXPECT_FALSE(pkQuad->GetEffectState());
    spBlended->ComputeVisibleSet();
    EXPECT_EQ(pkQuad->GetPropertyState()->GetProperty(NiProperty::ALPHA), spAlpha.Get());

    // Screen-space camera data inside a frame.
    NiRenderTargetGroupPtr spTarget = new NiTestRenderTargetGroup(8, 8);
    ASSERT_TRUE(m_pkRenderer->BeginFrame());
    ASSERT_TRUE(m_pkRenderer->BeginUsingRenderTargetGroup(spTarget, 0));
    spPlain->SetupCamera(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetScreenSpaceCameraData, 1u);
    ASSERT_TRUE(m_pkRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_pkRenderer->EndFrame());

    spClick = nullptr;
    spBlended = nullptr;
    EXPECT_EQ(NiScreenFillingRenderView::GetScreenFillingQuad(), pkQuad);
    spPlain = nullptr;
    EXPECT_EQ(NiScreenFillingRenderView::GetScreenFillingQuad(), nullptr);
}

}  // namespace render_click_test
