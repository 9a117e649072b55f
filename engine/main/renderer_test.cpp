#include "engine/main/renderer.h"

#include "engine/engine_testutil.h"
#include "engine/main/camera.h"
#include "engine/main/effect_state.h"
#include "engine/main/geometry.h"
#include "engine/main/lights.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/single_shader_material.h"
#include "engine/main/texture_effect.h"
#include "engine/system/critical_section.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace renderer_test {

class RendererTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spRenderer = m_pkRenderer = new NiTestRenderer;
        m_spTarget = new NiTestRenderTargetGroup(64, 32);
    }
    void TearDown() override {
        m_spTarget = nullptr;
        m_spRenderer = nullptr;
        NiEngineTest::TearDown();
    }

    NiTestRenderer* m_pkRenderer = nullptr;
    NiRendererPtr m_spRenderer;
    NiRenderTargetGroupPtr m_spTarget;
};

enum class Call { Begin, End, Display, BeginOff, EndOff };

bool RunFrameCall(NiRenderer& kRenderer, Call eCall) {
    switch (eCall) {
        case Call::Begin:
            return kRenderer.BeginFrame();
        case Call::End:
            return kRenderer.EndFrame();
        case Call::Display:
            return kRenderer.DisplayFrame();
        case Call::BeginOff:
            return kRenderer.BeginOffScreenFrame();
        case Call::EndOff:
            return kRenderer.EndOffScreenFrame();
    }
    return false;
}

// Brings a fresh renderer into the state by calls that succeed.
void Reach(NiRenderer& kRenderer, std::uint32_t uiState) {
    if (uiState == 1 || uiState == 3) {
        ASSERT_TRUE(kRenderer.BeginFrame());
    }
    if (uiState == 3) {
        ASSERT_TRUE(kRenderer.EndFrame());
    }
    if (uiState == 2) {
        ASSERT_TRUE(kRenderer.BeginOffScreenFrame());
    }
}

TEST_F(RendererTest, FrameStateTable) {
    struct Case {
        std::uint32_t uiFrom;
        Call eCall;
        bool bHookResult;
        bool bReturns;
        std::uint32_t uiTo;
        std::uint32_t uiFrames;
        std::uint32_t uiHookCalls;  // calls of the hook the operation runs
    };
    const Case akCases[] = {
        {0, Call::Begin, true, true, 1, 0, 1},      {0, Call::Begin, false, false, 0, 0, 1},
        {1, Call::Begin, true, false, 1, 0, 0},     {2, Call::Begin, true, false, 2, 0, 0},
        {3, Call::Begin, true, false, 3, 0, 0},     {1, Call::End, true, true, 3, 0, 1},
        {1, Call::End, false, false, 0, 0, 1},      {0, Call::End, true, false, 0, 0, 0},
        {2, Call::End, true, false, 2, 0, 0},       {3, Call::End, true, false, 3, 0, 0},
        {3, Call::Display, true, true, 0, 1, 1},    {3, Call::Display, false, false, 0, 0, 1},
        {0, Call::Display, true, false, 0, 0, 0},   {1, Call::Display, true, false, 1, 0, 0},
        {2, Call::Display, true, false, 2, 0, 0},   {0, Call::BeginOff, true, true, 2, 0, 1},
        {0, Call::BeginOff, false, false, 0, 0, 1}, {1, Call::BeginOff, true, false, 1, 0, 0},
        {3, Call::BeginOff, true, false, 3, 0, 0},  {2, Call::EndOff, true, true, 0, 0, 1},
        {2, Call::EndOff, false, false, 0, 0, 1},   {0, Call::EndOff, true, false, 0, 0, 0},
        {1, Call::EndOff, true, false, 1, 0, 0},    {3, Call::EndOff, true, false, 3, 0, 0},
    };
    for (const Case& k : akCases) {
        NiRendererPtr spRenderer;
        auto* pk = new NiTestRenderer;
        spRenderer = pk;
        Reach(*pk, k.uiFrom);
        pk->m_kCounts = {};
        pk->m_kResults.m_bBeginFrame = pk->m_kResults.m_bEndFrame = pk->m_kResults.m_bDisplayFrame =
            k.bHookResult;
        EXPECT_EQ(RunFrameCall(*pk, k.eCall), k.bReturns) << k.uiFrom << " call " << int(k.eCall);
        EXPECT_EQ(pk->GetFrameState(), k.uiTo) << k.uiFrom << " call " << int(k.eCall);
        EXPECT_TRUE(pk->IsFrameState(k.uiTo));
        EXPECT_EQ(pk->GetFrameCount(), k.uiFrames);
        std::uint32_t uiHooks =
            pk->m_kCounts.m_uiBeginFrame + pk->m_kCounts.m_uiEndFrame + pk->m_kCounts.m_uiDisplayFrame;
        EXPECT_EQ(uiHooks, k.uiHookCalls) << k.uiFrom << " call " << int(k.eCall);
        EXPECT_EQ(pk->GetRendererLockCount(), 0u);
    }
}

