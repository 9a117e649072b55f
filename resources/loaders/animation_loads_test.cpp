// Animation sets from KFM files: their dependencies, the hooking of the
// arrived files, the sequence names of the "_Anim.h" header, the dependency
// bookkeeping, and the completion of model and animation-set requests.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "engine/animation/controller_sequence.h"
#include "engine/animation/kfm_model.h"
#include "engine/engine_testutil.h"
#include "engine/main/node.h"
#include "engine/main/source_texture.h"
#include "engine/main/texturing_property.h"
#include "platform/win/win_testutil.h"
#include "resources/front/asset_caches.h"
#include "resources/front/resource_locator.h"
#include "resources/loaders/animation_loads.h"
#include "resources/loaders/animation_set.h"
#include "tools/kfm/kfm_writer.h"

namespace {

constexpr const char* kKfmPath = "anim\\hero\\hero.kfm";
constexpr const char* kHeader =
    "#pragma once\r\nnamespace HeroAnim\r\n{\r\n    enum\r\n    {\r\n        Walk = 1,\r\n"
    "        RUN = 2,\r\n        Ghost = 9,\r\n    };\r\n}\r\n";

// The engine runs in a scratch folder holding a hero's KFM file: model
// hero.nif (root "Bip01"), sequences 1 walk, 2 run, 3 jump in three KF files.
class AnimationLoadsTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        ASSERT_EQ(chdir(m_folder.Host().c_str()), 0);
        m_folder.MakeFolder("anim");
        m_folder.MakeFolder("anim/hero");
        WriteKfm("anim/hero/hero.kfm", {"hero_walk.kf", "hero_run.kf", "hero_jump.kf"});
        PurgeAssetCaches(true);
    }
    void TearDown() override {
        PurgeAssetCaches(true);
        NiEngineTest::TearDown();
    }

    void WriteKfm(const std::string& name, const std::vector<std::string>& kfFiles) {
        NiKFMModelPtr model = new NiKFMModel;
        model->SetSceneFile(NiSharedString("hero.nif"));
        model->SetRootName(NiSharedString("Bip01"));
        for (std::uint32_t i = 0; i < kfFiles.size(); ++i)
            model->AddSequence(i + 1, NiSharedString(kfFiles[i].c_str()), 0);
        const std::vector<unsigned char> bytes = KfmWriteBinary(*model);
        m_folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    // A scene root holding a node named as the KFM's model root.
    static NiRefPtr<NiNode> HeroScene() {
        NiRefPtr<NiNode> root = new NiNode;
        root->SetName(NiSharedString("hero.nif"));
        NiNode* bip = new NiNode;
        bip->SetName(NiSharedString("Bip01"));
        root->AttachChild(bip);
        return root;
    }

    static NiRefPtr<KFSequenceSet> SequencesNamed(const std::vector<const char*>& names) {
        NiRefPtr<KFSequenceSet> set = new KFSequenceSet;
        for (const char* name : names)
            set->objects.emplace_back(new NiControllerSequence(NiSharedString(name), 0, 1));
        return set;
    }

    wintest::TempFolder m_folder;
    wintest::ScopedCwd m_cwd;
};

using Options = std::vector<int>;
Options OptionsOf(const LoadDependency& entry) {
    return {entry.asTexturingProperty, entry.fetchOnly, entry.reportMissing};
}

TEST_F(AnimationLoadsTest, KfmListsItsModelHeaderAndKfFiles) {
    DependencyMap dependencies;
    bool pending = true;
    NiRefPtr<AnimationSet> set = LoadAnimationSet(kKfmPath, false, true, dependencies, pending);
    ASSERT_NE(set.Get(), nullptr);
    EXPECT_FALSE(pending);
    ASSERT_EQ(dependencies.size(), 5u);
    EXPECT_EQ(OptionsOf(dependencies.at("anim\\hero\\hero.nif")), (Options{1, 0, 1}));
    EXPECT_EQ(OptionsOf(dependencies.at("anim\\hero\\hero_Anim.h")), (Options{1, 1, 1}));
    for (const char* kf : {"anim\\hero\\hero_walk.kf", "anim\\hero\\hero_run.kf", "anim\\hero\\hero_jump.kf"})
        EXPECT_EQ(OptionsOf(dependencies.at(kf)), (Options{1, 0, 1})) << kf;

    // A second request while the first is under way gets the pending answer.
    DependencyMap second;
    EXPECT_EQ(LoadAnimationSet(kKfmPath, false, true, second, pending).Get(), nullptr);
    EXPECT_TRUE(pending);
    EXPECT_TRUE(second.empty());
}

