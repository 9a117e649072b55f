// Controller sequences: key times per cycle type, play states and their
// listeners, blends, morphs, key searches, binding through a manager and the
// records of every file layout.
#include "engine/animation/alpha_controller.h"
#include "engine/animation/controller_manager.h"
#include "engine/animation/controller_sequence.h"
#include "engine/animation/key_interpolators.h"
#include "engine/animation/transform_controllers.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/system/allocator.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/sequence_seeds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace controller_sequence_test {

using ControllerSequenceTest = NiStreamTest;

class SequenceCountingAllocator : public NiAllocator {
public:
    explicit SequenceCountingAllocator(NiAllocator* pkInner) : m_pkInner(pkInner) {}
    void* Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent, bool bAccurate,
                   const char* pcFile, int iLine, const char* pcFunction) override {
        ++m_uiEvents;
        return m_pkInner->Allocate(stSize, stAlignment, eEvent, bAccurate, pcFile, iLine, pcFunction);
    }
    void Deallocate(void* pv, NiMemEventType eEvent, std::size_t stSize) override {
        ++m_uiEvents;
        m_pkInner->Deallocate(pv, eEvent, stSize);
    }
    void* Reallocate(void* pv, std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                     bool bAccurate, std::size_t stCurrent, const char* pcFile, int iLine,
                     const char* pcFunction) override {
        ++m_uiEvents;
        return m_pkInner->Reallocate(pv, stSize, stAlignment, eEvent, bAccurate, stCurrent, pcFile, iLine,
                                     pcFunction);
    }
    void Initialize() override {}
    void Shutdown() override {}
    std::uint32_t m_uiEvents = 0;

private:
    NiAllocator* m_pkInner;
};

std::string SequenceTempPath(const char* pcName) {
    return std::string(::testing::TempDir()) + "ni_seq_" + std::to_string(getpid()) + "_" + pcName;
}

class Recorder : public NiSequenceStateListener {
public:
    void PlayStateChanged(NiControllerSequence*, std::uint32_t uiState) override {
        m_kStates.push_back(uiState);
    }
    std::vector<std::uint32_t> m_kStates;
};

NiControllerSequencePtr MakeSequence(const char* pcName, float fBegin, float fEnd,
                                     NiControllerSequence::CycleType eCycle,
                                     std::initializer_list<NiTextKey> kKeys = {}) {
    NiControllerSequencePtr sp = new NiControllerSequence(pcName, 1, 1);
    sp->SetKeyRange(fBegin, fEnd);
    sp->SetCycleType(eCycle);
    if (kKeys.size()) {
        std::vector<NiTextKey> k(kKeys);
        sp->SetTextKeys(new NiTextKeyExtraData(k.data(), static_cast<std::uint32_t>(k.size())));
    }
    return sp;
}

TEST_F(ControllerSequenceTest, KeyTimesPerCycleType) {
    struct Case {
        NiControllerSequence::CycleType eCycle;
        float fBegin, fEnd, fLocal, fExpected;
    };
    const Case akCases[] = {
        {NiControllerSequence::LOOP, 1.0f, 1.0f, 5.0f, 1.0f},  // begin = end: always the begin key
        {NiControllerSequence::LOOP, 0.0f, 2.0f, 2.0f, 2.0f},  // exactly at the end key: the end key
        {NiControllerSequence::LOOP, 0.0f, 2.0f, 2.5f, 0.5f},  // one step later it wraps
        {NiControllerSequence::LOOP, 0.0f, 2.0f, 4.0f, 0.0f},
        {NiControllerSequence::CLAMP, 0.0f, 2.0f, 5.0f, 2.0f},    // holds the end
        {NiControllerSequence::CLAMP, 1.0f, 2.0f, 0.5f, 1.0f},    // and the begin
        {NiControllerSequence::REVERSE, 0.0f, 2.0f, 3.0f, 2.0f},  // plays once like CLAMP
    };
    for (const Case& k : akCases) {
        NiControllerSequencePtr sp = MakeSequence("a", k.fBegin, k.fEnd, k.eCycle);
        EXPECT_FLOAT_EQ(sp->ComputeKeyTime(k.fLocal, false), k.fExpected)
            << k.eCycle << " " << k.fBegin << "-" << k.fEnd << " at " << k.fLocal;
    }
}