TEST_F(RendererTest, CurrentRendererIsTheLiveOne) {
    EXPECT_EQ(NiRenderer::GetRenderer(), m_pkRenderer);
    m_spRenderer = nullptr;
    EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
}

TEST_F(RendererTest, FullFrameCountsPresentedFrames) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_pkRenderer->BeginFrame());
        ASSERT_TRUE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, NiRenderer::CLEAR_ALL));
        m_pkRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_ALL);
        ASSERT_TRUE(m_pkRenderer->EndUsingRenderTargetGroup());
        ASSERT_TRUE(m_pkRenderer->EndFrame());
        ASSERT_TRUE(m_pkRenderer->DisplayFrame());
    }
    EXPECT_EQ(m_pkRenderer->GetFrameCount(), 3u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 3u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiLock, 3u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiUnlock, 3u);
}

TEST_F(RendererTest, TargetGroupLockOnlyInsideAFrame) {
    // Outside a frame (states 0 and 3) nothing is begun and no lock taken.
    EXPECT_FALSE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 0));
    ASSERT_TRUE(m_pkRenderer->BeginFrame());
    ASSERT_TRUE(m_pkRenderer->EndFrame());
    EXPECT_FALSE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 0));
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiBeginUsingRenderTargetGroup, 0u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 0u);
    EXPECT_FALSE(m_pkRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_pkRenderer->DisplayFrame());

    ASSERT_TRUE(m_pkRenderer->BeginOffScreenFrame());
    // A null group is refused before the lock.
    EXPECT_FALSE(m_pkRenderer->BeginUsingRenderTargetGroup(nullptr, 0));
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 0u);
    // A failing hook leaves no lock held.
    m_pkRenderer->m_kResults.m_bBeginUsingRenderTargetGroup = false;
    EXPECT_FALSE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 5));
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 0u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), 0u);
    EXPECT_FALSE(m_pkRenderer->IsRenderTargetGroupActive());
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiLock, 1u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiUnlock, 1u);
    m_pkRenderer->m_kResults.m_bBeginUsingRenderTargetGroup = true;

    ASSERT_TRUE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 5));
    EXPECT_EQ(m_pkRenderer->m_pkLastTarget, m_spTarget);
    EXPECT_EQ(m_pkRenderer->m_uiLastClearFlags, 5u);
    EXPECT_TRUE(m_pkRenderer->IsRenderTargetGroupActive());
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 1u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), NiGetCurrentThreadId());
    // A second group while one is active: refused, lock count unchanged.
    EXPECT_FALSE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 0));
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 1u);
    // A failing end keeps the group and the lock.
    m_pkRenderer->m_kResults.m_bEndUsingRenderTargetGroup = false;
    EXPECT_FALSE(m_pkRenderer->EndUsingRenderTargetGroup());
    EXPECT_TRUE(m_pkRenderer->IsRenderTargetGroupActive());
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 1u);
    m_pkRenderer->m_kResults.m_bEndUsingRenderTargetGroup = true;
    EXPECT_TRUE(m_pkRenderer->EndUsingRenderTargetGroup());
    EXPECT_FALSE(m_pkRenderer->IsRenderTargetGroupActive());
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 0u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), 0u);
    EXPECT_TRUE(m_pkRenderer->EndOffScreenFrame());
    // Only the on-screen frame was presented.
    EXPECT_EQ(m_pkRenderer->GetFrameCount(), 1u);
}

