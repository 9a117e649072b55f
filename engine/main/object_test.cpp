#include "engine/main/object.h"

#include "engine/main/cloning_process.h"
#include "engine/main/extra_data.h"
#include "engine/main/extra_data_values.h"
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
    kCloning.m_eCopyType = NiCloningProcess::COPY_EXACT;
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
    sp->AddController(spCtrl);

    struct Case {
        std::uint32_t eCopyType;
        const char* pcName;
    };
    for (Case k : {Case{NiCloningProcess::COPY_EXACT, "node"}, Case{NiCloningProcess::COPY_UNIQUE, "node$"},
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
    // Named after the class and the count: NiExtraData gives "Ni".
    NiRefPtr<NiExtraData> spNameless = new NiExtraData;
    EXPECT_TRUE(sp->AddExtraData(spNameless));
    EXPECT_TRUE(spNameless->GetName().Equals("NiED003"));
    NiRefPtr<NiExtraData> spSecond = new NiExtraData;
    sp->AddExtraData(spSecond);
    EXPECT_TRUE(spSecond->GetName().Equals("NiED004"));
    EXPECT_FALSE(sp->AddExtraData(nullptr));

    ASSERT_EQ(sp->GetExtraDataSize(), 5u);
    for (std::uint16_t i = 1; i < sp->GetExtraDataSize(); ++i) {
        EXPECT_LT(sp->GetExtraDataAt(i - 1)->GetName().c_str(), sp->GetExtraDataAt(i)->GetName().c_str());
    }
    EXPECT_TRUE(sp->GetExtraData("mid")->GetName().Equals("mid"));
    EXPECT_EQ(sp->GetExtraData("none"), nullptr);
    EXPECT_EQ(sp->GetExtraData(NiSharedString()), nullptr);
    EXPECT_TRUE(sp->RemoveExtraData("mid"));
    EXPECT_EQ(sp->GetExtraData("mid"), nullptr);
    EXPECT_FALSE(sp->RemoveExtraData("mid"));

    // After a removal the count names an entry that is there: the next free
    // number is taken instead of failing the insert.
    NiRefPtr<NiExtraData> spThird = new NiExtraData;
    EXPECT_TRUE(sp->AddExtraData(spThird));
    EXPECT_TRUE(spThird->GetName().Equals("NiED005"));
    EXPECT_EQ(sp->GetExtraDataSize(), 5u);
}

TEST_F(ObjectTest, GeneratedNamesTakeTheClassPrefix) {
    struct Case {
        NiExtraData* pkExtra;
        std::uint16_t usBefore;
        const char* pcName;
    };
    for (Case k :
         {Case{new NiFloatExtraData, 12, "NiFloatED012"}, Case{new NiStringExtraData, 2, "NiStringED002"},
          Case{new NiVertWeightsExtraData, 0, "NiVertWeightsED000"},
          Case{new NiExtraData, 1000, "NiED1000"}}) {
        NiRefPtr<NiExtraData> spExtra = k.pkExtra;
        NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
        for (std::uint16_t i = 0; i < k.usBefore; ++i) {
            NiRefPtr<NiExtraData> spNamed = new NiExtraData;
            spNamed->SetName(("named" + std::to_string(i)).c_str());
            ASSERT_TRUE(sp->AddExtraData(spNamed));
        }
        EXPECT_TRUE(sp->AddExtraData(spExtra)) << k.pcName;
        EXPECT_TRUE(spExtra->GetName().Equals(k.pcName)) << spExtra->GetName().c_str();
        EXPECT_EQ(sp->GetExtraData(NiSharedString(k.pcName)), spExtra.Get());
    }
}

TEST_F(ObjectTest, DuplicateNamesAreRefusedAndReleased) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    NiRefPtr<NiExtraData> spFirst = new NiExtraData;
    spFirst->SetName("tag");
    ASSERT_TRUE(sp->AddExtraData(spFirst));
    std::uint32_t uiLive = NiRefObject::GetTotalObjectCount();
    // Nobody else holds the newcomer: it is destroyed by the refusal.
    auto* pkSecond = new NiExtraData;
    pkSecond->SetName("tag");
    EXPECT_FALSE(sp->AddExtraData(pkSecond));
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive);
    EXPECT_EQ(sp->GetExtraData("tag"), spFirst.Get());
    EXPECT_EQ(sp->GetExtraDataSize(), 1u);

    // The named form: a nameless datum takes the name, another name is refused.
    NiRefPtr<NiExtraData> spNameless = new NiExtraData;
    EXPECT_FALSE(sp->AddExtraData(NiSharedString(), spNameless));
    EXPECT_FALSE(sp->AddExtraData(NiSharedString("x"), nullptr));
    EXPECT_TRUE(sp->AddExtraData(NiSharedString("given"), spNameless));
    EXPECT_TRUE(spNameless->GetName().Equals("given"));
    NiRefPtr<NiExtraData> spOther = new NiExtraData;
    spOther->SetName("other");
    EXPECT_FALSE(sp->AddExtraData(NiSharedString("wanted"), spOther));
    EXPECT_TRUE(spOther->GetName().Equals("other"));
    EXPECT_TRUE(sp->AddExtraData(NiSharedString("other"), spOther));
    EXPECT_EQ(sp->GetExtraDataSize(), 3u);
}

