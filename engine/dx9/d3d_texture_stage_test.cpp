#include "engine/dx9/d3d_pass.h"
#include "engine/dx9/d3d_texture_stage.h"
#include "engine/engine_testutil.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace d3d_texture_stage_test {

class StageTestTexture : public NiTexture {
public:
    std::uint32_t GetWidth() const override { return 4; }
    std::uint32_t GetHeight() const override { return 4; }
};

class D3DTextureStageTest : public NiEngineTest {
protected:
    static std::uint32_t FreeStages() {
        NiLockScope<NiFastCriticalSection> kScope(NiD3DTextureStage::GetPoolLock());
        auto* pkPool = NiD3DTextureStage::GetStagePool();
        return pkPool ? pkPool->GetFreeCount() : 0;
    }
    // Records made so far by a pool of initial block size 8.
    static std::uint32_t PooledStages() {
        auto* pkPool = NiD3DTextureStage::GetStagePool();
        return pkPool ? NiD3DTextureStage::POOL_BLOCK_SIZE * ((1u << pkPool->GetBlockCount()) - 1) : 0;
    }
};

TEST_F(D3DTextureStageTest, PoolBlocksDoubleFromEight) {
    NiD3DTextureStage::DestroyTextureStagePool();
    struct Step {
        std::uint32_t uiTaken;  // stages held after the step
        std::uint32_t uiBlocks;
        std::uint32_t uiNextBlockSize;
        std::uint32_t uiFree;
    };
    const Step akSteps[] = {
        {1, 1, 16, 7}, {8, 1, 16, 0}, {9, 2, 32, 15}, {24, 2, 32, 0}, {25, 3, 64, 31},
    };
    std::vector<NiD3DTextureStage*> kHeld;
    for (const Step& kStep : akSteps) {
        while (kHeld.size() < kStep.uiTaken) {
            kHeld.push_back(NiD3DTextureStage::CreateNewStage());
        }
        auto* pkPool = NiD3DTextureStage::GetStagePool();
        ASSERT_NE(pkPool, nullptr);
        EXPECT_EQ(pkPool->GetBlockCount(), kStep.uiBlocks) << kStep.uiTaken;
        EXPECT_EQ(pkPool->GetNextBlockSize(), kStep.uiNextBlockSize) << kStep.uiTaken;
        EXPECT_EQ(FreeStages(), kStep.uiFree) << kStep.uiTaken;
    }
    EXPECT_EQ(std::set<NiD3DTextureStage*>(kHeld.begin(), kHeld.end()).size(), kHeld.size());
    for (NiD3DTextureStage* pkStage : kHeld) {
        EXPECT_EQ(pkStage->GetUseCount(), 1u);
        EXPECT_TRUE(pkStage->IsFromPool());
        NiD3DTextureStage::DecUseCount(pkStage);
    }
    EXPECT_EQ(FreeStages(), 56u);
    EXPECT_EQ(NiD3DTextureStage::GetStagePool()->GetBlockCount(), 3u);
}

TEST_F(D3DTextureStageTest, ReturnDropsTextureAndNameOnce) {
    NiRefPtr<NiTexture> spTexture = new StageTestTexture;
    NiD3DTextureStage* pkStage = NiD3DTextureStage::CreateNewStage();
    pkStage->SetStage(3);
    pkStage->SetTexture(spTexture);
    pkStage->SetName("base");
    EXPECT_EQ(spTexture->GetRefCount(), 2u);
    const std::uint32_t uiFree = FreeStages();

    NiD3DTextureStage::ReturnTextureStage(pkStage);
    EXPECT_EQ(spTexture->GetRefCount(), 1u);
    EXPECT_EQ(pkStage->GetTexture(), nullptr);
    EXPECT_FALSE(pkStage->GetName().Exists());
    EXPECT_EQ(pkStage->GetUseCount(), 0u);
    EXPECT_EQ(FreeStages(), uiFree + 1);
    // A second return, or a release at 0, must not put it on the free list twice.
    NiD3DTextureStage::ReturnTextureStage(pkStage);
    NiD3DTextureStage::DecUseCount(pkStage);
    EXPECT_EQ(FreeStages(), uiFree + 1);

    // Taken again, it starts clean.
    NiD3DTextureStage* pkAgain = NiD3DTextureStage::CreateNewStage();
    EXPECT_EQ(pkAgain->GetUseCount(), 1u);
    EXPECT_EQ(pkAgain->GetStage(), 0u);
    NiD3DTextureStage::DecUseCount(pkAgain);

    // A stage not from the pool is deleted, not pooled.
    NiD3DTextureStage::ReturnTextureStage(new NiD3DTextureStage);
    NiD3DTextureStage::ReturnTextureStage(nullptr);
    EXPECT_EQ(FreeStages(), uiFree + 1);
}