TEST_F(ControllerSequenceTest, StatesChangeWithListenerCalls) {
    NiControllerSequencePtr sp = MakeSequence("a", 0.0f, 2.0f, NiControllerSequence::LOOP);
    Recorder kRecorder;
    sp->AddStateListener(&kRecorder);
    EXPECT_FALSE(sp->Deactivate(0.0f, false));
    ASSERT_TRUE(sp->Activate(0, true, 1.0f, 0.5f, nullptr, false));
    EXPECT_EQ(sp->GetState(), NiControllerSequence::FADING_IN);
    EXPECT_FALSE(sp->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    sp->Update(10.0f, true);
    sp->Update(10.6f, true);  // the ease ends without a listener call
    EXPECT_EQ(sp->GetState(), NiControllerSequence::PLAYING);
    ASSERT_TRUE(sp->Deactivate(0.0f, false));
    ASSERT_TRUE(sp->Activate(0, false, 1.0f, 1.0f, nullptr, true));
    EXPECT_EQ(sp->GetState(), NiControllerSequence::TRANSITION_DEST);
    ASSERT_TRUE(sp->Deactivate(0.5f, true));
    EXPECT_EQ(sp->GetState(), NiControllerSequence::TRANSITION_SOURCE);
    EXPECT_EQ(kRecorder.m_kStates,
              (std::vector<std::uint32_t>{NiControllerSequence::FADING_IN, NiControllerSequence::STOPPED,
                                          NiControllerSequence::TRANSITION_DEST,
                                          NiControllerSequence::TRANSITION_SOURCE}));
    sp->RemoveStateListener(&kRecorder);
}

TEST_F(ControllerSequenceTest, DeactivateKeepsThePhaseForALaterActivation) {
    NiControllerSequencePtr sp = MakeSequence("a", 0.0f, 10.0f, NiControllerSequence::CLAMP);
    ASSERT_TRUE(sp->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    sp->Update(100.0f, true);
    sp->Update(103.0f, true);
    EXPECT_FLOAT_EQ(sp->GetLastKeyTime(), 3.0f);
    ASSERT_TRUE(sp->Deactivate(0.0f, false));
    ASSERT_TRUE(sp->Activate(0, false, 1.0f, 0.0f, nullptr, false));
    sp->Update(200.0f, true);
    EXPECT_FLOAT_EQ(sp->GetLastKeyTime(), 10.0f);  // continued, clamped
    ASSERT_TRUE(sp->Deactivate(0.0f, false));
    ASSERT_TRUE(sp->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    sp->Update(300.0f, true);
    EXPECT_FLOAT_EQ(sp->GetLastKeyTime(), 0.0f);  // started over
}

TEST_F(ControllerSequenceTest, BlendOfZeroFadesOverATenThousandthAndHoldsBothPoses) {
    NiControllerSequencePtr spSource = MakeSequence("s", 0.0f, 4.0f, NiControllerSequence::LOOP);
    NiControllerSequencePtr spDest = MakeSequence("d", 0.0f, 4.0f, NiControllerSequence::LOOP);
    ASSERT_TRUE(spSource->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    spSource->Update(0.0f, true);
    spSource->Update(1.5f, true);
    ASSERT_TRUE(spSource->BeginBlend(spDest, 0.0f, 3.0f, 1.0f, 1.0f));
    EXPECT_EQ(spSource->GetState(), NiControllerSequence::TRANSITION_SOURCE);
    EXPECT_EQ(spDest->GetState(), NiControllerSequence::TRANSITION_DEST);
    EXPECT_FLOAT_EQ(spDest->GetEndTime(), 0.0001f);
    EXPECT_FLOAT_EQ(spSource->GetHoldTime(), 1.5f);
    EXPECT_FLOAT_EQ(spDest->GetHoldTime(), 3.0f);
    spDest->Update(2.0f, true);
    EXPECT_FLOAT_EQ(spDest->GetLastKeyTime(), 3.0f);
    spDest->Update(2.5f, true);  // fade over: continues from the held key
    EXPECT_EQ(spDest->GetState(), NiControllerSequence::PLAYING);
    spDest->Update(3.0f, true);
    EXPECT_FLOAT_EQ(spDest->GetLastKeyTime(), 3.5f);
}

TEST_F(ControllerSequenceTest, FailedBlendOrMorphChangesNothing) {
    NiControllerSequencePtr spSource = MakeSequence("s", 0.0f, 4.0f, NiControllerSequence::LOOP);
    NiControllerSequencePtr spDest = MakeSequence("d", 0.0f, 4.0f, NiControllerSequence::LOOP);
    ASSERT_TRUE(spSource->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    ASSERT_TRUE(spDest->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    spDest->Update(0.0f, true);
    // The playing destination is neither frozen nor its source stopped.
    EXPECT_FALSE(spSource->BeginBlend(spDest, 1.0f, 2.0f, 1.0f, 1.0f));
    EXPECT_EQ(spDest->GetHoldTime(), -FLT_MAX);
    EXPECT_EQ(spSource->GetState(), NiControllerSequence::PLAYING);
    EXPECT_FALSE(spDest->BeginMorph(spSource, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(spSource->GetState(), NiControllerSequence::PLAYING);
    spDest->Update(1.0f, true);
    EXPECT_FLOAT_EQ(spDest->GetLastKeyTime(), 1.0f);
}

TEST_F(ControllerSequenceTest, MorphNeedsTheSameMorphKeys) {
    NiControllerSequencePtr spSource = MakeSequence("s", 0.0f, 2.0f, NiControllerSequence::LOOP,
                                                    {NiTextKey(0.0f, "morph:a"), NiTextKey(1.0f, "morph:b")});
    NiControllerSequencePtr spOther =
        MakeSequence("o", 0.0f, 4.0f, NiControllerSequence::LOOP, {NiTextKey(0.0f, "morph:a")});
    NiControllerSequencePtr spDest = MakeSequence("d", 0.0f, 4.0f, NiControllerSequence::LOOP,
                                                  {NiTextKey(0.0f, "morph:a"), NiTextKey(2.0f, "morph:b")});
    ASSERT_TRUE(spSource->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    EXPECT_FALSE(spOther->BeginMorph(spSource, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(spSource->GetState(), NiControllerSequence::STOPPED);

    ASSERT_TRUE(spSource->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    spSource->Update(0.0f, true);
    spSource->Update(0.5f, true);  // a quarter of the way round
    ASSERT_TRUE(spDest->BeginMorph(spSource, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(spSource->GetState(), NiControllerSequence::MORPH_PENDING);
    EXPECT_EQ(spSource->GetTimeSyncSequence(), spDest);
    spSource->Update(0.5f, true);
    EXPECT_EQ(spSource->GetState(), NiControllerSequence::TRANSITION_SOURCE);
    spDest->Update(0.5f, true);
    // The destination lines its morph keys up with the source's phase.
    EXPECT_NEAR(spDest->GetLastKeyTime(), 1.0f, 1e-4f);
}

TEST_F(ControllerSequenceTest, SyncCyclesAreRefused) {
    std::initializer_list<NiTextKey> kKeys = {NiTextKey(0.0f, "morph:a")};
    NiControllerSequencePtr spA = MakeSequence("a", 0.0f, 1.0f, NiControllerSequence::LOOP, kKeys);
    NiControllerSequencePtr spB = MakeSequence("b", 0.0f, 1.0f, NiControllerSequence::LOOP, kKeys);
    NiControllerSequencePtr spC = MakeSequence("c", 0.0f, 1.0f, NiControllerSequence::LOOP, kKeys);
    ASSERT_TRUE(spA->Activate(0, true, 1.0f, 0.0f, spB, false));
    ASSERT_TRUE(spB->Activate(0, true, 1.0f, 0.0f, spC, false));
    EXPECT_FALSE(spC->Activate(0, true, 1.0f, 0.0f, spA, false));
    EXPECT_EQ(spC->GetState(), NiControllerSequence::STOPPED);
    EXPECT_FALSE(spC->Activate(0, true, 1.0f, 0.0f, spC, false));
}

TEST_F(ControllerSequenceTest, FindTimeForKeyBehindTheClock) {
    for (auto eCycle : {NiControllerSequence::CLAMP, NiControllerSequence::LOOP}) {
        NiControllerSequencePtr sp =
            MakeSequence("a", 0.0f, 4.0f, eCycle, {NiTextKey(1.0f, "hit"), NiTextKey(4.0f, "end")});
        ASSERT_TRUE(sp->Activate(0, true, 1.0f, 0.0f, nullptr, false));
        sp->Update(10.0f, true);
        sp->Update(12.0f, true);
        float fTime = sp->FindTimeForKeyText("hit", 12.0f);
        if (eCycle == NiControllerSequence::CLAMP) {
            EXPECT_EQ(fTime, -FLT_MAX);
        } else {
            EXPECT_FLOAT_EQ(fTime, 15.0f);  // after the wrap at 14
        }
        EXPECT_FLOAT_EQ(sp->FindTimeForKeyText("end", 12.0f), 14.0f);
        EXPECT_FLOAT_EQ(sp->FindKeyTimeByText("hit"), 1.0f);
        EXPECT_EQ(sp->FindKeyTimeByText("miss"), -FLT_MAX);
    }
}

TEST_F(ControllerSequenceTest, ZeroFrequencyOrSpanGivesNoTimeNeverNaN) {
    NiControllerSequencePtr sp = MakeSequence("a", 0.0f, 4.0f, NiControllerSequence::LOOP,
                                              {NiTextKey(1.0f, "hit"), NiTextKey(1.0f, "morph:x")});
    sp->SetFrequency(0.0f);
    ASSERT_TRUE(sp->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    sp->Update(1.0f, true);
    sp->Update(2.0f, true);
    EXPECT_EQ(sp->FindTimeForKeyText("hit", 2.0f), -FLT_MAX);
    ASSERT_TRUE(sp->Deactivate(0.0f, false));
    EXPECT_FALSE(std::isnan(sp->GetTimeOffset()));
    // Both morph keys of a sequence at one time over a zero range: no span.
    NiControllerSequencePtr spFlat =
        MakeSequence("f", 1.0f, 1.0f, NiControllerSequence::LOOP, {NiTextKey(1.0f, "morph:x")});
    NiControllerSequencePtr spPartner =
        MakeSequence("p", 0.0f, 2.0f, NiControllerSequence::LOOP, {NiTextKey(1.0f, "morph:x")});
    float fSync = spFlat->ComputeSyncTime(spPartner, 5.0f);
    EXPECT_FALSE(std::isnan(fSync));
}

TEST_F(ControllerSequenceTest, AppendFillsFreeSlotsAndGrows) {
    NiControllerSequencePtr sp = new NiControllerSequence("a", 1, 0);
    NiInterpolatorTag kTag("x", nullptr, "NiAlphaController", nullptr, nullptr);
    EXPECT_EQ(sp->AppendInterpolator(new NiFloatInterpolator(1.0f), kTag), 0);
    NiInterpolatorPtr spRefused = new NiFloatInterpolator(1.0f);
    EXPECT_EQ(sp->AppendInterpolator(spRefused, kTag), -1);
    NiControllerSequencePtr spGrow = new NiControllerSequence("b", 1, 2);
    spGrow->AppendInterpolator(new NiFloatInterpolator(1.0f), kTag);
    EXPECT_EQ(spGrow->AppendInterpolator(new NiFloatInterpolator(2.0f), kTag), 1);
    EXPECT_EQ(spGrow->GetItemCapacity(), 3u);
}

// A root with a child "Torch" whose material carries an alpha controller.
struct BoundScene {
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spTorch = new NiNode;
    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    NiRefPtr<NiAlphaController> spAlpha = new NiAlphaController;
    NiControllerManagerPtr spManager;

    BoundScene() {
        spRoot->SetName("Root");
        spTorch->SetName("Torch");
        spRoot->AttachChild(spTorch);
        spTorch->AttachProperty(spMaterial);
        spAlpha->SetTarget(spMaterial);
        spManager = new NiControllerManager(spRoot, false);
    }
};

NiControllerSequencePtr TorchSequence(const char* pcName, float fAlpha) {
    NiControllerSequencePtr sp = new NiControllerSequence(pcName, 2, 0);
    sp->SetKeyRange(0.0f, 1.0f);
    sp->AppendInterpolator(
        new NiFloatInterpolator(fAlpha),
        NiInterpolatorTag("Torch", "NiMaterialProperty", "NiAlphaController", nullptr, nullptr));
    sp->AppendInterpolator(new NiTransformInterpolator(NiQuatTransform()),
                           NiInterpolatorTag("Torch", nullptr, "NiTransformController", nullptr, nullptr));
    return sp;
}

TEST_F(ControllerSequenceTest, ManagerBindsItemsAndBlendsThem) {
    BoundScene kScene;
    NiControllerSequencePtr spA = TorchSequence("A", 0.25f);
    NiControllerSequencePtr spB = TorchSequence("B", 0.75f);
    ASSERT_TRUE(kScene.spManager->AddSequence(spA));
    ASSERT_TRUE(kScene.spManager->AddSequence(spB));
    EXPECT_FALSE(kScene.spManager->AddSequence(spA));  // already owned
    EXPECT_EQ(kScene.spManager->FindSequenceByName("B"), spB);

    // Every item found its controller and blend interpolator.
    for (std::uint32_t i = 0; i < 2; ++i) {
        ASSERT_NE(spA->GetItem(i)->m_pkBlender, nullptr) << i;
    }
    auto* pkMulti = static_cast<NiMultiTargetTransformController*>(
        kScene.spRoot->GetController(&NiMultiTargetTransformController::ms_RTTI));
    ASSERT_NE(pkMulti, nullptr);
    EXPECT_EQ(kScene.spManager->GetNext(), pkMulti);  // placed right after the manager
    EXPECT_NE(kScene.spTorch->GetFlags() & NiAVObject::EXTERNAL_TRANSFORM_MASK, 0);
    EXPECT_TRUE(kScene.spAlpha->GetManagerControlled());

    ASSERT_TRUE(spA->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    ASSERT_TRUE(kScene.spManager->CrossFadeSequences(spA, spB, 1.0f, 1.0f));
    EXPECT_FALSE(kScene.spManager->CrossFadeSequences(spA, spB, 1.0f, 1.0f));  // destination busy
    kScene.spManager->Update(0.0f);
    kScene.spManager->Update(0.5f);
    NiBlendInterpolator* pkBlend = spA->GetItem(0)->m_pkBlender;
    EXPECT_EQ(pkBlend->GetInterpCount(), 2u);
    kScene.spManager->Update(1.5f);
    EXPECT_EQ(spA->GetState(), NiControllerSequence::STOPPED);
    EXPECT_EQ(pkBlend->GetInterpCount(), 1u);

    NiControllerSequencePtr spRemoved = kScene.spManager->RemoveSequence(spA);
    EXPECT_EQ(spRemoved, spA);
    EXPECT_EQ(spA->GetOwner(), nullptr);
    EXPECT_EQ(spA->GetItem(0)->m_pkBlender, nullptr);
    EXPECT_EQ(kScene.spManager->FindSequenceByName("A"), nullptr);
    EXPECT_EQ(kScene.spManager->RemoveSequence(spA), nullptr);
}

TEST_F(ControllerSequenceTest, SteadyUpdateAllocatesNothing) {
    BoundScene kScene;
    NiControllerSequencePtr spA = TorchSequence("A", 0.25f);
    ASSERT_TRUE(kScene.spManager->AddSequence(spA));
    ASSERT_TRUE(spA->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    kScene.spManager->Update(0.0f);
    SequenceCountingAllocator kCounting(g_pkNiAllocatorHost->m_pkAllocator);
    NiAllocator* pkPrevious = g_pkNiAllocatorHost->m_pkAllocator;
    g_pkNiAllocatorHost->m_pkAllocator = &kCounting;
    for (int i = 1; i < 50; ++i) {
        kScene.spManager->Update(0.01f * static_cast<float>(i));
    }
    g_pkNiAllocatorHost->m_pkAllocator = pkPrevious;
    EXPECT_EQ(kCounting.m_uiEvents, 0u);
}

TEST_F(ControllerSequenceTest, RecordsOfEveryLayoutReadIntoTheSameSequence) {
    for (std::uint32_t uiVersion :
         {NifVersion(10, 1, 0, 106), NifVersion(10, 1, 0, 110), NifVersion(10, 2, 0, 0),
          NifVersion(20, 2, 0, 7), NifVersion(20, 3, 0, 8)}) {
        auto kBytes = NifBuildOldSequenceFile(uiVersion);
        ASSERT_TRUE(LoadBytes({kBytes.begin(), kBytes.end()}))
            << std::hex << uiVersion << " " << m_pkStream->GetLastErrorMessage();
        auto* pkSequence = NiDynamicCast<NiControllerSequence>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkSequence, nullptr);
        EXPECT_STREQ(pkSequence->GetName().c_str(), "Idle");
        ASSERT_EQ(pkSequence->GetItemCapacity(), 1u);
        EXPECT_STREQ(pkSequence->GetTag(0)->m_kObjectName.c_str(), "Torch");
        EXPECT_STREQ(pkSequence->GetTag(0)->m_kControllerClass.c_str(), "NiAlphaController");
        EXPECT_FALSE(pkSequence->GetTag(0)->m_kPropertyClass.Exists());
        EXPECT_NE(pkSequence->GetInterpolatorAt(0), nullptr);
        EXPECT_FLOAT_EQ(pkSequence->GetEndKeyTime(), 4.0f);
        EXPECT_EQ(pkSequence->GetCycleType(), NiControllerSequence::CLAMP);
        EXPECT_STREQ(pkSequence->GetAccumRootName().c_str(), "Bip01");
        EXPECT_EQ(pkSequence->GetSequenceFlags(), uiVersion >= NifVersion(20, 3, 0, 8) ? 5u : 0u);
    }
}

TEST_F(ControllerSequenceTest, LegacyControllersBecomeItems) {
    auto kBytes = NifBuildOldSequenceFile(NifVersion(10, 1, 0, 0));
    ASSERT_TRUE(LoadBytes({kBytes.begin(), kBytes.end()})) << m_pkStream->GetLastErrorMessage();
    auto* pkSequence = NiDynamicCast<NiControllerSequence>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkSequence, nullptr);
    EXPECT_EQ(pkSequence->GetItemGrowBy(), 12u);
    EXPECT_FLOAT_EQ(pkSequence->GetBeginKeyTime(), 0.5f);
    EXPECT_FLOAT_EQ(pkSequence->GetEndKeyTime(), 3.0f);
    EXPECT_FLOAT_EQ(pkSequence->GetFrequency(), 2.0f);
    EXPECT_EQ(pkSequence->GetCycleType(), NiControllerSequence::CLAMP);
    const NiInterpolatorTag* pkTag = pkSequence->GetTag(0);
    EXPECT_STREQ(pkTag->m_kObjectName.c_str(), "Torch");
    EXPECT_STREQ(pkTag->m_kPropertyClass.c_str(), "NiMaterialProperty");
    EXPECT_STREQ(pkTag->m_kControllerClass.c_str(), "NiAlphaController");
    ASSERT_NE(pkSequence->GetItem(0)->m_spController, nullptr);
    EXPECT_NE(pkSequence->GetInterpolatorAt(0), nullptr);
}

TEST_F(ControllerSequenceTest, EqualityAndCloneAndNaN) {
    NiControllerSequencePtr spA = TorchSequence("A", 0.25f);
    NiControllerSequencePtr spClone = static_cast<NiControllerSequence*>(spA->Clone());
    EXPECT_TRUE(spA->IsEqual(spClone));
    EXPECT_NE(spClone->GetInterpolatorAt(0), spA->GetInterpolatorAt(0));
    spA->SetWeight(NAN);
    spClone->SetWeight(NAN);
    EXPECT_FALSE(spA->IsEqual(spClone));
}

TEST_F(ControllerSequenceTest, KfFileOfSeveralSequencesLoads) {
    auto kFiles = NifBuildSequenceSeedFiles();
    std::string kPath = SequenceTempPath("walk_run.kf");
    {
        std::FILE* pf = std::fopen(kPath.c_str(), "wb");
        ASSERT_NE(pf, nullptr);
        std::fwrite(kFiles[0].second.data(), 1, kFiles[0].second.size(), pf);
        std::fclose(pf);
    }
    std::vector<NiControllerSequencePtr> kSequences;
    kSequences.emplace_back(new NiControllerSequence);
    EXPECT_FALSE(
        NiControllerSequence::LoadSequencesFromFile(SequenceTempPath("missing.kf").c_str(), kSequences));
    EXPECT_EQ(kSequences.size(), 1u);
    ASSERT_TRUE(NiControllerSequence::LoadSequencesFromFile(kPath.c_str(), kSequences));
    ASSERT_EQ(kSequences.size(), 2u);
    EXPECT_STREQ(kSequences[0]->GetName().c_str(), "Walk");
    EXPECT_STREQ(kSequences[1]->GetName().c_str(), "Run");
    EXPECT_EQ(kSequences[0]->GetSequenceFlags(), 3u);
    EXPECT_NE(kSequences[0]->GetTextKeys(), nullptr);
    std::remove(kPath.c_str());
}

}  // namespace controller_sequence_test