TEST_F(AnimationLoadsTest, KfFilesAreOnlyFetchedWithoutPreloadAndSharedFilesCollapse) {
    WriteKfm("anim/hero/two.kfm", {"hero_walk.kf", "hero_walk.kf", "hero_run.kf"});
    DependencyMap dependencies;
    bool pending = false;
    ASSERT_NE(LoadAnimationSet("anim\\hero\\two.kfm", false, false, dependencies, pending).Get(), nullptr);
    ASSERT_EQ(dependencies.size(), 4u);
    EXPECT_EQ(OptionsOf(dependencies.at("anim\\hero\\hero_walk.kf")), (Options{1, 1, 1}));
    EXPECT_EQ(OptionsOf(dependencies.at("anim\\hero\\hero_run.kf")), (Options{1, 1, 1}));
    EXPECT_EQ(dependencies.count("anim\\hero\\two_Anim.h"), 1u);
}

TEST_F(AnimationLoadsTest, UnreadableKfmIsLoggedAndGivesNoSet) {
    GlobalLogCapture::Clear();
    DependencyMap dependencies;
    bool pending = false;
    EXPECT_EQ(LoadAnimationSet("anim\\hero\\missing.kfm", false, true, dependencies, pending).Get(), nullptr);
    EXPECT_TRUE(dependencies.empty());
    if (GlobalLogCapture::Available())
        EXPECT_EQ(GlobalLogCapture::AtLevel(3).back(),
                  u"RESOURCE: could not Create() KFM anim\\hero\\missing.kfm");
}

TEST_F(AnimationLoadsTest, HeaderNamesBecomeEtkDependenciesBesideTheirKfFiles) {
    m_folder.WriteFile("anim/hero/hero_Anim.h", kHeader);
    ResMgrMessage11000 request;
    request.m_resource = new FileResourceLocator(kKfmPath);
    bool pending = false;
    request.m_animationSet = LoadAnimationSet(kKfmPath, false, true, request.m_dependencies, pending).Get();
    request.m_dependencies.clear();
    request.m_loadedDependencies["anim\\hero\\hero.nif"].results[kLoadResultObject] = HeroScene().Get();
    request.m_loadedDependencies["anim\\hero\\hero_Anim.h"];
    request.m_loadedDependencies["anim\\hero\\hero_walk.kf"].sequences = SequencesNamed({"walk"}).Get();
    ASSERT_TRUE(FinishAnimationSet(request));
    auto* set = static_cast<AnimationSet*>(request.m_animationSet.Get());
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->HasSequenceNameMap());
    EXPECT_EQ(set->GetSequenceId("walk"), 1);
    EXPECT_EQ(set->GetSequenceId("Run"), 2);
    EXPECT_EQ(set->GetSequenceId("swim"), AnimationSet::kNoSequence);
    ASSERT_EQ(request.m_dependencies.size(), 2u);
    EXPECT_EQ(OptionsOf(request.m_dependencies.at("anim\\hero\\walk.etk")), (Options{1, 1, 0}));
    EXPECT_EQ(request.m_dependencies.count("anim\\hero\\run.etk"), 1u);
    EXPECT_TRUE(request.m_loadedDependencies.empty());
    ASSERT_NE(set->GetSceneRoot(), nullptr);
    EXPECT_STREQ(set->GetSceneRoot()->GetName().c_str(), kKfmPath);
    EXPECT_NE(set->GetSequence(1), nullptr);
    EXPECT_EQ(set->GetSequence(2), nullptr);
    // Finished once: a second finish changes nothing.
    EXPECT_TRUE(FinishAnimationSet(request));
}