TEST_F(D3DTextureStageTest, ArrayAddRemoveAndDestroyReleaseCounts) {
    NiD3DTextureStage* apkStages[6];
    std::uint32_t uiFree = 0;
    {
        NiD3DTextureStageArray kStages;
        for (NiD3DTextureStage*& pkStage : apkStages) {
            pkStage = NiD3DTextureStage::CreateNewStage();
            kStages.Add(pkStage);
        }
        EXPECT_EQ(kStages.Add(nullptr), NiD3DTextureStageArray::INVALID_INDEX);
        // The first stage also sits in a second slot: it needs a count per slot.
        apkStages[0]->IncUseCount();
        EXPECT_EQ(kStages.Add(apkStages[0]), 6u);
        EXPECT_EQ(kStages.GetSize(), 7u);
        EXPECT_EQ(apkStages[0]->GetUseCount(), 2u);
        uiFree = FreeStages();

        EXPECT_TRUE(kStages.RemoveAt(0));
        EXPECT_EQ(apkStages[0]->GetUseCount(), 1u);
        EXPECT_EQ(FreeStages(), uiFree);
        EXPECT_EQ(kStages.GetAt(0), apkStages[1]);
        EXPECT_TRUE(kStages.RemoveAt(2));  // apkStages[3]
        EXPECT_EQ(FreeStages(), uiFree + 1);
        EXPECT_EQ(kStages.GetAt(2), apkStages[4]);
        EXPECT_FALSE(kStages.RemoveAt(5));
        EXPECT_EQ(kStages.GetSize(), 5u);
        EXPECT_EQ(kStages.GetAt(5), nullptr);
    }
    // Destruction gave back the other five, the shared one included.
    EXPECT_EQ(FreeStages(), uiFree + 6u);
}

TEST_F(D3DTextureStageTest, ReleasedPassGivesItsStagesBack) {
    NiRefPtr<NiTexture> spTexture = new StageTestTexture;
    NiD3DPass* pkPass = NiD3DPass::CreateNewPass();
    for (std::uint32_t i = 0; i < 3; ++i) {
        NiD3DTextureStage* pkStage = NiD3DTextureStage::CreateNewStage();
        pkStage->SetStage(i);
        pkStage->SetTexture(spTexture);
        pkPass->GetStages().Add(pkStage);
    }
    const std::uint32_t uiFree = FreeStages();
    EXPECT_EQ(spTexture->GetRefCount(), 4u);
    pkPass->IncUseCount();
    NiD3DPass::DecUseCount(pkPass);
    EXPECT_EQ(pkPass->GetStages().GetSize(), 0u);
    EXPECT_EQ(FreeStages(), uiFree + 3);
    EXPECT_EQ(spTexture->GetRefCount(), 1u);

    // A pass not from the pool frees its stages on deletion.
    NiD3DPass* pkOwn = new NiD3DPass;
    pkOwn->GetStages().Add(NiD3DTextureStage::CreateNewStage());
    NiD3DPass::ReleasePass(pkOwn);
    EXPECT_EQ(FreeStages(), uiFree + 3);
}

TEST_F(D3DTextureStageTest, PoolLockKeepsTwoThreadsApart) {
    NiD3DTextureStage::DestroyTextureStagePool();
    constexpr int kRounds = 2000;
    auto fnWork = [] {
        std::vector<NiD3DTextureStage*> kHeld;
        for (int i = 0; i < kRounds; ++i) {
            NiD3DTextureStage* pkStage = NiD3DTextureStage::CreateNewStage();
            pkStage->SetStage(static_cast<std::uint32_t>(i));
            kHeld.push_back(pkStage);
            if (kHeld.size() == 5) {
                for (NiD3DTextureStage* pkHeld : kHeld) {
                    NiD3DTextureStage::DecUseCount(pkHeld);
                }
                kHeld.clear();
            }
        }
        for (NiD3DTextureStage* pkHeld : kHeld) {
            NiD3DTextureStage::DecUseCount(pkHeld);
        }
    };
    std::thread kA(fnWork);
    std::thread kB(fnWork);
    kA.join();
    kB.join();
    // Every stage came back exactly once: the free list holds each record once.
    EXPECT_EQ(FreeStages(), PooledStages());
    EXPECT_LE(PooledStages(), 8u * 3);  // at most 10 held at a time

    // While another holder has the lock, taking a stage waits for it.
    std::atomic<bool> bTaken{false};
    NiD3DTextureStage* pkTaken = nullptr;
    NiD3DTextureStage::GetPoolLock().Lock();
    std::thread kWaiter([&] {
        pkTaken = NiD3DTextureStage::CreateNewStage();
        bTaken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(bTaken.load());
    NiD3DTextureStage::GetPoolLock().Unlock();
    kWaiter.join();
    EXPECT_TRUE(bTaken.load());
    NiD3DTextureStage::DecUseCount(pkTaken);
}

}  // namespace d3d_texture_stage_test
