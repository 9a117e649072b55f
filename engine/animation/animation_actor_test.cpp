// The animation actor: requests, transitions and chains, layers, events
// raised at once and from the queue, and loading a character from files.
#include "engine/animation/animation_actor.h"
#include "engine/animation/key_interpolators.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "tools/kfm/kfm_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace animation_actor_test {

using AnimationActorTest = NiStreamTest;

struct Recorded {
    std::string m_kWhat;
    std::int32_t m_iID;
    float m_fEventTime;
};

class ActorRecorder : public NiAnimationActorCallback {
public:
    void OnActivated(NiAnimationActor*, std::int32_t iID, float, float fEvent) override {
        m_kEvents.push_back({"activated", iID, fEvent});
    }
    void OnDeactivated(NiAnimationActor*, std::int32_t iID, float, float fEvent) override {
        m_kEvents.push_back({"deactivated", iID, fEvent});
    }
    void OnTextKey(NiAnimationActor* pkActor, std::int32_t iID, const NiSharedString& kText, NiTextKeyFilter*,
                   float, float fEvent) override {
        m_kEvents.push_back({std::string("key:") + (kText.Exists() ? kText.c_str() : ""), iID, fEvent});
        if (m_bResetOnKey) {
            pkActor->Reset();
        }
        if (m_bDropOnKey) {
            m_spHeld = nullptr;
        }
    }
    void OnEndKey(NiAnimationActor*, std::int32_t iID, float, float fEvent) override {
        m_kEvents.push_back({"end", iID, fEvent});
    }
    std::vector<Recorded> m_kEvents;
    bool m_bResetOnKey = false;
    bool m_bDropOnKey = false;
    NiAnimationActorPtr m_spHeld;
};

NiControllerSequencePtr Clip(const char* pcName, float fEnd, std::initializer_list<NiTextKey> kKeys,
                             NiControllerSequence::CycleType eCycle = NiControllerSequence::LOOP) {
    NiControllerSequencePtr sp = new NiControllerSequence(pcName, 1, 0);
    sp->SetKeyRange(0.0f, fEnd);
    sp->SetCycleType(eCycle);
    sp->AppendInterpolator(new NiFloatInterpolator(1.0f),
                           NiInterpolatorTag("Bip01", nullptr, "NiAlphaController", nullptr, nullptr));
    if (kKeys.size()) {
        std::vector<NiTextKey> k(kKeys);
        sp->SetTextKeys(new NiTextKeyExtraData(k.data(), static_cast<std::uint32_t>(k.size())));
    }
    return sp;
}

// An actor over a small scene with sequences A (1), B (2), C (3), D (4).
struct ActorFixture {
    NiKFMModelPtr spModel = new NiKFMModel;
    NiNodePtr spRoot = new NiNode;
    NiAnimationActorPtr spActor;

    ActorFixture() {
        NiNodePtr spBip = new NiNode;
        spBip->SetName("Bip01");
        spRoot->AttachChild(spBip);
        spModel->SetRootName("Bip01");
        for (std::uint32_t ui = 1; ui <= 4; ++ui) {
            spModel->AddSequence(ui, "x.kf", ui - 1);
        }
        spActor = new NiAnimationActor(spModel, false);
        EXPECT_TRUE(spActor->ReplaceSceneRoot(spRoot));
    }
    void Add(std::int32_t iID, NiControllerSequence* pkSequence) {
        EXPECT_TRUE(spActor->AddSequence(iID, pkSequence));
    }
};

TEST_F(AnimationActorTest, FirstRequestPlaysAtOnceAndNoSequenceStopsAtOnce) {
    ActorFixture k;
    k.Add(1, Clip("A", 1.0f, {}));
    ActorRecorder kRecorder;
    k.spActor->SetCallbackObject(&kRecorder);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_ACTIVATED);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_DEACTIVATED);
    EXPECT_EQ(k.spActor->FindSequenceID("nobody"), NiAnimationActor::NO_SEQUENCE);
    EXPECT_EQ(k.spActor->FindSequenceID("A"), 1);
    EXPECT_FALSE(k.spActor->RequestSequence(9));
    ASSERT_TRUE(k.spActor->RequestSequence(1));
    k.spActor->Update(5.0f);
    EXPECT_EQ(k.spActor->GetPlayingID(), 1);
    EXPECT_EQ(k.spActor->GetSequence(1)->GetState(), NiControllerSequence::PLAYING);
    ASSERT_EQ(kRecorder.m_kEvents.size(), 1u);
    EXPECT_EQ(kRecorder.m_kEvents[0].m_kWhat, "activated");

    ASSERT_TRUE(k.spActor->RequestSequence(NiAnimationActor::NO_SEQUENCE));
    k.spActor->Update(5.5f);
    EXPECT_EQ(k.spActor->GetPlayingID(), NiAnimationActor::NO_SEQUENCE);
    EXPECT_EQ(k.spActor->GetSequence(1)->GetState(), NiControllerSequence::STOPPED);
    ASSERT_EQ(kRecorder.m_kEvents.size(), 2u);
    EXPECT_EQ(kRecorder.m_kEvents[1].m_kWhat, "deactivated");

    k.spActor->Reset();
    k.spActor->Update(6.0f);
    EXPECT_EQ(kRecorder.m_kEvents.size(), 2u);
}