TEST_F(ObjectTest, ExtraDataListGrowsAndShrinksByIndex) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    const std::uint16_t ausCapacity[] = {1, 3, 3, 7, 7, 7, 7, 15};
    for (std::uint16_t i = 0; i < 8; ++i) {
        NiRefPtr<NiExtraData> spExtra = new NiExtraData;
        ASSERT_TRUE(sp->AddExtraData(spExtra));
        EXPECT_EQ(sp->GetExtraDataCapacity(), ausCapacity[i]) << i;
    }
    EXPECT_FALSE(sp->RemoveExtraDataAt(8));
    NiExtraData* pkSecond = sp->GetExtraDataAt(1);
    EXPECT_TRUE(sp->RemoveExtraDataAt(0));
    EXPECT_EQ(sp->GetExtraDataAt(0), pkSecond);
    EXPECT_EQ(sp->GetExtraDataSize(), 7u);
    EXPECT_EQ(sp->GetExtraDataCapacity(), 15u);
    EXPECT_EQ(sp->GetExtraDataAt(7), nullptr);

    EXPECT_FALSE(sp->ReserveExtraData(0));
    EXPECT_FALSE(sp->ReserveExtraData(6));
    EXPECT_TRUE(sp->ReserveExtraData(40));
    EXPECT_EQ(sp->GetExtraDataCapacity(), 40u);
    EXPECT_EQ(sp->GetExtraDataAt(0), pkSecond);
    sp->RemoveAllExtraData();
    EXPECT_EQ(sp->GetExtraDataSize(), 0u);
    EXPECT_EQ(sp->GetExtraDataCapacity(), 0u);
}

TEST_F(ObjectTest, ControllersBySetAddAndClass) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    NiRefPtr<NiTestController> spA = new NiTestController, spB = new NiTestController;
    sp->AddController(nullptr);
    EXPECT_EQ(sp->GetControllers(), nullptr);
    sp->AddController(spA);
    sp->AddController(spB);
    EXPECT_EQ(sp->GetControllers(), spB.Get());
    EXPECT_EQ(spB->GetNext(), spA.Get());
    EXPECT_EQ(sp->GetController(&NiTimeController::ms_RTTI), spB.Get());
    EXPECT_EQ(sp->GetController(&NiTestController::ms_RTTI), spB.Get());
    EXPECT_EQ(sp->GetController(&NiExtraData::ms_RTTI), nullptr);
    // A new head keeps the chain behind it.
    sp->SetControllers(spA);
    EXPECT_EQ(sp->GetControllers(), spA.Get());
    EXPECT_EQ(spB->GetNext(), spA.Get());
    sp->SetControllers(nullptr);
    EXPECT_EQ(sp->GetController(&NiTimeController::ms_RTTI), nullptr);
}

TEST_F(ObjectTest, DefaultCloneIsUnnamedAndUniqueAppends) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    sp->SetName("Door");
    NiRefPtr<NiObject> spPlain = sp->Clone();
    EXPECT_FALSE(static_cast<NiTestNamedObject*>(spPlain.Get())->GetName().Exists());
    NiCloningProcess kCloning;
    EXPECT_EQ(kCloning.m_eCopyType, 0u);
    kCloning.m_eCopyType = 2;
    NiRefPtr<NiObject> spUnique = sp->Clone(kCloning);
    EXPECT_TRUE(static_cast<NiTestNamedObject*>(spUnique.Get())->GetName().Equals("Door$"));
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
    EXPECT_NE(pkRoot->GetExtraData("NiED19999"), nullptr);
}

TEST_F(ObjectTest, RemoveControllerFromHeadAndInside) {
    NiRefPtr<NiTestNamedObject> sp = new NiTestNamedObject;
    NiRefPtr<NiTestController> spA = new NiTestController, spB = new NiTestController,
                               spC = new NiTestController;
    sp->AddController(spC);
    sp->AddController(spB);
    sp->AddController(spA);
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

}  // namespace
