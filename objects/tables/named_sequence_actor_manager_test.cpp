// The animation actor that also finds sequences by the names of its own
// table, and clones that share that table.
#include "objects/tables/named_sequence_actor_manager.h"

#include <gtest/gtest.h>

#include "engine/engine_testutil.h"
#include "engine/main/node.h"

namespace {

using NamedSequenceActor = NiEngineTest;

TEST_F(NamedSequenceActor, FindsNamesInAnyCase) {
    NiKFMModelPtr model = new NiKFMModel;
    NiRefPtr<NamedSequenceActorManager> actor = new NamedSequenceActorManager(model, false);
    EXPECT_EQ(actor->FindSequenceID("Idle"), NiAnimationActor::NO_SEQUENCE);  // no table yet
    actor->m_sequenceNames = std::make_shared<NamedSequenceActorManager::SequenceNames>();
    (*actor->m_sequenceNames)["IDLE"] = 7;
    for (const char* name : {"Idle", "IDLE", "idle"}) EXPECT_EQ(actor->FindSequenceID(name), 7) << name;
    EXPECT_EQ(actor->FindSequenceID("walk"), NiAnimationActor::NO_SEQUENCE);
    EXPECT_EQ(actor->FindSequenceID(nullptr), NiAnimationActor::NO_SEQUENCE);
}

TEST_F(NamedSequenceActor, ClonesShareTheNameTable) {
    NiKFMModelPtr model = new NiKFMModel;
    model->SetRootName("Bip01");
    NiRefPtr<NamedSequenceActorManager> actor = new NamedSequenceActorManager(model, true);
    NiNodePtr root = new NiNode;
    NiNodePtr bone = new NiNode;
    bone->SetName("Bip01");
    root->AttachChild(bone);
    ASSERT_TRUE(actor->ReplaceSceneRoot(root));
    actor->m_sequenceNames = std::make_shared<NamedSequenceActorManager::SequenceNames>();
    NiRefPtr<NamedSequenceActorManager> clone = actor->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_sequenceNames, actor->m_sequenceNames);
    EXPECT_TRUE(clone->GetCumulative());
    (*actor->m_sequenceNames)["RUN"] = 3;
    EXPECT_EQ(clone->FindSequenceID("run"), 3);
    actor = nullptr;
    EXPECT_EQ(clone->FindSequenceID("Run"), 3);  // the clone keeps the table alive
}

TEST_F(NamedSequenceActor, CreateFailsWhenTheSceneCannotLoad) {
    NiKFMModelPtr model = new NiKFMModel;
    NiQuietEngineLog quiet;
    EXPECT_EQ(NamedSequenceActorManager::Create(model, "missing\\actor.kfm", false, true), nullptr);
    EXPECT_EQ(NamedSequenceActorManager::Create(nullptr, "x.kfm", false, false), nullptr);
    NiRefPtr<NamedSequenceActorManager> unloaded =
        NamedSequenceActorManager::Create(model, "chars/hero/actor.kfm", false, false);
    ASSERT_NE(unloaded, nullptr);
    EXPECT_EQ(unloaded->GetKFMModel(), model);
}

}  // namespace
