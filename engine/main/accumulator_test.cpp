#include "engine/main/accumulator.h"

#include "engine/engine_testutil.h"
#include "engine/main/accumulator_testutil.h"
#include "engine/main/alpha_property.h"
#include "engine/main/camera.h"
#include "engine/main/cloning_process.h"
#include "engine/main/culling_process.h"
#include "engine/main/renderer_testutil.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace accumulator_test {

class AccumulatorTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spRenderer = new NiTestRenderer;
        // Identity rotation: the view direction is +x.
        m_spCamera = new NiCamera;
        m_spCamera->Update(0.0f);
    }
    void TearDown() override {
        m_kGeometry.clear();
        m_spCamera = nullptr;
        m_spRenderer = nullptr;
        NiEngineTest::TearDown();
    }

    // A geometry whose bound centre lies at the depth along +x.
    NiDrawnGeometry* Make(int iId, float fDepth, float fRadius = 1.0f) {
        m_kGeometry.push_back(
            new NiDrawnGeometry(&m_kLog, iId, NiBound(NiPoint3(fDepth, 0.5f, -2.0f), fRadius)));
        return m_kGeometry.back();
    }

    NiRendererPtr m_spRenderer;
    NiCameraPtr m_spCamera;
    std::vector<NiDrawnGeometryPtr> m_kGeometry;
    std::vector<const NiDrawnGeometry*> m_kLog;
};