TEST_F(AnimationActorTest, ChainLeavesBJustBeforeItsEndKey) {
    ActorFixture k;
    k.Add(1, Clip("A", 1.0f, {}));
    k.Add(2, Clip("B", 2.0f, {NiTextKey(2.0f, "end")}, NiControllerSequence::CLAMP));
    k.Add(4, Clip("D", 1.0f, {}));
    k.spModel->AddTransition(1, 4, NiKFMModel::TYPE_CHAIN, 0.0f);
    k.spModel->AddChainStep(1, 4, 2, -1.0f);
    k.spModel->AddTransition(1, 2, NiKFMModel::TYPE_CROSSFADE, 0.1f);
    k.spModel->AddTransition(2, 4, NiKFMModel::TYPE_CROSSFADE, 0.1f);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_ACTIVATED);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_DEACTIVATED);
    k.spActor->RequestSequence(1);
    k.spActor->Update(0.0f);
    k.spActor->RequestSequence(4);
    k.spActor->Update(1.0f);  // cross-fade into B over 0.1 s
    EXPECT_EQ(k.spActor->GetIncomingID(), 2);
    EXPECT_TRUE(k.spActor->IsChaining());
    // Predicted along the chain: B active at 1.1, B leaves at its end key
    // (3.0), D active when that cross-fade ends (3.1).
    std::vector<std::tuple<std::uint32_t, std::int32_t, float>> kQueued;
    for (const auto& kEvent : k.spActor->GetEventQueue()) {
        kQueued.emplace_back(kEvent.m_eEventType, kEvent.m_iSequenceID, kEvent.m_fTime);
    }
    ASSERT_EQ(kQueued.size(), 4u);
    EXPECT_EQ(std::get<1>(kQueued[0]), 1);  // A leaves as the transition starts
    EXPECT_FLOAT_EQ(std::get<2>(kQueued[0]), 1.0f);
    EXPECT_EQ(std::get<1>(kQueued[1]), 2);
    EXPECT_FLOAT_EQ(std::get<2>(kQueued[1]), 1.1f);
    EXPECT_EQ(std::get<0>(kQueued[2]), NiAnimationActor::EVENT_DEACTIVATED);
    EXPECT_NEAR(std::get<2>(kQueued[2]), 3.0f, 1e-4f);
    EXPECT_EQ(std::get<1>(kQueued[3]), 4);
    EXPECT_NEAR(std::get<2>(kQueued[3]), 3.1f, 1e-4f);
    float fTime = 1.0f;
    for (; fTime < 5.0f && k.spActor->GetIncomingID() != 4; fTime += 0.01f) {
        k.spActor->GetControllerManager()->Update(fTime);
        k.spActor->Update(fTime);
    }
    EXPECT_EQ(k.spActor->GetIncomingID(), 4);
    // B began at 1.0 and reaches "end" at 3.0; it leaves 0.0333 s before.
    EXPECT_NEAR(fTime - 0.01f, 3.0f - NiAnimationActor::CHAIN_END_LEAD, 0.025f);
}

TEST_F(AnimationActorTest, BlendWithUnreachableKeysStartsAtOnce) {
    ActorFixture k;
    k.Add(1, Clip("A", 1.0f, {NiTextKey(0.2f, "hit")}, NiControllerSequence::CLAMP));
    k.Add(2, Clip("B", 1.0f, {}));
    k.spModel->AddTransition(1, 2, NiKFMModel::TYPE_BLEND, 0.2f);
    k.spModel->AddTextKeyPair(1, 2, "missing", "start");
    k.spModel->AddTextKeyPair(1, 2, "hit", "start");
    k.spActor->RequestSequence(1);
    k.spActor->Update(0.0f);
    k.spActor->GetControllerManager()->Update(0.9f);  // past "hit": a clamped clip never comes back
    k.spActor->RequestSequence(2);
    k.spActor->Update(0.9f);
    EXPECT_EQ(k.spActor->GetTransitionState(), NiAnimationActor::TRANS_BLEND);
    EXPECT_FALSE(k.spActor->IsBlendWaiting());
    EXPECT_EQ(k.spActor->GetSequence(2)->GetState(), NiControllerSequence::TRANSITION_DEST);
    k.spActor->Update(1.2f);
    EXPECT_EQ(k.spActor->GetPlayingID(), 2);
}