TEST_F(RendererTest, ClearsAndCameraDataNeedAnActiveGroup) {
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetTranslate(NiPoint3(1, 2, 3));
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(0.5f);
    spCamera->SetRotate(kTurn);
    spCamera->SetViewPort(NiRect<float>(0.0f, 0.5f, 1.0f, 0.5f));
    spCamera->Update(0.0f);
    NiRect<float> kRect(0.0f, 0.5f, 0.5f, 0.0f);

    auto kTryAll = [&] {
        m_pkRenderer->ClearBuffer(&kRect, NiRenderer::CLEAR_ZBUFFER);
        m_pkRenderer->SetCameraData(spCamera);
        m_pkRenderer->SetScreenSpaceCameraData(&kRect);
    };
    kTryAll();
    ASSERT_TRUE(m_pkRenderer->BeginFrame());
    kTryAll();
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 0u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetCameraData, 0u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetScreenSpaceCameraData, 0u);

    ASSERT_TRUE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 0));
    kTryAll();
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 1u);
    EXPECT_TRUE(m_pkRenderer->m_bLastClearHadRect);
    EXPECT_EQ(m_pkRenderer->m_kLastClearRect, kRect);
    EXPECT_EQ(m_pkRenderer->m_uiLastClearFlags, NiRenderer::CLEAR_ZBUFFER);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetCameraData, 1u);
    EXPECT_EQ(m_pkRenderer->m_kLastCameraLoc, NiPoint3(1, 2, 3));
    EXPECT_EQ(m_pkRenderer->m_kLastCameraDir, kTurn.GetCol(0));
    EXPECT_EQ(m_pkRenderer->m_kLastCameraUp, kTurn.GetCol(1));
    EXPECT_EQ(m_pkRenderer->m_kLastCameraRight, kTurn.GetCol(2));
    EXPECT_EQ(m_pkRenderer->m_kLastFrustum, spCamera->GetViewFrustum());
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiSetScreenSpaceCameraData, 1u);
    EXPECT_EQ(m_pkRenderer->m_kLastPort, kRect);
    m_pkRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_NONE);
    EXPECT_FALSE(m_pkRenderer->m_bLastClearHadRect);
    ASSERT_TRUE(m_pkRenderer->EndUsingRenderTargetGroup());
    kTryAll();
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiClearBuffer, 2u);
    ASSERT_TRUE(m_pkRenderer->EndFrame());
    ASSERT_TRUE(m_pkRenderer->DisplayFrame());
}

TEST_F(RendererTest, RendererLockIsRecursive) {
    m_pkRenderer->AcquireRendererLock();
    m_pkRenderer->AcquireRendererLock();
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 2u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), NiGetCurrentThreadId());
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiLock, 1u);
    m_pkRenderer->ReleaseRendererLock();
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiUnlock, 0u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), NiGetCurrentThreadId());
    m_pkRenderer->ReleaseRendererLock();
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiUnlock, 1u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), 0u);
    // A release without the lock changes nothing.
    m_pkRenderer->ReleaseRendererLock();
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 0u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiUnlock, 1u);

    m_pkRenderer->AcquireBothLocks();
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 1u);
    m_pkRenderer->ReleaseBothLocks();
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 0u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiLock, 2u);
}