TEST_F(AccumulatorTest, BackToFrontDrawsTheFarthestFirst) {
    NiRefPtr<NiBackToFrontAccumulator> spAccum = new NiBackToFrontAccumulator;
    NiVisibleArray kVisible;
    kVisible.Add(*Make(5, 5.0f));
    kVisible.Add(*Make(1, 1.0f));
    kVisible.Add(*Make(3, 3.0f));
    spAccum->BeginPass(m_spCamera);
    EXPECT_EQ(spAccum->GetCamera(), m_spCamera.Get());
    spAccum->AddVisibleArray(kVisible);
    EXPECT_TRUE(m_kLog.empty());
    spAccum->EndPass();
    EXPECT_EQ(NiDrawnIds(m_kLog), (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(spAccum->GetItemCount(), 0u);
    EXPECT_EQ(spAccum->GetCamera(), nullptr);
}

TEST_F(AccumulatorTest, EmptyPassDrawsNothingAndForgetsTheCamera) {
    NiRefPtr<NiBackToFrontAccumulator> spAccum = new NiBackToFrontAccumulator;
    spAccum->BeginPass(m_spCamera);
    spAccum->EndPass();
    EXPECT_TRUE(m_kLog.empty());
    EXPECT_EQ(spAccum->GetCamera(), nullptr);
    EXPECT_EQ(spAccum->GetSortCapacity(), 0);
}

TEST_F(AccumulatorTest, WithoutRendererTheItemsWaitForTheNextPass) {
    NiRefPtr<NiBackToFrontAccumulator> spAccum = new NiBackToFrontAccumulator;
    NiVisibleArray kVisible;
    kVisible.Add(*Make(1, 1.0f));
    kVisible.Add(*Make(2, 2.0f));
    spAccum->BeginPass(m_spCamera);
    spAccum->AddVisibleArray(kVisible);
    m_spRenderer = nullptr;
    spAccum->EndPass();
    EXPECT_TRUE(m_kLog.empty());
    EXPECT_EQ(spAccum->GetItemCount(), 2u);
    EXPECT_EQ(spAccum->GetCamera(), m_spCamera.Get());

    m_spRenderer = new NiTestRenderer;
    spAccum->EndPass();
    EXPECT_EQ(NiDrawnIds(m_kLog), (std::vector<int>{2, 1}));
}

TEST_F(AccumulatorTest, ManyDepthsSortDescendingAndTheArraysOnlyGrow) {
    NiRefPtr<NiBackToFrontAccumulator> spAccum = new NiBackToFrontAccumulator;
    std::mt19937 kRandom(7);
    std::uniform_int_distribution<int> kDepth(-20, 20);  // many equal depths
    NiVisibleArray kVisible;
    for (int i = 0; i < 300; ++i) {
        kVisible.Add(*Make(i, static_cast<float>(kDepth(kRandom))));
    }
    spAccum->BeginPass(m_spCamera);
    spAccum->AddVisibleArray(kVisible);
    spAccum->EndPass();
    ASSERT_EQ(m_kLog.size(), 300u);
    for (std::size_t i = 1; i < m_kLog.size(); ++i) {
        EXPECT_GE(m_kLog[i - 1]->GetWorldBound().GetCenter().x, m_kLog[i]->GetWorldBound().GetCenter().x);
    }
    EXPECT_EQ(spAccum->GetSortCapacity(), 300);

    m_kLog.clear();
    NiVisibleArray kFew;
    kFew.Add(*Make(1000, 1.0f));
    spAccum->BeginPass(m_spCamera);
    spAccum->AddVisibleArray(kFew);
    spAccum->EndPass();
    EXPECT_EQ(NiDrawnIds(m_kLog), (std::vector<int>{1000}));
    EXPECT_EQ(spAccum->GetSortCapacity(), 300);
}

TEST_F(AccumulatorTest, SortByNearestPointLetsALargeSphereComeLater) {
    for (bool bNearest : {false, true}) {
        m_kLog.clear();
        NiAlphaAccumulatorPtr spAccum = new NiAlphaAccumulator;
        spAccum->SetSortByClosestPoint(bNearest);
        NiDrawnGeometry* pkSmall = Make(1, 5.0f, 0.1f);
        NiDrawnGeometry* pkLarge = Make(2, 6.0f, 3.0f);  // centre behind the small one
        pkSmall->SetAlphaFlags(NiAlphaProperty::ALPHA_BLEND_MASK);
        pkLarge->SetAlphaFlags(NiAlphaProperty::ALPHA_BLEND_MASK);
        NiVisibleArray kVisible;
        kVisible.Add(*pkSmall);
        kVisible.Add(*pkLarge);
        spAccum->BeginPass(m_spCamera);
        spAccum->AddVisibleArray(kVisible);
        spAccum->EndPass();
        EXPECT_EQ(NiDrawnIds(m_kLog), bNearest ? (std::vector<int>{1, 2}) : (std::vector<int>{2, 1}));
    }
}

TEST_F(AccumulatorTest, AlphaAccumulatorQueuesOnlyBlendedGeometry) {
    constexpr std::uint16_t BLEND = NiAlphaProperty::ALPHA_BLEND_MASK;
    constexpr std::uint16_t NO_SORTER = NiAlphaProperty::NO_SORTER_MASK;
    struct Case {
        const char* m_pcName;
        bool m_bHasAlpha;
        std::uint16_t m_usAlphaFlags;
        bool m_bObserveNoSort;
        bool m_bObjectNoSort;
        bool m_bQueued;
    };
    const Case akCases[] = {
        {"no alpha property", false, 0, true, false, false},
        {"opaque", true, 0, true, false, false},
        {"blended", true, BLEND, true, false, true},
        {"blended, no-sorter observed", true, BLEND | NO_SORTER, true, false, false},
        {"blended, no-sorter ignored", true, BLEND | NO_SORTER, false, false, true},
        {"blended, object no-sort", true, BLEND, true, true, false},
    };
    for (const Case& kCase : akCases) {
        m_kLog.clear();
        NiAlphaAccumulatorPtr spAccum = new NiAlphaAccumulator;
        spAccum->SetObserveNoSortHint(kCase.m_bObserveNoSort);
        NiDrawnGeometry* pkBlended = Make(1, 9.0f);
        pkBlended->SetAlphaFlags(BLEND);
        NiDrawnGeometry* pkTested = Make(2, 1.0f);
        if (kCase.m_bHasAlpha) {
            pkTested->SetAlphaFlags(kCase.m_usAlphaFlags);
        }
        if (kCase.m_bObjectNoSort) {
            pkTested->SetFlags(pkTested->GetFlags() | NiAVObject::NO_SORT_MASK);
        }
        NiVisibleArray kVisible;
        kVisible.Add(*pkBlended);
        kVisible.Add(*pkTested);
        spAccum->BeginPass(m_spCamera);
        spAccum->AddVisibleArray(kVisible);
        EXPECT_EQ(NiDrawnIds(m_kLog), kCase.m_bQueued ? std::vector<int>{} : std::vector<int>{2})
            << kCase.m_pcName;
        spAccum->EndPass();
        // Queued items come farthest first: the one at depth 9, then 1.
        EXPECT_EQ(NiDrawnIds(m_kLog), kCase.m_bQueued ? (std::vector<int>{1, 2}) : (std::vector<int>{2, 1}))
            << kCase.m_pcName;
    }
}

TEST_F(AccumulatorTest, AlphaAccumulatorClonesCopyBothFlags) {
    NiAlphaAccumulatorPtr spAccum = new NiAlphaAccumulator;
    EXPECT_TRUE(spAccum->GetObserveNoSortHint());
    EXPECT_FALSE(spAccum->GetSortByClosestPoint());
    spAccum->SetObserveNoSortHint(false);
    spAccum->SetSortByClosestPoint(true);
    NiAlphaAccumulatorPtr spClone = static_cast<NiAlphaAccumulator*>(spAccum->Clone());
    ASSERT_TRUE(spClone);
    EXPECT_NE(spClone.Get(), spAccum.Get());
    EXPECT_FALSE(spClone->GetObserveNoSortHint());
    EXPECT_TRUE(spClone->GetSortByClosestPoint());
}

}  // namespace accumulator_test