TEST_F(AnimationActorTest, WaitingBlendQueuesTheLeaveAtItsStartAndDropsLaterKeys) {
    ActorFixture k;
    k.Add(1, Clip("A", 4.0f, {NiTextKey(1.0f, "hit"), NiTextKey(3.0f, "late")}));
    k.Add(2, Clip("B", 1.0f, {NiTextKey(0.0f, "start")}));
    k.spModel->AddTransition(1, 2, NiKFMModel::TYPE_BLEND, 0.5f);
    k.spModel->AddTextKeyPair(1, 2, "hit", "start");
    NiTextKeyFilterPtr spLate = new NiTextKeyFilter("late");
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_DEACTIVATED);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_ACTIVATED);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_TEXT_KEY, spLate);
    k.spActor->RequestSequence(1);
    k.spActor->Update(0.0f);
    k.spActor->GetControllerManager()->Update(0.2f);
    k.spActor->RequestSequence(2);
    k.spActor->Update(0.2f);
    EXPECT_TRUE(k.spActor->IsBlendWaiting());
    const auto& kQueue = k.spActor->GetEventQueue();
    ASSERT_EQ(kQueue.size(), 2u);
    EXPECT_EQ(kQueue[0].m_eEventType, NiAnimationActor::EVENT_DEACTIVATED);
    EXPECT_FLOAT_EQ(kQueue[0].m_fTime, 1.0f);  // when A reaches "hit"
    EXPECT_EQ(kQueue[1].m_eEventType, NiAnimationActor::EVENT_ACTIVATED);
    EXPECT_FLOAT_EQ(kQueue[1].m_fTime, 1.5f);
    k.spActor->Update(1.3f);  // the blend starts
    EXPECT_FALSE(k.spActor->IsBlendWaiting());
    EXPECT_EQ(k.spActor->GetSequence(2)->GetState(), NiControllerSequence::TRANSITION_DEST);
}

TEST_F(AnimationActorTest, EqualTimeEventsKeepQueueOrderAndResetInCallbackIsSafe) {
    for (bool bReset : {false, true}) {
        ActorFixture k;
        k.Add(1, Clip("A", 4.0f, {NiTextKey(1.0f, "left"), NiTextKey(1.0f, "right")}));
        ActorRecorder kRecorder;
        kRecorder.m_bResetOnKey = bReset;
        k.spActor->SetCallbackObject(&kRecorder);
        NiTextKeyFilterPtr spLeft = new NiTextKeyFilter("left");
        NiTextKeyFilterPtr spRight = new NiTextKeyFilter("right");
        EXPECT_FALSE(k.spActor->RegisterEvent(NiAnimationActor::EVENT_TEXT_KEY, nullptr));
        ASSERT_TRUE(k.spActor->RegisterEvent(NiAnimationActor::EVENT_TEXT_KEY, spRight));
        ASSERT_TRUE(k.spActor->RegisterEvent(NiAnimationActor::EVENT_TEXT_KEY, spLeft));
        ASSERT_TRUE(k.spActor->RegisterEvent(NiAnimationActor::EVENT_TEXT_KEY, spLeft));  // once
        k.spActor->RequestSequence(1);
        k.spActor->Update(0.0f);
        ASSERT_EQ(k.spActor->GetEventQueue().size(), 2u);
        k.spActor->GetControllerManager()->Update(1.5f);
        k.spActor->Update(1.5f);
        ASSERT_GE(kRecorder.m_kEvents.size(), 1u);
        EXPECT_EQ(kRecorder.m_kEvents[0].m_kWhat, "key:right");
        EXPECT_FLOAT_EQ(kRecorder.m_kEvents[0].m_fEventTime, 1.0f);
        if (bReset) {
            EXPECT_EQ(kRecorder.m_kEvents.size(), 1u);
            EXPECT_EQ(k.spActor->GetPlayingID(), NiAnimationActor::NO_SEQUENCE);
        } else {
            ASSERT_EQ(kRecorder.m_kEvents.size(), 2u);
            EXPECT_EQ(kRecorder.m_kEvents[1].m_kWhat, "key:left");
        }
    }
}

