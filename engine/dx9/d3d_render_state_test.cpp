#include "engine/dx9/d3d_render_state.h"
#include "engine/engine_testutil.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <cmath>
#include <cstring>

using d3d9::DeviceCall;

namespace d3d_render_state_test {

class D3DRenderStateTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spState = new NiD3DRenderState(m_kDev.pkDevice);
        m_kDev.pkDevice->ResetCallCounts();
    }
    void TearDown() override {
        m_spState = nullptr;
        NiEngineTest::TearDown();
    }
    std::uint32_t Calls(DeviceCall eCall) const { return m_kDev.pkDevice->GetCallCount(eCall); }

    d3d9::TestDevice m_kDev;
    NiD3DRenderStatePtr m_spState;
};

TEST_F(D3DRenderStateTest, NewShadowIsUnsetAndFirstSetAlwaysReachesTheDevice) {
    EXPECT_EQ(m_spState->GetRenderStateEntry(7).m_uiCurrent, 0x7FFFFFFFu);
    EXPECT_EQ(m_spState->GetRenderStateEntry(7).m_uiSaved, 0x7FFFFFFFu);
    EXPECT_EQ(m_spState->GetTextureStageEntry(15, 32).m_uiCurrent, 0x7FFFFFFFu);
    EXPECT_EQ(m_spState->GetSamplerEntry(223).m_uiSaved, 0x7FFFFFFFu);
    ASSERT_NE(m_spState->GetDefaultAlphaProperty(), nullptr);

    // 0 is the device's own initial value of the state, but the shadow does
    // not know it: the first set goes through.
    m_spState->SetRenderState(7, 0);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 1u);
    m_spState->SetRenderState(7, 0);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 1u);
    m_spState->SetRenderState(7, 1);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 2u);
    m_spState->SetRenderState(256, 1);  // outside the shadow: ignored
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 2u);
    d3d9::DWORD uiValue = 0;
    m_kDev.pkDevice->GetRenderState(7, &uiValue);
    EXPECT_EQ(uiValue, 1u);
}

TEST_F(D3DRenderStateTest, InitRenderStatesSendsEveryPairAndSavesIt) {
    const std::uint32_t aauiTable[][2] = {{7, 1}, {22, 3}, {7, 1}, {NiD3DRenderState::STATE_TABLE_END, 0}};
    m_spState->InitRenderStates(aauiTable);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 3u);
    EXPECT_EQ(m_spState->GetRenderStateEntry(22).m_uiCurrent, 3u);
    EXPECT_EQ(m_spState->GetRenderStateEntry(22).m_uiSaved, 3u);
    m_spState->SetRenderState(22, 3);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 3u);
}

TEST_F(D3DRenderStateTest, VertexBlendFollowsTheBoneTable) {
    const std::uint32_t auiExpected[] = {0, 1, 1, 2, 3};
    for (std::uint32_t uiBones = 0; uiBones <= 4; ++uiBones) {
        m_spState->SetVertexBlend(uiBones);
        EXPECT_EQ(m_spState->GetRenderState(d3d9::D3DRS_VERTEXBLEND), auiExpected[uiBones]) << uiBones;
    }
    // 0, 1, (1 unchanged), 2, 3.
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 4u);
    m_spState->SetVertexBlend(5);
    EXPECT_EQ(Calls(DeviceCall::SetRenderState), 4u);
    EXPECT_EQ(m_spState->GetRenderState(d3d9::D3DRS_VERTEXBLEND), 3u);
}

TEST_F(D3DRenderStateTest, SamplerIndexesMapToDirect3DStatesAndShareEntries) {
    struct Case {
        std::uint32_t uiIndex;
        std::uint32_t uiD3DState;
    };
    const Case akCases[] = {{0, 1}, {1, 2}, {12, 13}, {13, 2}, {14, 1}, {15, 1}};
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiD3DRenderState::GetD3DSamplerState(kCase.uiIndex), kCase.uiD3DState) << kCase.uiIndex;
        EXPECT_EQ(NiD3DRenderState::GetSamplerSlot(2, kCase.uiIndex), 2 * 14 + kCase.uiD3DState);
    }

    m_spState->SetSamplerState(2, 1, 4);  // ADDRESSV of sampler 2
    EXPECT_EQ(Calls(DeviceCall::SetSamplerState), 1u);
    m_spState->SetSamplerState(2, 13, 4);  // same entry, same value
    EXPECT_EQ(Calls(DeviceCall::SetSamplerState), 1u);
    m_spState->SetSamplerState(2, 14, 3);  // ADDRESSU
    m_spState->SetSamplerState(2, 0, 3);
    m_spState->SetSamplerState(2, 15, 3);
    EXPECT_EQ(Calls(DeviceCall::SetSamplerState), 2u);
    d3d9::DWORD uiValue = 0;
    m_kDev.pkDevice->GetSamplerState(2, d3d9::D3DSAMP_ADDRESSU, &uiValue);
    EXPECT_EQ(uiValue, 3u);
    m_spState->SetSamplerState(16, 0, 1);
    m_spState->SetSamplerState(0, 16, 1);
    EXPECT_EQ(Calls(DeviceCall::SetSamplerState), 2u);
}

