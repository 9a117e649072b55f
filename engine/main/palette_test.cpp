#include "engine/main/av_object_palette.h"

#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/screen_texture.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/palette_seeds.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace palette_test {

using PaletteTest = NiStreamTest;

NiNode* Named(const char* pcName) {
    auto* pkNode = new NiNode;
    pkNode->SetName(pcName);
    return pkNode;
}

// Root > Arm > Hand.
NiNodePtr Scene() {
    NiNodePtr spRoot = Named("Root");
    NiNode* pkArm = Named("Arm");
    spRoot->AttachChild(pkArm);
    pkArm->AttachChild(Named("Hand"));
    return spRoot;
}

TEST_F(PaletteTest, ScreenTextureRectanglesSaveLoadAndCompare) {
    NiScreenTexturePtr spScreen = new NiScreenTexture;
    std::vector<std::uint8_t> kBytes;
    {
        NiStream kStream;
        kStream.InsertObject(spScreen);
        kBytes = SaveBytes(kStream);
    }
    // No rectangles: the count 0 and the texture link.
    ASSERT_GE(kBytes.size(), 8u);
    std::uint32_t auiTail[2];
    std::memcpy(auiTail, kBytes.data() + kBytes.size() - 4 - 4 - 8, 8);
    EXPECT_EQ(auiTail[0], 0u);
    EXPECT_EQ(auiTail[1], NiStream::NULL_LINKID);

    NiSourceTexturePtr spTexture = NiSourceTexture::Create("textures\\overlay.dds", NiTexture::FormatPrefs());
    spScreen->SetTexture(spTexture);
    spScreen->AddNewScreenRect(-4, 8, 64, 32, 1, 2, NiColorA(0.5f, 0.25f, 0.0f, 1.0f));
    spScreen->AddNewScreenRect(0, 0, 16, 16, 0, 0);
    NiObjectPtr spLoaded = SaveAndLoad(spScreen);
    auto* pkLoaded = NiDynamicCast<NiScreenTexture>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_EQ(pkLoaded->GetNumScreenRects(), 2u);
    EXPECT_EQ(pkLoaded->GetScreenRect(0).m_sPixTop, -4);
    EXPECT_EQ(pkLoaded->GetScreenRect(0).m_kColor.g, 0.25f);
    ASSERT_NE(pkLoaded->GetTexture(), nullptr);
    EXPECT_TRUE(spScreen->IsEqual(pkLoaded));
    // Only the colour differs: unequal.
    pkLoaded->GetScreenRect(1).m_kColor.b = 0.5f;
    EXPECT_FALSE(spScreen->IsEqual(pkLoaded));

    NiObjectPtr spClone = spScreen->Clone();
    auto* pkClone = static_cast<NiScreenTexture*>(spClone.Get());
    EXPECT_EQ(pkClone->GetTexture(), spTexture.Get());
    EXPECT_TRUE(spScreen->IsEqual(pkClone));
}

TEST_F(PaletteTest, LookupsFillTheTableOnce) {
    NiNodePtr spRoot = Scene();
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    EXPECT_EQ(spPalette->GetCount(), 0u);
    NiAVObject* pkHand = spPalette->LookUpObject("Hand");
    ASSERT_NE(pkHand, nullptr);
    EXPECT_TRUE(pkHand->GetName().Equals("Hand"));
    EXPECT_EQ(spPalette->GetCount(), 1u);
    // The second lookup does not search the scene: a renamed object is
    // still found under its old name.
    pkHand->SetName("Paw");
    EXPECT_EQ(spPalette->LookUpObject("Hand"), pkHand);
    EXPECT_EQ(spPalette->GetCount(), 1u);
    EXPECT_EQ(spPalette->LookUpObject("Tail"), nullptr);
    EXPECT_EQ(spPalette->GetCount(), 1u);
    spPalette->AssignObject("Hand", nullptr);
    EXPECT_EQ(spPalette->GetCount(), 0u);
    spPalette->SetSceneRoot(nullptr);
    EXPECT_EQ(spPalette->LookUpObject("Root"), nullptr);

    NiViewerStringsArray kLines;
    spPalette->GetViewerStrings(&kLines);
    EXPECT_STREQ(kLines.GetAt(kLines.GetSize() - 1), "--- NiDefaultAVObjectPalette ---");
    EXPECT_STREQ(kLines.GetAt(kLines.GetSize() - 2), "--- NiAVObjectPalette ---");
}