TEST_F(AnimationLoadsTest, UnreadableHeaderGivesNoNamesButKfFilesAreStillHooked) {
    ResMgrMessage11000 request;
    request.m_resource = new FileResourceLocator(kKfmPath);
    bool pending = false;
    DependencyMap ignored;
    request.m_animationSet = LoadAnimationSet(kKfmPath, false, true, ignored, pending).Get();
    request.m_loadedDependencies["anim\\hero\\hero.nif"].results[kLoadResultObject] = HeroScene().Get();
    request.m_loadedDependencies["anim\\hero\\hero_Anim.h"];
    request.m_loadedDependencies["anim\\hero\\hero_run.kf"].sequences = SequencesNamed({"run"}).Get();
    ASSERT_TRUE(FinishAnimationSet(request));
    auto* set = static_cast<AnimationSet*>(request.m_animationSet.Get());
    EXPECT_FALSE(set->HasSequenceNameMap());
    EXPECT_TRUE(request.m_dependencies.empty());
    EXPECT_NE(set->GetSequence(2), nullptr);
}

TEST_F(AnimationLoadsTest, WithoutKfFilesTheSetStillFinishes) {
    ResMgrMessage11000 request;
    request.m_resource = new FileResourceLocator(kKfmPath);
    bool pending = false;
    DependencyMap ignored;
    request.m_animationSet = LoadAnimationSet(kKfmPath, false, false, ignored, pending).Get();
    request.m_loadedDependencies["anim\\hero\\hero.nif"].results[kLoadResultObject] = HeroScene().Get();
    EXPECT_TRUE(FinishAnimationSet(request));
    EXPECT_EQ(static_cast<AnimationSet*>(request.m_animationSet.Get())->GetSequence(1), nullptr);
}

TEST_F(AnimationLoadsTest, NoModelReleasesTheSet) {
    GlobalLogCapture::Clear();
    ResMgrMessage11000 request;
    request.m_resource = new FileResourceLocator(kKfmPath);
    bool pending = false;
    DependencyMap ignored;
    request.m_animationSet = LoadAnimationSet(kKfmPath, false, true, ignored, pending).Get();
    request.m_loadedDependencies["anim\\hero\\hero_walk.kf"].sequences = SequencesNamed({"walk"}).Get();
    EXPECT_FALSE(FinishAnimationSet(request));
    EXPECT_EQ(request.m_animationSet.Get(), nullptr);
    EXPECT_TRUE(request.m_loadedDependencies.empty());
    if (GlobalLogCapture::Available())
        EXPECT_EQ(GlobalLogCapture::AtLevel(3).back(),
                  u"RESOURCE: Could not hook NIF to KFM anim\\hero\\hero.kfm");
}

TEST_F(AnimationLoadsTest, NullHooksAreLogged) {
    GlobalLogCapture::Clear();
    EXPECT_FALSE(HookModelToAnimationSet(nullptr, kKfmPath, nullptr));
    EXPECT_FALSE(HookKFToAnimationSet(nullptr, nullptr, "a.kf"));
    if (GlobalLogCapture::Available()) EXPECT_EQ(GlobalLogCapture::AtLevel(3).size(), 2u);
}

TEST_F(AnimationLoadsTest, KfSequenceBeyondItsFileGetsNoSequence) {
    bool pending = false;
    DependencyMap ignored;
    NiRefPtr<AnimationSet> set = LoadAnimationSet(kKfmPath, false, true, ignored, pending);
    ASSERT_TRUE(HookModelToAnimationSet(set, kKfmPath, HeroScene()));
    NiRefPtr<KFSequenceSet> empty = new KFSequenceSet;
    EXPECT_FALSE(HookKFToAnimationSet(set, empty, "anim\\hero\\hero_walk.kf"));
    EXPECT_TRUE(HookKFToAnimationSet(set, SequencesNamed({"walk"}), "anim/hero/hero_walk.kf"));
    EXPECT_NE(set->GetSequence(1), nullptr);
}