TEST_F(D3DRenderStateTest, SetFVFEdgeCases) {
    m_spState->SetFVF(0);
    EXPECT_EQ(Calls(DeviceCall::SetFVF), 0u);
    m_spState->SetFVF(0x152);
    m_spState->SetFVF(0x152);
    EXPECT_EQ(Calls(DeviceCall::SetFVF), 1u);

    m_spState->SetDeclarationBound(true);
    m_spState->SetFVF(0);  // 0 does nothing even with a declaration bound
    EXPECT_EQ(Calls(DeviceCall::SetFVF), 1u);
    EXPECT_TRUE(m_spState->IsDeclarationBound());
    m_spState->SetFVF(0x152);  // same format, but a declaration was bound since
    EXPECT_EQ(Calls(DeviceCall::SetFVF), 2u);
    EXPECT_FALSE(m_spState->IsDeclarationBound());
    m_spState->SetFVF(0x152);
    EXPECT_EQ(Calls(DeviceCall::SetFVF), 2u);
}

TEST_F(D3DRenderStateTest, ShadersAreSentOnceAndForgotten) {
    const d3d9::DWORD auiTokens[] = {d3d9::D3DVS_VERSION(2, 0), d3d9::D3DSIO_END};
    d3d9::IDirect3DVertexShader9* pkShader = nullptr;
    m_kDev.pkDevice->CreateVertexShader(auiTokens, &pkShader);
    m_spState->SetVertexShader(nullptr);  // already null in the shadow
    EXPECT_EQ(Calls(DeviceCall::SetVertexShader), 0u);
    m_spState->SetVertexShader(pkShader);
    m_spState->SetVertexShader(pkShader);
    EXPECT_EQ(Calls(DeviceCall::SetVertexShader), 1u);
    m_spState->SetPixelShader(nullptr);
    EXPECT_EQ(Calls(DeviceCall::SetPixelShader), 0u);

    m_spState->SetSavedVertexShader(pkShader);
    m_spState->ForgetVertexShader(pkShader);
    EXPECT_EQ(m_spState->GetVertexShader().m_pkCurrent, nullptr);
    EXPECT_EQ(m_spState->GetVertexShader().m_pkSaved, nullptr);
    EXPECT_EQ(Calls(DeviceCall::SetVertexShader), 2u);
    d3d9::IDirect3DVertexShader9* pkBound = pkShader;
    m_kDev.pkDevice->GetVertexShader(&pkBound);
    EXPECT_EQ(pkBound, nullptr);

    // Only saved: forgotten without a device call.
    m_spState->SetSavedVertexShader(pkShader);
    m_spState->ForgetVertexShader(pkShader);
    EXPECT_EQ(m_spState->GetVertexShader().m_pkSaved, nullptr);
    EXPECT_EQ(Calls(DeviceCall::SetVertexShader), 2u);
    // The next draw sets it again.
    m_spState->SetVertexShader(pkShader);
    EXPECT_EQ(Calls(DeviceCall::SetVertexShader), 3u);
    pkShader->Release();
}