TEST_F(RendererTest, RendererLockFromAnotherThread) {
    // The drawing thread holds the lock for a whole target group; another
    // thread that takes it waits and then is the owner.
    ASSERT_TRUE(m_pkRenderer->BeginFrame());
    ASSERT_TRUE(m_pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, 0));
    std::uint32_t uiMain = NiGetCurrentThreadId();
    std::atomic<bool> bStarted{false};
    std::atomic<bool> bAcquired{false};
    std::uint32_t uiOwnerSeen = 0;
    std::uint32_t uiWorker = 0;
    std::thread kWorker([&] {
        uiWorker = NiGetCurrentThreadId();
        bStarted = true;
        // Not the holder: its release changes nothing.
        m_pkRenderer->ReleaseRendererLock();
        m_pkRenderer->AcquireBothLocks();
        bAcquired = true;
        uiOwnerSeen = m_pkRenderer->GetRendererLockOwner();
        m_pkRenderer->ReleaseBothLocks();
    });
    while (!bStarted) {
        std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(bAcquired);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), uiMain);
    EXPECT_EQ(m_pkRenderer->GetRendererLockCount(), 1u);
    ASSERT_TRUE(m_pkRenderer->EndUsingRenderTargetGroup());
    kWorker.join();
    EXPECT_TRUE(bAcquired);
    EXPECT_NE(uiWorker, uiMain);
    EXPECT_EQ(uiOwnerSeen, uiWorker);
    EXPECT_EQ(m_pkRenderer->m_uiLockHookThread, uiWorker);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiLock, 2u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiUnlock, 2u);
    EXPECT_EQ(m_pkRenderer->GetRendererLockOwner(), 0u);
    ASSERT_TRUE(m_pkRenderer->EndFrame());
}

TEST_F(RendererTest, ScenePurgesReachTheRenderer) {
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spChild = new NiNode;
    spRoot->AttachChild(spChild);
    NiRefPtr<NiMaterialProperty> spRootMaterial = new NiMaterialProperty;
    NiRefPtr<NiMaterialProperty> spChildMaterial = new NiMaterialProperty;
    spRoot->AttachProperty(spRootMaterial);
    spChild->AttachProperty(spChildMaterial);
    NiRefPtr<NiPointLight> spLight = new NiPointLight;
    NiRefPtr<NiTextureEffect> spProjector = new NiTextureEffect;
    spRoot->AttachEffect(spLight);
    spChild->AttachEffect(spProjector);

    NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    NiRefPtr<NiTriBasedGeom> spGeom = new NiTriBasedGeom(new NiTriBasedGeomData(3, akPoints, 1));
    spChild->AttachChild(spGeom);

    spRoot->PurgeRendererData(m_pkRenderer);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiPurgeMaterial, 2u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiPurgeEffect, 2u);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiPurgeGeometryData, 1u);
    spGeom = nullptr;
    // A leaf without a material property gives nothing.
    NiRefPtr<NiPointLight> spLeaf = new NiPointLight;
    spLeaf->PurgeRendererData(m_pkRenderer);
    spLeaf->PurgeRendererData(nullptr);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiPurgeMaterial, 2u);

    // Lights, texture effects and material properties are purged as they die.
    m_pkRenderer->m_kCounts = {};
    spRoot = nullptr;
    spChild = nullptr;
    spRootMaterial = nullptr;
    spChildMaterial = nullptr;
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiPurgeMaterial, 2u);
    NiPointLight* pkLight = spLight;
    spLight = nullptr;
    EXPECT_EQ(m_pkRenderer->m_pvLastPurged, pkLight);
    spProjector = nullptr;
    spLeaf = nullptr;
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiPurgeEffect, 3u);

    // Without a renderer nothing is asked.
    NiRefPtr<NiMaterialProperty> spLate = new NiMaterialProperty;
    m_spRenderer = nullptr;
    spLate = nullptr;
}