TEST_F(AnimationLoadsTest, ModelAndSetCompletionLeavePendingAndCacheWhenAsked) {
    DependencyMap ignored;
    bool pending = false;
    NiRefPtr<AnimationSet> set = LoadAnimationSet(kKfmPath, false, true, ignored, pending);
    ASSERT_TRUE(HookModelToAnimationSet(set, kKfmPath, HeroScene()));
    NiRefPtr<AnimationSet> clone = FinishAnimationSetLoad(kKfmPath, set, true, true);
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_NE(clone.Get(), set.Get());
    AssetCaches& caches = AssetCaches::Get();
    EXPECT_EQ(caches.pendingLoads.count(kKfmPath), 0u);
    EXPECT_EQ(caches.loadThread[AssetCaches::kAnimationSetCache].at(kKfmPath).object.Get(), set.Get());
    // Now a request finds it in the cache, lists nothing and gets a clone.
    DependencyMap none;
    NiRefPtr<AnimationSet> again = LoadAnimationSet(kKfmPath, true, true, none, pending);
    EXPECT_FALSE(pending);
    EXPECT_TRUE(none.empty());
    ASSERT_NE(again.Get(), nullptr);
    EXPECT_NE(again.Get(), set.Get());

    caches.pendingLoads.insert("models\\tree.nif");
    EXPECT_EQ(FinishModelLoad("models/tree.nif", nullptr, true, true).Get(), nullptr);
    EXPECT_EQ(caches.pendingLoads.count("models\\tree.nif"), 0u);
    EXPECT_TRUE(caches.loadThread[AssetCaches::kModelCache].empty());
    NiRefPtr<NiNode> tree = new NiNode;
    NiRefPtr<NiObject> copy = FinishModelLoad("models\\tree.nif", tree, true, true);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_NE(copy.Get(), tree.Get());
    EXPECT_STREQ(static_cast<NiNode*>(copy.Get())->GetName().c_str(), "models\\tree.nif");
    EXPECT_EQ(caches.loadThread[AssetCaches::kModelCache].at("models\\tree.nif").object.Get(), tree.Get());
    EXPECT_EQ(FinishModelLoad("models\\bush.nif", tree, false, false).Get(), tree.Get());
}

// Stands in slot 1 and counts the 11021 requests and their parents.
class ReadyRecorder : public RecordingInterface {
public:
    explicit ReadyRecorder(std::vector<std::string>& log) : RecordingInterface(1, log) {}
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == ResMgrMessage11021::kId)
            parents.push_back(static_cast<ResMgrMessage11021*>(message)->m_request);
        return true;
    }
    std::vector<ResMgrMessage11000*> parents;
};