TEST_F(D3DRenderStateTest, ClearTextureUnbindsEveryStageHoldingIt) {
    d3d9::IDirect3DTexture9* pkA = nullptr;
    d3d9::IDirect3DTexture9* pkB = nullptr;
    m_kDev.pkDevice->CreateTexture(4, 4, 1, 0, d3d9::D3DFMT_A8R8G8B8, d3d9::D3DPOOL_MANAGED, &pkA, nullptr);
    m_kDev.pkDevice->CreateTexture(4, 4, 1, 0, d3d9::D3DFMT_A8R8G8B8, d3d9::D3DPOOL_MANAGED, &pkB, nullptr);
    m_spState->SetTexture(0, pkA);
    m_spState->SetTexture(0, pkA);
    m_spState->SetTexture(1, pkB);
    m_spState->SetTexture(5, pkA);
    EXPECT_EQ(Calls(DeviceCall::SetTexture), 3u);

    m_spState->ClearTexture(nullptr);
    EXPECT_EQ(Calls(DeviceCall::SetTexture), 3u);
    m_spState->ClearTexture(pkA);
    EXPECT_EQ(Calls(DeviceCall::SetTexture), 5u);
    EXPECT_EQ(m_spState->GetTexture(0), nullptr);
    EXPECT_EQ(m_spState->GetTexture(5), nullptr);
    EXPECT_EQ(m_spState->GetTexture(1), pkB);

    m_spState->ClearTextureSlots();
    EXPECT_EQ(m_spState->GetTexture(1), nullptr);
    EXPECT_EQ(Calls(DeviceCall::SetTexture), 5u);
    // The device still has B, so the next set of B is sent again.
    m_spState->SetTexture(1, pkB);
    EXPECT_EQ(Calls(DeviceCall::SetTexture), 6u);
    pkA->Release();
    pkB->Release();
}

TEST_F(D3DRenderStateTest, KeepsTheDeviceCountedUntilDestroyed) {
    const d3d9::ULONG uiRefs = m_kDev.pkDevice->GetRefCount();
    NiD3DRenderStatePtr spOther = new NiD3DRenderState(m_kDev.pkDevice);
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), uiRefs + 1);
    spOther = nullptr;
    EXPECT_EQ(m_kDev.pkDevice->GetRefCount(), uiRefs);
}

TEST_F(D3DRenderStateTest, FactorLimitHasAFloorAndKeepsItsRatio) {
    struct Case {
        float fIn;
        float fLimit;
        float fRatio;
    };
    const Case akCases[] = {{0.0f, 0.00001f, 99999.0f},
                            {-3.0f, 0.00001f, 99999.0f},
                            {0.5f, 0.5f, 1.0f},
                            {NAN, 0.00001f, 99999.0f}};
    for (const Case& kCase : akCases) {
        m_spState->SetFactorLimit(kCase.fIn);
        EXPECT_FLOAT_EQ(m_spState->GetFactorLimit(), kCase.fLimit) << kCase.fIn;
        EXPECT_NEAR(m_spState->GetFactorLimitRatio(), kCase.fRatio, kCase.fRatio * 1e-5f) << kCase.fIn;
    }
    EXPECT_FALSE(m_spState->GetCullSwap());
    m_spState->SetCullSwap(true);
    EXPECT_TRUE(m_spState->GetCullSwap());
}

// Constant cache.

using CacheKind = NiD3DShaderConstantCache::ArrayKind;

class D3DShaderConstantCacheTest : public NiEngineTest {};

