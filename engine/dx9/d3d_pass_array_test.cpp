#include "engine/dx9/d3d_pass.h"
#include "engine/dx9/d3d_pass_array.h"
#include "engine/dx9/d3d_shader.h"
#include "engine/engine_testutil.h"

namespace d3d_pass_array_test {

class D3DPassArrayTest : public NiEngineTest {
protected:
    static std::uint32_t FreePasses() {
        return NiD3DPass::GetPassPool() ? NiD3DPass::GetPassPool()->GetFreeCount() : 0;
    }
};

TEST_F(D3DPassArrayTest, NewShaderHasEmptyArrayOfTwoThatGrowsByTwo) {
    NiD3DShaderPtr spShader = new NiD3DDefaultShader;
    NiD3DPassArray& kPasses = spShader->GetPasses();
    EXPECT_EQ(kPasses.GetAllocatedSize(), 2u);
    EXPECT_EQ(kPasses.GetSize(), 0u);
    EXPECT_EQ(kPasses.GetEffectiveSize(), 0u);
    EXPECT_EQ(kPasses.GetGrowBy(), 2u);
    for (std::uint32_t i = 0; i < NiD3DShader::DRAW_FIELD_COUNT; ++i) {
        EXPECT_EQ(spShader->GetDrawField(i), 0u);
    }
    EXPECT_FALSE(spShader->GetPrimaryFlag());
    EXPECT_FALSE(spShader->GetSecondaryFlag());
    EXPECT_EQ(spShader->GetD3DDevice(), nullptr);
    EXPECT_EQ(spShader->GetD3DRenderer(), nullptr);
    EXPECT_EQ(spShader->GetD3DRenderState(), nullptr);

    for (std::uint32_t i = 0; i < 3; ++i) {
        kPasses.SetAt(i, NiD3DPass::CreateNewPass());
    }
    EXPECT_EQ(kPasses.GetAllocatedSize(), 4u);
    EXPECT_EQ(kPasses.GetSize(), 3u);
    EXPECT_EQ(kPasses.GetEffectiveSize(), 3u);
    EXPECT_EQ(kPasses.GetAt(3), nullptr);
    EXPECT_EQ(kPasses.GetAt(99), nullptr);
}

TEST_F(D3DPassArrayTest, SamePassTwiceGoesBackToPoolAfterBothReferences) {
    NiD3DPassArray kPasses(2, 2);
    NiD3DPass* pkPass = NiD3DPass::CreateNewPass();
    const std::uint32_t uiFree = FreePasses();
    EXPECT_EQ(pkPass->GetUseCount(), 0u);
    kPasses.SetAt(0, pkPass);
    kPasses.SetAt(1, pkPass);
    EXPECT_EQ(pkPass->GetUseCount(), 2u);
    // Storing it again where it already is changes nothing.
    kPasses.SetAt(1, pkPass);
    EXPECT_EQ(pkPass->GetUseCount(), 2u);

    kPasses.SetAt(0, nullptr);
    EXPECT_EQ(pkPass->GetUseCount(), 1u);
    EXPECT_EQ(FreePasses(), uiFree);
    EXPECT_EQ(kPasses.GetEffectiveSize(), 1u);
    EXPECT_EQ(kPasses.GetSize(), 2u);

    kPasses.RemoveAll();
    EXPECT_EQ(FreePasses(), uiFree + 1);
    EXPECT_EQ(kPasses.GetSize(), 0u);
    EXPECT_EQ(kPasses.GetEffectiveSize(), 0u);
    EXPECT_EQ(kPasses.GetAllocatedSize(), 2u);
}

TEST_F(D3DPassArrayTest, CountFollowsNullAndNonNullChanges) {
    NiD3DPass* pkA = NiD3DPass::CreateNewPass();
    NiD3DPass* pkB = NiD3DPass::CreateNewPass();
    NiD3DPassArray kPasses(2, 2);
    struct Step {
        std::uint32_t uiIndex;
        NiD3DPass* pkPass;
        std::uint32_t uiSize;
        std::uint32_t uiCount;
        std::uint32_t uiUseA;
        std::uint32_t uiUseB;
    };
    const Step akSteps[] = {
        {1, nullptr, 2, 0, 0, 0},  // null past the size: size grows, count does not
        {1, pkA, 2, 1, 1, 0},      // null to pass
        {0, pkA, 2, 2, 2, 0},      // second slot of the same pass
        {1, pkB, 2, 2, 1, 1},      // pass to another pass: old released, new taken
        {0, nullptr, 2, 1, 0, 1},  // pass to null
        {5, pkB, 6, 2, 0, 2},      // far past the capacity: grows to fit
    };
    for (const Step& kStep : akSteps) {
        kPasses.SetAt(kStep.uiIndex, kStep.pkPass);
        EXPECT_EQ(kPasses.GetSize(), kStep.uiSize) << kStep.uiIndex;
        EXPECT_EQ(kPasses.GetEffectiveSize(), kStep.uiCount) << kStep.uiIndex;
        if (kStep.uiUseA) {  // at 0 the pass is back in the pool
            EXPECT_EQ(pkA->GetUseCount(), kStep.uiUseA);
        }
        EXPECT_EQ(pkB->GetUseCount(), kStep.uiUseB);
    }
    EXPECT_EQ(kPasses.GetAllocatedSize(), 6u);
    EXPECT_EQ(kPasses.Add(pkB), 6u);
    EXPECT_EQ(kPasses.GetAllocatedSize(), 8u);
    EXPECT_EQ(pkB->GetUseCount(), 3u);
}

TEST_F(D3DPassArrayTest, SmallerCapacityReleasesExactlyThePassesBeyondIt) {
    NiD3DPassArray kPasses(2, 2);
    NiD3DPass* apkPasses[4];
    for (NiD3DPass*& pkPass : apkPasses) {
        pkPass = NiD3DPass::CreateNewPass();
        kPasses.Add(pkPass);
    }
    kPasses.SetAt(3, apkPasses[0]);  // a kept pass also sits beyond the cut
    EXPECT_EQ(apkPasses[0]->GetUseCount(), 2u);
    const std::uint32_t uiFree = FreePasses();

    kPasses.SetSize(2);
    EXPECT_EQ(kPasses.GetAllocatedSize(), 2u);
    EXPECT_EQ(kPasses.GetSize(), 2u);
    EXPECT_EQ(kPasses.GetEffectiveSize(), 2u);
    EXPECT_EQ(FreePasses(), uiFree + 1);  // only apkPasses[2]
    EXPECT_EQ(apkPasses[0]->GetUseCount(), 1u);
    EXPECT_EQ(apkPasses[1]->GetUseCount(), 1u);
    EXPECT_EQ(kPasses.GetAt(0), apkPasses[0]);
    EXPECT_EQ(kPasses.GetAt(1), apkPasses[1]);

    // Growing keeps the entries and their use counts.
    kPasses.SetSize(5);
    EXPECT_EQ(kPasses.GetAt(1), apkPasses[1]);
    EXPECT_EQ(kPasses.GetAt(4), nullptr);
    EXPECT_EQ(apkPasses[1]->GetUseCount(), 1u);
    EXPECT_EQ(FreePasses(), uiFree + 1);
}

TEST_F(D3DPassArrayTest, ReleasedPassDropsItsProgramsAndMaps) {
    NiD3DPass* pkPass = NiD3DPass::CreateNewPass();
    NiD3DVertexShaderPtr spVertex = new NiD3DVertexShader;
    NiD3DPixelShaderPtr spPixel = new NiD3DPixelShader;
    NiD3DShaderConstantMapPtr spMap = new NiD3DShaderConstantMap(spVertex.Get());
    pkPass->SetVertexShader(spVertex);
    pkPass->SetPixelShader(spPixel);
    pkPass->SetVertexConstantMap(spMap);
    EXPECT_EQ(spVertex->GetRefCount(), 2u);
    {
        NiD3DShaderPtr spShader = new NiDX9ErrorShader;
        spShader->GetPasses().Add(pkPass);
    }
    EXPECT_EQ(spVertex->GetRefCount(), 1u);
    EXPECT_EQ(spPixel->GetRefCount(), 1u);
    EXPECT_EQ(spMap->GetRefCount(), 1u);
    EXPECT_EQ(pkPass->GetVertexShader(), nullptr);

    // A second release of a pass already in the pool does not file it twice.
    const std::uint32_t uiFree = FreePasses();
    NiD3DPass::ReleasePass(pkPass);
    EXPECT_EQ(FreePasses(), uiFree);
    NiD3DPass* pkAgain = NiD3DPass::CreateNewPass();
    NiD3DPass* pkOther = NiD3DPass::CreateNewPass();
    EXPECT_NE(pkAgain, pkOther);
    NiD3DPass::ReleasePass(pkAgain);
    NiD3DPass::ReleasePass(pkOther);
}

TEST_F(D3DPassArrayTest, PassNotFromThePoolIsDeletedAtLastRelease) {
    NiD3DVertexShaderPtr spVertex = new NiD3DVertexShader;
    NiD3DPass* pkPass = new NiD3DPass;
    pkPass->SetVertexShader(spVertex);
    EXPECT_FALSE(pkPass->IsFromPool());
    NiD3DPassArray kPasses(2, 2);
    kPasses.Add(pkPass);
    kPasses.RemoveAll();
    EXPECT_EQ(spVertex->GetRefCount(), 1u);
    EXPECT_EQ(NiD3DPass::GetPassPool(), nullptr);
}

TEST_F(D3DPassArrayTest, PoolGrowsByDoublingBlocks) {
    std::vector<NiD3DPass*> kTaken;
    for (int i = 0; i < 9; ++i) kTaken.push_back(NiD3DPass::CreateNewPass());
    ASSERT_NE(NiD3DPass::GetPassPool(), nullptr);
    EXPECT_EQ(NiD3DPass::GetPassPool()->GetBlockCount(), 2u);
    EXPECT_EQ(NiD3DPass::GetPassPool()->GetFreeCount(), 15u);
    for (NiD3DPass* pkPass : kTaken) NiD3DPass::ReleasePass(pkPass);
    EXPECT_EQ(NiD3DPass::GetPassPool()->GetFreeCount(), 24u);
}

TEST_F(D3DPassArrayTest, ShaderKindsCastToTheShaderInterface) {
    NiShaderPtr spPlain = new NiShader;
    NiShaderPtr spError = new NiDX9ErrorShader;
    NiShaderPtr spShadow = new NiDX9ShadowWriteShader;
    EXPECT_EQ(NiD3DShaderInterface::DynamicCast(spPlain), nullptr);
    EXPECT_EQ(NiD3DShaderInterface::DynamicCast(nullptr), nullptr);
    EXPECT_EQ(NiD3DShaderInterface::DynamicCast(spError), spError.Get());
    EXPECT_EQ(NiD3DShaderInterface::DynamicCast(spShadow), spShadow.Get());
    EXPECT_STREQ(spShadow->GetRTTI()->GetBaseRTTI()->GetName(), "NiDX9FragmentShader");

    NiD3DShader* pkShader = static_cast<NiD3DShader*>(spError.Get());
    EXPECT_TRUE(pkShader->SetPrimaryFlag(true));
    EXPECT_TRUE(pkShader->GetPrimaryFlag());
    pkShader->SetInterfaceFlag(true);
    EXPECT_TRUE(pkShader->GetInterfaceFlag());
}

TEST_F(D3DPassArrayTest, FragmentShaderReleasesItsKey) {
    NiRefPtr<NiDX9FragmentShader> spShader = new NiDX9ShadowWriteShader;
    spShader->SetFragmentKey("ShadowWrite");
    EXPECT_STREQ(spShader->GetFragmentKey(), "ShadowWrite");
    ASSERT_NE(spShader->GetShaderInstanceDescriptor(), nullptr);
    EXPECT_EQ(NiFragmentMaterial::GetFragmentDescriptor(spShader->GetShaderInstanceDescriptor()),
              spShader->GetShaderInstanceDescriptor());
    spShader = nullptr;  // the engine test checks that nothing is left
}

TEST_F(D3DPassArrayTest, D3DFactoryInstallsItselfWhileItLives) {
    EXPECT_EQ(NiShaderFactory::GetInstance(), nullptr);
    {
        NiShaderFactoryPtr spFactory = new NiD3DShaderFactory;
        EXPECT_EQ(NiShaderFactory::GetInstance(), spFactory.Get());
    }
    EXPECT_EQ(NiShaderFactory::GetInstance(), nullptr);
}

}  // namespace d3d_pass_array_test
