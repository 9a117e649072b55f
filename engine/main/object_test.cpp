#include "engine/main/object.h"

#include "engine/main/cloning_process.h"
#include "engine/main/extra_data.h"
#include "engine/main/object_net.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using ObjectTest = NiStreamTest;

// A class that keeps the base cloning: its clone is the object itself.
class PlainObject : public NiObject {
    NiDeclareRTTI;
};
NiImplementRTTI(PlainObject, NiObject);

TEST_F(ObjectTest, KindTestsWalkTheBases) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    EXPECT_TRUE(NiIsKindOf<NiObjectNET>(sp));
    EXPECT_TRUE(NiIsKindOf<NiObject>(sp));
    EXPECT_FALSE(NiIsExactKindOf<NiObjectNET>(sp));
    EXPECT_TRUE(NiIsExactKindOf<NiTestNamedObject>(sp));
    EXPECT_FALSE(NiIsKindOf<NiExtraData>(sp));
    EXPECT_FALSE(NiIsKindOf<NiObject>(nullptr));
    EXPECT_EQ(NiDynamicCast<NiExtraData>(sp), nullptr);
    EXPECT_EQ(NiDynamicCast<NiObjectNET>(sp), sp.Get());
    EXPECT_EQ(NiDynamicCastChecked(&NiObject::ms_RTTI, nullptr), nullptr);
    EXPECT_STREQ(sp->GetRTTI()->GetBaseRTTI()->GetName(), "NiObjectNET");
}

TEST_F(ObjectTest, EqualityByClassName) {
    NiRefPtr<NiExtraData> spA = new NiExtraData;
    NiRefPtr<NiExtraData> spB = new NiExtraData;
    NiRefPtr<NiVertWeightsExtraData> spW = new NiVertWeightsExtraData;
    EXPECT_TRUE(spA->IsEqual(spB));
    EXPECT_FALSE(spA->IsEqual(spW));
    EXPECT_FALSE(spA->IsEqual(nullptr));
    spB->SetName("other");
    EXPECT_FALSE(spA->IsEqual(spB));
}

TEST_F(ObjectTest, SharedObjectIsClonedOnce) {
    NiRefPtr<NiTestNamedObject> spShared = new NiTestNamedObject;
    spShared->SetName("shared");
    NiRefPtr<NiTestNamedObject> spA = new NiTestNamedObject;
    NiRefPtr<NiTestNamedObject> spB = new NiTestNamedObject;
    spA->m_spChild = spShared;
    spB->m_spChild = spShared;

    NiCloningProcess kCloning;
    NiRefPtr<NiObject> spCloneA = spA->Clone(kCloning);
    NiRefPtr<NiObject> spCloneB = spB->Clone(kCloning);
    auto* pkA = NiDynamicCast<NiTestNamedObject>(spCloneA);
    auto* pkB = NiDynamicCast<NiTestNamedObject>(spCloneB);
    ASSERT_TRUE(pkA && pkB);
    EXPECT_NE(pkA, spA.Get());
    EXPECT_EQ(pkA->m_spChild, pkB->m_spChild);
    EXPECT_NE(pkA->m_spChild, spShared);
    EXPECT_TRUE(pkA->m_spChild->GetName().Equals("shared"));
    EXPECT_TRUE(kCloning.m_pkProcessMap->Contains(spShared));
}

TEST_F(ObjectTest, ClassWithoutOwnCloneClonesToItself) {
    NiRefPtr<PlainObject> sp = new PlainObject;
    NiRefPtr<NiObject> spClone = sp->Clone();
    EXPECT_EQ(spClone, sp.Get());
}

TEST_F(ObjectTest, CloneCopiesNameExtraDataAndControllers) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    sp->SetName("node");
    NiRefPtr<NiExtraData> spExtra = new NiExtraData;
    spExtra->SetName("tag");
    sp->AddExtraData(spExtra);
    NiRefPtr<NiTestController> spCtrl = new NiTestController;
    spCtrl->m_uiTag = 5;
    spCtrl->SetTarget(sp);
    sp->PrependController(spCtrl);

    struct Case {
        std::uint32_t eCopyType;
        const char* pcName;
    };
    for (Case k : {Case{NiCloningProcess::COPY_EXACT, "node"},
                   Case{NiCloningProcess::COPY_UNIQUE, "node$"},
                   Case{NiCloningProcess::COPY_NONE, nullptr}}) {
        NiCloningProcess kCloning;
        kCloning.m_eCopyType = k.eCopyType;
        NiRefPtr<NiObject> spClone = sp->Clone(kCloning);
        auto* pkClone = NiDynamicCast<NiTestNamedObject>(spClone);
        ASSERT_NE(pkClone, nullptr);
        if (k.pcName) {
            EXPECT_TRUE(pkClone->GetName().Equals(k.pcName)) << k.pcName;
        } else {
            EXPECT_FALSE(pkClone->GetName().Exists());
        }
        ASSERT_EQ(pkClone->GetExtraDataSize(), 1u);
        EXPECT_NE(pkClone->GetExtraDataAt(0), spExtra.Get());
        EXPECT_TRUE(pkClone->GetExtraDataAt(0)->GetName().Equals("tag"));
        auto* pkCtrl = NiDynamicCast<NiTestController>(pkClone->GetControllers());
        ASSERT_NE(pkCtrl, nullptr);
        EXPECT_NE(pkCtrl, spCtrl.Get());
        EXPECT_EQ(pkCtrl->m_uiTag, 5u);
        EXPECT_EQ(pkCtrl->GetTarget(), pkClone);
    }
    EXPECT_EQ(spCtrl->GetTarget(), sp.Get());
}