TEST_F(PaletteTest, ObjectRemovedAndFreedIsNeverHandedOut) {
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spArm = new NiNode;
    spArm->SetName("Arm");
    spRoot->AttachChild(spArm);
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    ASSERT_EQ(spPalette->LookUpObject("Arm"), spArm.Get());
    spRoot->DetachChild(spArm);
    spArm = nullptr;  // freed: a use would show under the address sanitizer
    EXPECT_EQ(spPalette->LookUpObject("Arm"), nullptr);
    EXPECT_EQ(spPalette->GetCount(), 0u);
    // A new object of that name is found by a fresh search.
    NiNodePtr spNewArm = new NiNode;
    spNewArm->SetName("Arm");
    spRoot->AttachChild(spNewArm);
    EXPECT_EQ(spPalette->LookUpObject("Arm"), spNewArm.Get());
}

TEST_F(PaletteTest, ClonesNameTheClonedObjects) {
    NiNodePtr spRoot = Scene();
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    NiAVObject* pkArm = spPalette->LookUpObject("Arm");
    ASSERT_NE(pkArm, nullptr);

    NiCloningProcess kCloning;
    kCloning.m_eCopyType = NiCloningProcess::COPY_EXACT;
    NiObjectPtr spRootClone = spRoot->CreateClone(kCloning);
    NiObjectPtr spPaletteClone = spPalette->CreateClone(kCloning);
    spRoot->ProcessClone(kCloning);
    spPalette->ProcessClone(kCloning);
    auto* pkPaletteClone = static_cast<NiDefaultAVObjectPalette*>(spPaletteClone.Get());
    EXPECT_EQ(pkPaletteClone->GetSceneRoot(), spRootClone.Get());
    ASSERT_EQ(pkPaletteClone->GetCount(), 1u);
    NiAVObject* pkArmClone = pkPaletteClone->LookUpObject("Arm");
    EXPECT_NE(pkArmClone, pkArm);
    EXPECT_EQ(pkArmClone->GetParent(), spRootClone.Get());
    EXPECT_TRUE(spPalette->IsEqual(pkPaletteClone));

    // The palette alone: empty, without a scene.
    NiObjectPtr spAlone = spPalette->Clone();
    EXPECT_EQ(static_cast<NiDefaultAVObjectPalette*>(spAlone.Get())->GetCount(), 0u);
    EXPECT_EQ(static_cast<NiDefaultAVObjectPalette*>(spAlone.Get())->GetSceneRoot(), nullptr);
}

TEST_F(PaletteTest, SavedPaletteLoadsWithItsScene) {
    NiNodePtr spRoot = Scene();
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    spPalette->LookUpObject("Hand");
    spPalette->LookUpObject("Root");
    NiStream kStream;
    kStream.InsertObject(spRoot);
    kStream.InsertObject(spPalette);
    ASSERT_TRUE(LoadBytes(SaveBytes(kStream))) << m_pkStream->GetLastErrorMessage();
    auto* pkRoot = NiDynamicCast<NiNode>(m_pkStream->GetObjectAt(0));
    auto* pkLoaded = NiDynamicCast<NiDefaultAVObjectPalette>(m_pkStream->GetObjectAt(1));
    ASSERT_TRUE(pkRoot && pkLoaded);
    EXPECT_EQ(pkLoaded->GetSceneRoot(), pkRoot);
    EXPECT_EQ(pkLoaded->GetCount(), 2u);
    EXPECT_TRUE(pkLoaded->LookUpObject("Hand")->GetName().Equals("Hand"));
    EXPECT_TRUE(spPalette->IsEqual(pkLoaded));
}