TEST_F(RendererTest, CurrentStatesAndErrorShader) {
    auto* pkProperties = reinterpret_cast<NiPropertyState*>(this);  // never dereferenced
    auto* pkEffects = reinterpret_cast<NiEffectState*>(&m_spTarget);
    m_pkRenderer->SetCurrentStates(pkProperties, pkEffects);
    EXPECT_EQ(m_pkRenderer->GetCurrentPropertyState(), pkProperties);
    EXPECT_EQ(m_pkRenderer->GetCurrentEffectState(), pkEffects);
    EXPECT_EQ(m_pkRenderer->GetErrorShader(), nullptr);
    m_pkRenderer->SetErrorShader(nullptr);
    EXPECT_EQ(m_pkRenderer->GetErrorShader(), nullptr);
}

NiMaterial* MakeTestDefaultMaterial() { return new NiSingleShaderMaterial(NiSharedString("TestDefault")); }

TEST_F(RendererTest, DefaultMaterialGoesToGeometryWithoutOne) {
    // Without a creator the renderer starts without a default material.
    EXPECT_EQ(m_pkRenderer->GetInitialDefaultMaterial(), nullptr);
    m_spRenderer = nullptr;
    NiRenderer::SetDefaultMaterialCreator(&MakeTestDefaultMaterial);
    auto* pkRenderer = new NiTestRenderer;
    m_spRenderer = pkRenderer;
    NiRenderer::SetDefaultMaterialCreator(nullptr);
    NiMaterial* pkInitial = pkRenderer->GetInitialDefaultMaterial();
    ASSERT_NE(pkInitial, nullptr);
    EXPECT_EQ(pkRenderer->GetDefaultMaterial(), pkInitial);

    NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    NiRefPtr<NiTriBasedGeom> spGeom = new NiTriBasedGeom(new NiTriBasedGeomData(3, akPoints, 1));
    EXPECT_TRUE(pkRenderer->ApplyDefaultMaterial(spGeom));
    EXPECT_EQ(spGeom->GetActiveMaterial(), pkInitial);
    EXPECT_EQ(spGeom->GetMaterialInstance(spGeom->GetActiveMaterialIndex())->GetMaterialExtraData(),
              0xFFFFFFFFu);
    EXPECT_FALSE(pkRenderer->ApplyDefaultMaterial(nullptr));

    // A replaced default material is the one applied from then on; the
    // initial one stays.
    NiMaterialPtr spOther = MakeTestDefaultMaterial();
    pkRenderer->SetDefaultMaterial(spOther);
    EXPECT_TRUE(pkRenderer->ApplyDefaultMaterial(spGeom));
    EXPECT_EQ(spGeom->GetActiveMaterial(), spOther);
    EXPECT_EQ(pkRenderer->GetInitialDefaultMaterial(), pkInitial);
    spGeom = nullptr;
    spOther = nullptr;
}

TEST_F(RendererTest, GeometryDrawsMakeTheGeometryStatesCurrent) {
    NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    NiRefPtr<NiTriBasedGeom> spGeom = new NiTriBasedGeom(new NiTriBasedGeomData(3, akPoints, 1));
    spGeom->UpdateProperties();
    ASSERT_NE(spGeom->GetPropertyState(), nullptr);
    m_pkRenderer->SetCurrentStates(nullptr, reinterpret_cast<NiEffectState*>(this));
    EXPECT_TRUE(m_pkRenderer->RenderTriShape(spGeom));
    EXPECT_EQ(m_pkRenderer->GetCurrentPropertyState(), spGeom->GetPropertyState());
    EXPECT_EQ(m_pkRenderer->GetCurrentEffectState(), nullptr);
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriShape, 1u);
    m_pkRenderer->m_kResults.m_bRenderTriStrips = false;
    EXPECT_FALSE(m_pkRenderer->RenderTriStrips(spGeom));
    EXPECT_EQ(m_pkRenderer->m_kCounts.m_uiRenderTriStrips, 1u);
    EXPECT_EQ(m_pkRenderer->m_pkLastDrawn, spGeom);
}

}  // namespace renderer_test