TEST_F(ObjectTest, ExtraDataSortedByNameAddressAndNamedWhenNameless) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    for (const char* pcName : {"zeta", "alpha", "mid"}) {
        NiRefPtr<NiExtraData> spExtra = new NiExtraData;
        spExtra->SetName(pcName);
        EXPECT_TRUE(sp->AddExtraData(spExtra));
    }
    NiRefPtr<NiExtraData> spNameless = new NiExtraData;
    EXPECT_TRUE(sp->AddExtraData(spNameless));
    EXPECT_TRUE(spNameless->GetName().Equals("ED000"));
    NiRefPtr<NiExtraData> spSecond = new NiExtraData;
    sp->AddExtraData(spSecond);
    EXPECT_TRUE(spSecond->GetName().Equals("ED001"));
    EXPECT_FALSE(sp->AddExtraData(nullptr));

    ASSERT_EQ(sp->GetExtraDataSize(), 5u);
    for (std::uint16_t i = 1; i < sp->GetExtraDataSize(); ++i) {
        EXPECT_LT(sp->GetExtraDataAt(i - 1)->GetName().c_str(),
                  sp->GetExtraDataAt(i)->GetName().c_str());
    }
    EXPECT_TRUE(sp->GetExtraData("mid")->GetName().Equals("mid"));
    EXPECT_EQ(sp->GetExtraData("none"), nullptr);
    EXPECT_TRUE(sp->RemoveExtraData("mid"));
    EXPECT_EQ(sp->GetExtraData("mid"), nullptr);

    // A freed number is the first free one again.
    EXPECT_TRUE(sp->RemoveExtraData("ED000"));
    NiRefPtr<NiExtraData> spThird = new NiExtraData;
    sp->AddExtraData(spThird);
    EXPECT_TRUE(spThird->GetName().Equals("ED000"));
    NiRefPtr<NiExtraData> spFourth = new NiExtraData;
    sp->AddExtraData(spFourth);
    EXPECT_TRUE(spFourth->GetName().Equals("ED002"));
}

TEST_F(ObjectTest, ManyNamelessExtraDataLoadQuickly) {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    std::uint16_t usExtra = kFile.AddClass("NiExtraData");
    std::vector<std::uint32_t> kLinks;
    for (std::uint32_t i = 1; i <= 20000; ++i) {
        kLinks.push_back(i);
    }
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "n", 1, {}, 0xFFFFFFFFu, kLinks));
    for (std::uint32_t i = 1; i <= 20000; ++i) {
        kFile.AddObject(usExtra, NifWriteExtraData(kFile, nullptr));
    }
    kFile.AddTopObject(0);
    std::vector<std::uint8_t> kBytes = kFile.Build();
    NiStream kStream;
    ASSERT_TRUE(kStream.Load(kBytes.data(), static_cast<std::uint32_t>(kBytes.size())));
    auto* pkRoot = NiDynamicCast<NiTestNamedObject>(kStream.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_EQ(pkRoot->GetExtraDataSize(), 20000u);
    EXPECT_NE(pkRoot->GetExtraData("ED19999"), nullptr);
}

TEST_F(ObjectTest, RemoveControllerFromHeadAndInside) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    NiRefPtr<NiTestController> spA = new NiTestController, spB = new NiTestController,
                               spC = new NiTestController;
    sp->PrependController(spC);
    sp->PrependController(spB);
    sp->PrependController(spA);
    sp->RemoveController(spB);
    EXPECT_EQ(sp->GetControllers(), spA.Get());
    EXPECT_EQ(spA->GetNext(), spC.Get());
    EXPECT_EQ(spB->GetNext(), nullptr);
    sp->RemoveController(spA);
    EXPECT_EQ(sp->GetControllers(), spC.Get());
    EXPECT_EQ(spA->GetRefCount(), 1u);
}

TEST_F(ObjectTest, ViewerStrings) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    NiViewerStringsArray kLines;
    sp->GetViewerStrings(&kLines);
    ASSERT_GE(kLines.GetSize(), 7u);
    EXPECT_STREQ(kLines.GetAt(0), "--- NiObject ---");
    char acThis[64];
    std::snprintf(acThis, sizeof(acThis), "this = %p", static_cast<void*>(sp.Get()));
    EXPECT_STREQ(kLines.GetAt(1), acThis);
    EXPECT_STREQ(kLines.GetAt(2), "m_uiRefCount = 1");
    EXPECT_STREQ(kLines.GetAt(3), "--- NiObjectNET ---");
    EXPECT_STREQ(kLines.GetAt(4), "m_kName = NULL");
    EXPECT_STREQ(kLines.GetAt(5), "--- NiTestNamedObject ---");
}

TEST_F(ObjectTest, LastReleaseDeletesOnceAndCountsDown) {
    std::uint32_t uiBefore = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<NiObject> sp = new NiExtraData;
        NiRefPtr<NiObject> spCopy = sp;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBefore + 1);
    }
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBefore);
}

} // namespace