TEST_F(PaletteTest, ManyEntriesSaveTheSameAfterALoad) {
    NiNodePtr spRoot = Named("Root");
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    for (int i = 0; i < 100; ++i) {
        std::string kName = "Bone" + std::to_string(i);
        spRoot->AttachChild(Named(kName.c_str()));
        ASSERT_NE(spPalette->LookUpObject(kName.c_str()), nullptr);
    }
    NiStream kFirst;
    kFirst.InsertObject(spRoot);
    kFirst.InsertObject(spPalette);
    std::vector<std::uint8_t> kBytes = SaveBytes(kFirst);
    ASSERT_TRUE(LoadBytes(kBytes)) << m_pkStream->GetLastErrorMessage();
    NiStream kSecond;
    kSecond.InsertObject(m_pkStream->GetObjectAt(0));
    kSecond.InsertObject(m_pkStream->GetObjectAt(1));
    EXPECT_EQ(SaveBytes(kSecond), kBytes);
}

TEST_F(PaletteTest, SeedFilesLoad) {
    for (const auto& [kName, kBytes] : NifBuildPaletteSeedFiles()) {
        ASSERT_TRUE(LoadBytes(std::vector<std::uint8_t>(kBytes.begin(), kBytes.end())))
            << kName << ": " << m_pkStream->GetLastErrorMessage();
        if (auto* pkPalette = NiDynamicCast<NiDefaultAVObjectPalette>(m_pkStream->GetObjectAt(1))) {
            // The entry without object is skipped.
            EXPECT_EQ(pkPalette->GetCount(), 2u) << kName;
            EXPECT_EQ(pkPalette->GetSceneRoot(), m_pkStream->GetObjectAt(0)) << kName;
        }
    }
}

struct BadPalette {
    const char* pcName;
    std::uint32_t uiSceneLink;
    std::uint32_t uiCount;
    std::uint32_t uiNameLength;
    std::uint32_t uiObjectLink;
};

TEST_F(PaletteTest, BadPalettesFailToLoad) {
    const BadPalette akCases[] = {
        {"names more entries than bytes", 0, 1000, 3, 0},
        {"name longer than the bytes left", 0, 1, 5000, 0},
        {"link past the objects", 0, 1, 3, 7},
        {"scene link to the palette itself", 2, 1, 3, 0},
        {"entry linking to a non-scene object", 0, 1, 3, 2},
        {"entry outside every top-level object", 0, 1, 3, 1},
        {"scene outside every top-level object", 1, 0, 3, 0},
    };
    NiQuietEngineLog kQuiet;
    for (const BadPalette& k : akCases) {
        SCOPED_TRACE(k.pcName);
        NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
        std::uint16_t usNode = kFile.AddClass("NiNode");
        kFile.AddObject(usNode, NifWriteNode(kFile, "Root", {}));
        kFile.AddObject(usNode, NifWriteNode(kFile, "Loose", {}));
        NifRecordWriter kPalette = kFile.Record();
        kPalette.U32(k.uiSceneLink).U32(k.uiCount);
        if (k.uiCount > 0) {
            kPalette.U32(k.uiNameLength).Bytes("Arm", 3).U32(k.uiObjectLink);
        }
        std::uint32_t uiPalette =
            kFile.AddObject(kFile.AddClass("NiDefaultAVObjectPalette"), kPalette.Data());
        // The loose node hangs below no top-level object.
        kFile.AddTopObject(0);
        kFile.AddTopObject(uiPalette);
        EXPECT_FALSE(LoadBytes(kFile.Build()));
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u);
    }
}

}  // namespace palette_test