TEST_F(AnimationLoadsTest, ChildrenReportToTheirParentAndTheLastSendsReady) {
    std::vector<std::string> log;
    ReadyRecorder resmgr(log);
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&resmgr));
    ResMgrMessage11000 parent;
    parent.m_resource = new FileResourceLocator(kKfmPath);
    parent.m_cache = true;
    parent.m_clone = false;
    parent.m_priority = 0.75f;
    LoadDependency modelEntry;
    modelEntry.asTexturingProperty = 1;
    modelEntry.reportMissing = 1;
    modelEntry.searchFolders = {"anim\\"};
    parent.m_dependencies["anim\\hero\\hero.nif"] = modelEntry;
    parent.m_dependencies["anim\\hero\\hero_walk.kf"] = LoadDependency{};

    std::unique_ptr<ResMgrMessage11000> model(
        MakeDependencyChild(parent, "anim\\hero\\hero.nif", modelEntry));
    EXPECT_EQ(model->m_context, &parent);
    EXPECT_TRUE(model->m_notify);
    EXPECT_FALSE(model->m_postProcess);
    EXPECT_FALSE(model->m_clone);
    EXPECT_TRUE(model->m_texturingProperty);
    EXPECT_FALSE(model->m_fetchOnly);
    EXPECT_EQ(model->m_searchDirectories, (std::vector<std::string>{"anim\\"}));
    EXPECT_EQ(model->m_priority, 0.75f);
    model->m_results[kLoadResultObject] = HeroScene().Get();

    std::unique_ptr<ResMgrMessage11000> stranger(MakeDependencyChild(parent, "other.kf", LoadDependency{}));
    GlobalLogCapture::Clear();
    model->m_callback(stranger.get());
    if (GlobalLogCapture::Available())
        EXPECT_EQ(GlobalLogCapture::AtLevel(5),
                  (std::vector<std::u16string>{u"Received DependencyLoaded child that wasn't in "
                                               u"mapDependencies [anim\\hero\\hero.kfm][other.kf]"}));

    model->m_callback(model.get());
    EXPECT_EQ(parent.m_dependencies.size(), 1u);
    EXPECT_TRUE(resmgr.parents.empty());
    std::unique_ptr<ResMgrMessage11000> kf(
        MakeDependencyChild(parent, "anim\\hero\\hero_walk.kf", LoadDependency{}));
    OnDependencyLoaded(kf.get());
    ZatInterfaceManager::Get()->RemoveInterface(1);
    EXPECT_TRUE(parent.m_dependencies.empty());
    EXPECT_EQ(parent.m_loadedDependencies.size(), 2u);
    EXPECT_NE(parent.m_loadedDependencies.at("anim\\hero\\hero.nif").results[kLoadResultObject].Get(),
              nullptr);
    EXPECT_EQ(resmgr.parents, (std::vector<ResMgrMessage11000*>{&parent}));
}

TEST_F(AnimationLoadsTest, SceneTexturesAreLookedForBesideTheScene) {
    NiRefPtr<NiNode> root = new NiNode;
    NiNode* inner = new NiNode;
    root->AttachChild(inner);
    NiNode* leaf = new NiNode;
    inner->AttachChild(leaf);
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty();
    property->SetBaseMap(new NiTexturingProperty::Map(
        NiSourceTexture::Create("c:\\art\\wood.dds", NiTexture::GetDefaultFormatPreferences()), 0));
    leaf->AttachProperty(property);
    DependencyMap dependencies;
    CollectSceneTextures(root, "mesh\\house\\", dependencies);
    ASSERT_EQ(dependencies.size(), 1u);
    EXPECT_EQ(OptionsOf(dependencies.at("mesh\\house\\wood.dds")), (Options{1, 1, 1}));
    auto* texture = static_cast<NiSourceTexture*>(property->GetBaseMap()->GetTexture());
    EXPECT_STREQ(texture->GetPlatformFilename().c_str(), "mesh\\house\\wood.dds");
}

TEST(AnimHeaderTest, NamesFollowTheOpeningBraceUntilTheFirstOtherLine) {
    std::map<std::string, std::int32_t> names;
    ParseAnimHeader("  Skip = 4\n{\n    {\n Walk = 1\n\n\tJump  =  -3,\nRun=2\nLate = 5\n", names);
    EXPECT_EQ(names, (std::map<std::string, std::int32_t>{{"Walk", 1}, {"Jump", -3}}));
    std::map<std::string, std::int32_t> none;
    ParseAnimHeader("Walk = 1\n{\n", none);
    EXPECT_TRUE(none.empty());
}

TEST(AnimHeaderTest, AnimHeaderPathCutsOnlyTheFileExtension) {
    EXPECT_EQ(AnimHeaderPathOf("anim\\hero\\hero.kfm"), "anim\\hero\\hero_Anim.h");
    EXPECT_EQ(AnimHeaderPathOf("anim.v2\\hero"), "anim.v2\\hero_Anim.h");
    EXPECT_EQ(AnimHeaderPathOf("hero.kfm"), "hero_Anim.h");
}

}  // namespace
