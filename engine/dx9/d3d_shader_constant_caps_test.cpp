#include "engine/dx9/d3d_shader_constant_cache.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <gtest/gtest.h>

namespace {

using Cache = NiD3DShaderConstantCache;

d3d9::D3DCAPS9 ShaderCaps(d3d9::DWORD uiVertexMajor, d3d9::DWORD uiPixelMajor, std::int32_t iVertexFlow,
                          std::int32_t iPixelFlow, d3d9::DWORD uiVertexConstants = 256) {
    d3d9::D3DCAPS9 kCaps;
    kCaps.VertexShaderVersion = d3d9::D3DVS_VERSION(uiVertexMajor, 0);
    kCaps.PixelShaderVersion = d3d9::D3DPS_VERSION(uiPixelMajor, 0);
    kCaps.VS20DynamicFlowControlDepth = iVertexFlow;
    kCaps.PS20DynamicFlowControlDepth = iPixelFlow;
    kCaps.MaxVertexShaderConst = uiVertexConstants;
    return kCaps;
}

TEST(D3DShaderConstantCaps, RegisterCountsFollowTheShaderModels) {
    const struct {
        d3d9::D3DCAPS9 kCaps;
        bool bSoftware;
        std::uint32_t auiCounts[Cache::ARRAY_COUNT];  // VF, PF, VI, PI, VB, PB
        bool bSoftwareFlag;
    } akCases[] = {
        {ShaderCaps(2, 2, 0, 0), false, {256, 32, 16, 16, 0, 0}, false},
        {ShaderCaps(2, 2, 24, 0), false, {256, 32, 16, 16, 16, 0}, false},
        {ShaderCaps(1, 1, 0, 0, 96), false, {96, 8, 0, 0, 0, 0}, false},
        {ShaderCaps(3, 3, 0, 0), false, {256, 224, 16, 16, 16, 16}, false},
        {ShaderCaps(0, 0, 0, 0, 0), true, {8192, 0, 0, 0, 0, 0}, true},
        {ShaderCaps(0, 0, 0, 0, 0), false, {0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& kCase : akCases) {
        NiD3DShaderConstantCachePtr spCache = Cache::Create(nullptr, kCase.kCaps, kCase.bSoftware);
        for (std::uint32_t i = 0; i < Cache::ARRAY_COUNT; ++i) {
            EXPECT_EQ(spCache->GetRegisterCount(static_cast<Cache::ArrayKind>(i)), kCase.auiCounts[i]) << i;
        }
        EXPECT_EQ(spCache->GetSoftwareVertexFlag(), kCase.bSoftwareFlag);
    }
    // Pixel shader 2.0 without flow control refuses a boolean constant.
    NiD3DShaderConstantCachePtr spCache = Cache::Create(nullptr, ShaderCaps(2, 2, 0, 0), false);
    const std::int32_t iTrue = 1;
    EXPECT_FALSE(spCache->SetPixelShaderConstantB(0, &iTrue, 1));
}

TEST(D3DShaderConstantCaps, CommitSendsEachDirtyRangeInOneCallInOrder) {
    d3d9::TestDevice kDev;
    d3d9::D3DCAPS9 kCaps;
    kDev.pkDevice->GetDeviceCaps(&kCaps);
    NiD3DShaderConstantCachePtr spCache = Cache::Create(kDev.pkDevice, kCaps, false);
    float afValues[8 * 4];
    for (int i = 0; i < 32; ++i) afValues[i] = static_cast<float>(i);
    ASSERT_TRUE(spCache->SetVertexShaderConstantF(10, afValues, 2));
    ASSERT_TRUE(spCache->SetVertexShaderConstantF(4, afValues + 8, 2));
    const std::int32_t aiInts[4] = {1, 2, 3, 4};
    ASSERT_TRUE(spCache->SetPixelShaderConstantI(3, aiInts, 1));
    ASSERT_TRUE(spCache->SetVertexShaderConstantB(2, aiInts, 1));
    kDev.pkDevice->ResetCallCounts();
    spCache->Commit();
    EXPECT_EQ(kDev.pkDevice->GetCallCount(d3d9::DeviceCall::SetVertexShaderConstantF), 1u);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(d3d9::DeviceCall::SetPixelShaderConstantI), 1u);
    EXPECT_EQ(kDev.pkDevice->GetCallCount(d3d9::DeviceCall::SetVertexShaderConstantB), 1u);
    // Registers 4-11 went in one call: 4-5 and 10-11 written, 6-9 zero.
    EXPECT_EQ(kDev.pkDevice->GetVertexConstantF(4)[0], 8.0f);
    EXPECT_EQ(kDev.pkDevice->GetVertexConstantF(11)[3], 7.0f);
    EXPECT_EQ(kDev.pkDevice->GetPixelConstantI(3)[2], 3);
    for (std::uint32_t i = 0; i < Cache::ARRAY_COUNT; ++i)
        EXPECT_FALSE(spCache->IsDirty(static_cast<Cache::ArrayKind>(i)));
    spCache->Commit();
    EXPECT_EQ(kDev.pkDevice->GetCallCount(d3d9::DeviceCall::SetVertexShaderConstantF), 1u);
}

TEST(D3DShaderConstantCaps, SoftwareVertexFloatsWaitForSoftwareProcessing) {
    d3d9::TestDevice kDev(d3d9::D3DCREATE_MIXED_VERTEXPROCESSING);
    NiD3DShaderConstantCachePtr spCache = Cache::Create(kDev.pkDevice, ShaderCaps(0, 0, 0, 0, 0), true);
    const float afValues[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    ASSERT_TRUE(spCache->SetVertexShaderConstantF(1, afValues, 1));
    kDev.pkDevice->ResetCallCounts();
    spCache->Commit();
    EXPECT_EQ(kDev.pkDevice->GetCallCount(d3d9::DeviceCall::SetVertexShaderConstantF), 0u);
    kDev.pkDevice->SetSoftwareVertexProcessing(1);
    ASSERT_TRUE(spCache->SetVertexShaderConstantF(1, afValues, 1));
    spCache->Commit();
    EXPECT_EQ(kDev.pkDevice->GetCallCount(d3d9::DeviceCall::SetVertexShaderConstantF), 1u);
    EXPECT_EQ(kDev.pkDevice->GetVertexConstantF(1)[3], 4.0f);
}

}  // namespace