TEST_F(AnimationActorTest, CallbackThatDropsTheActorDoesNotPullItFromUnderDispatch) {
    ActorRecorder kRecorder;
    {
        ActorFixture k;
        k.Add(1, Clip("A", 4.0f, {NiTextKey(1.0f, "hit"), NiTextKey(1.0f, "hit")}));
        k.spActor->SetCallbackObject(&kRecorder);
        NiTextKeyFilterPtr spHit = new NiTextKeyFilter("hit");
        k.spActor->RegisterEvent(NiAnimationActor::EVENT_TEXT_KEY, spHit);
        k.spActor->RegisterEvent(NiAnimationActor::EVENT_END_KEY);
        k.spActor->RequestSequence(1);
        k.spActor->Update(0.0f);
        kRecorder.m_spHeld = k.spActor;
        kRecorder.m_bDropOnKey = true;
        NiAnimationActor* pkActor = k.spActor;
        k.spActor = nullptr;  // the recorder holds the last reference
        pkActor->GetControllerManager()->Update(1.5f);
        pkActor->Update(1.5f);
    }
    EXPECT_FALSE(kRecorder.m_kEvents.empty());
}

TEST_F(AnimationActorTest, LayersActivateAndRefuseWhileEasing) {
    ActorFixture k;
    k.Add(3, Clip("C", 1.0f, {}));
    ActorRecorder kRecorder;
    k.spActor->SetCallbackObject(&kRecorder);
    k.spActor->RegisterEvent(NiAnimationActor::EVENT_ACTIVATED);
    EXPECT_FALSE(k.spActor->ActivateLayer(9, 0, true, 1.0f, 0.0f));
    ASSERT_TRUE(k.spActor->ActivateLayer(3, 5, true, 1.0f, 0.5f));
    EXPECT_TRUE(kRecorder.m_kEvents.empty());  // eases in: comes from the queue
    EXPECT_FALSE(k.spActor->DeactivateLayer(3, 0.0f));
    k.spActor->Update(0.0f);
    k.spActor->GetControllerManager()->Update(0.0f);
    k.spActor->Update(0.1f);
    k.spActor->Update(0.6f);
    ASSERT_EQ(kRecorder.m_kEvents.size(), 1u);
    EXPECT_FLOAT_EQ(kRecorder.m_kEvents[0].m_fEventTime, 0.5f);
}

TEST_F(AnimationActorTest, CharacterLoadsFromItsFilesWithOneLoadPerKfFile) {
    std::string kDir = std::string(::testing::TempDir()) + "ni_actor_" + std::to_string(getpid()) + "/";
    ASSERT_EQ(std::system(("mkdir -p " + kDir).c_str()), 0);
    {
        NiNodePtr spScene = new NiNode;
        NiNodePtr spBip = new NiNode;
        spScene->SetName("Scene");
        spBip->SetName("Bip01");
        spScene->AttachChild(spBip);
        NiStream kScene;
        kScene.InsertObject(spScene);
        ASSERT_TRUE(kScene.Save((kDir + "actor.nif").c_str()));
        NiStream kKF;
        NiControllerSequencePtr spWalk = Clip("Walk", 1.0f, {});
        NiControllerSequencePtr spTurn = Clip("Turn", 1.0f, {});
        kKF.InsertObject(spWalk);
        kKF.InsertObject(spTurn);
        ASSERT_TRUE(kKF.Save((kDir + "walk.kf").c_str()));
    }
    NiKFMModelPtr spSample = KfmBuildSampleModel();
    std::vector<unsigned char> kBytes = KfmWriteBinary(*spSample);
    std::FILE* pf = std::fopen((kDir + "actor.kfm").c_str(), "wb");
    ASSERT_NE(pf, nullptr);
    std::fwrite(kBytes.data(), 1, kBytes.size(), pf);
    std::fclose(pf);

    NiAnimationActorPtr spActor = NiAnimationActor::Create((kDir + "actor.kfm").c_str(), false, true);
    ASSERT_NE(spActor, nullptr);
    EXPECT_EQ(spActor->FindSequenceID("Walk"), 1);
    EXPECT_EQ(spActor->FindSequenceID("Turn"), 2);
    EXPECT_EQ(spActor->GetSequence(3), nullptr);  // run.kf does not exist
    EXPECT_STREQ(spActor->GetControllerManager()->GetTargetObject()->GetName().c_str(), "Bip01");
    NiAnimationActorPtr spClone = spActor->Clone();
    ASSERT_NE(spClone, nullptr);
    ASSERT_NE(spClone->GetSequence(2), nullptr);
    EXPECT_NE(spClone->GetSequence(2), spActor->GetSequence(2));
    EXPECT_EQ(NiAnimationActor::Create((kDir + "missing.kfm").c_str(), false, true), nullptr);
    std::system(("rm -rf " + kDir).c_str());
}

}  // namespace animation_actor_test