TEST_F(D3DShaderConstantCacheTest, SetEndingAtTheRegisterCountSucceedsOneMoreFails) {
    NiD3DShaderConstantCachePtr spCache = new NiD3DShaderConstantCache(8, 8, 4, 4, 4, 4);
    float afValues[12];
    for (int i = 0; i < 12; ++i) afValues[i] = static_cast<float>(i + 1);
    EXPECT_FALSE(spCache->IsDirty(CacheKind::VERTEX_FLOAT));
    EXPECT_TRUE(spCache->SetVertexShaderConstantF(5, afValues, 3));
    EXPECT_EQ(spCache->GetDirtyLow(CacheKind::VERTEX_FLOAT), 5u);
    EXPECT_EQ(spCache->GetDirtyHigh(CacheKind::VERTEX_FLOAT), 8u);
    EXPECT_EQ(static_cast<const float*>(spCache->GetRegister(CacheKind::VERTEX_FLOAT, 7))[3], 12.0f);

    const float afOther[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_FALSE(spCache->SetVertexShaderConstantF(6, afOther, 3));
    EXPECT_FALSE(spCache->SetVertexShaderConstantF(0xFFFFFFFFu, afOther, 2));  // no wrap-round
    EXPECT_EQ(static_cast<const float*>(spCache->GetRegister(CacheKind::VERTEX_FLOAT, 6))[0], 5.0f);
    EXPECT_EQ(spCache->GetDirtyLow(CacheKind::VERTEX_FLOAT), 5u);
    EXPECT_EQ(spCache->GetDirtyHigh(CacheKind::VERTEX_FLOAT), 8u);
    EXPECT_FALSE(spCache->IsDirty(CacheKind::PIXEL_FLOAT));
}

TEST_F(D3DShaderConstantCacheTest, DirtyRangeCoversEveryRegisterWrittenSinceTheLastUpload) {
    NiD3DShaderConstantCachePtr spCache = new NiD3DShaderConstantCache(16, 16, 16, 16, 16, 16);
    const std::int32_t aiValues[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Two sets of registers 4-5 and 10-10 leave 4 to 11, in every array kind.
    using Setter = bool (NiD3DShaderConstantCache::*)(std::uint32_t, const std::int32_t*, std::uint32_t);
    struct Case {
        CacheKind eKind;
        Setter pfnSet;
    };
    const Case akCases[] = {{CacheKind::VERTEX_INT, &NiD3DShaderConstantCache::SetVertexShaderConstantI},
                            {CacheKind::PIXEL_INT, &NiD3DShaderConstantCache::SetPixelShaderConstantI},
                            {CacheKind::VERTEX_BOOL, &NiD3DShaderConstantCache::SetVertexShaderConstantB},
                            {CacheKind::PIXEL_BOOL, &NiD3DShaderConstantCache::SetPixelShaderConstantB}};
    for (const Case& kCase : akCases) {
        EXPECT_TRUE((spCache.Get()->*kCase.pfnSet)(4, aiValues, 2));
        EXPECT_TRUE((spCache.Get()->*kCase.pfnSet)(10, aiValues, 1));
        EXPECT_EQ(spCache->GetDirtyLow(kCase.eKind), 4u) << kCase.eKind;
        EXPECT_EQ(spCache->GetDirtyHigh(kCase.eKind), 11u) << kCase.eKind;
    }
    const float afValues[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(spCache->SetPixelShaderConstantF(10, afValues, 1));
    EXPECT_TRUE(spCache->SetPixelShaderConstantF(4, afValues, 2));
    EXPECT_EQ(spCache->GetDirtyLow(CacheKind::PIXEL_FLOAT), 4u);
    EXPECT_EQ(spCache->GetDirtyHigh(CacheKind::PIXEL_FLOAT), 11u);
    EXPECT_EQ(static_cast<const std::int32_t*>(spCache->GetRegister(CacheKind::VERTEX_BOOL, 5))[0], 2);
}

TEST_F(D3DShaderConstantCacheTest, UploadSendsOneCallPerDirtyArrayAndResets) {
    d3d9::TestDevice kDev;
    kDev.pkDevice->ResetCallCounts();
    NiD3DShaderConstantCachePtr spCache = new NiD3DShaderConstantCache(16, 16, 16, 16, 16, 16);
    NiD3DRenderStatePtr spState = new NiD3DRenderState(kDev.pkDevice);
    const float afValues[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(spState->SetVertexShaderConstantF(0, afValues, 1));  // no cache yet
    spState->SetShaderConstantCache(spCache);
    EXPECT_TRUE(spState->SetVertexShaderConstantF(2, afValues, 1));
    EXPECT_TRUE(spState->SetVertexShaderConstantF(4, afValues, 1));
    const std::int32_t abValues[1] = {1};
    EXPECT_TRUE(spState->SetPixelShaderConstantB(3, abValues, 1));
    EXPECT_EQ(kDev.pkDevice->GetCallCount(DeviceCall::SetVertexShaderConstantF), 0u);

    spCache->UploadDirtyRanges(kDev.pkDevice);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(DeviceCall::SetVertexShaderConstantF), 1u);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(DeviceCall::SetPixelShaderConstantB), 1u);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(DeviceCall::SetPixelShaderConstantF), 0u);
    EXPECT_EQ(kDev.pkDevice->GetVertexConstantF(4)[0], 1.0f);
    EXPECT_EQ(kDev.pkDevice->GetPixelConstantB(3), 1);
    EXPECT_FALSE(spCache->IsDirty(CacheKind::VERTEX_FLOAT));

    spCache->UploadDirtyRanges(kDev.pkDevice);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(DeviceCall::SetVertexShaderConstantF), 1u);
    spState = nullptr;
}

}  // namespace d3d_render_state_test
