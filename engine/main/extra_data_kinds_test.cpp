#include "engine/main/extra_data_arrays.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/scm_extra_data.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <string>

namespace extra_data_kinds_test {

using ExtraDataKindsTest = NiStreamTest;

bool HasViewerLine(NiObject* pkObject, const char* pcLine) {
    NiViewerStringsArray kLines;
    pkObject->GetViewerStrings(&kLines);
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        if (std::string(kLines.GetAt(i)) == pcLine) {
            return true;
        }
    }
    return false;
}

TEST_F(ExtraDataKindsTest, FloatsArrayAccess) {
    const float afValues[] = {1.0f, 2.0f, 3.0f};
    NiRefPtr<NiFloatsExtraData> spA = new NiFloatsExtraData(3, afValues);
    NiRefPtr<NiFloatsExtraData> spB = new NiFloatsExtraData(3, afValues);
    spA->SetName("a");
    spB->SetName("b");
    EXPECT_TRUE(spA->IsEqual(spB));
    EXPECT_EQ(spA->GetValue(3), 0.0f);
    EXPECT_FALSE(spA->SetValue(3, 9.0f));
    EXPECT_TRUE(spA->SetValue(2, 9.0f));
    EXPECT_FALSE(spA->IsEqual(spB));
    spA->SetArray(0, afValues);
    EXPECT_EQ(spA->GetSize(), 0u);
    EXPECT_EQ(spA->GetArray(), nullptr);
    spA->SetArray(3, nullptr);
    EXPECT_EQ(spA->GetSize(), 0u);
    EXPECT_TRUE(HasViewerLine(spB, "m_pfValue[i] = 2"));
    EXPECT_TRUE(HasViewerLine(spB, "m_uiSize = 3"));

    NiRefPtr<NiExtraData> spBase = new NiExtraData;
    spBase->SetName("a");
    EXPECT_FALSE(spA->IsEqual(spBase));
    NiRefPtr<NiIntegerExtraData> spInt = new NiIntegerExtraData(0);
    NiRefPtr<NiFloatExtraData> spFloat = new NiFloatExtraData(0.0f);
    EXPECT_FALSE(spFloat->IsEqual(spInt));
    EXPECT_FALSE(spInt->IsEqual(spFloat));
}

TEST_F(ExtraDataKindsTest, ColourDefaultsAndSetters) {
    NiRefPtr<NiColorExtraData> sp = new NiColorExtraData;
    EXPECT_EQ(sp->GetColorA(), NiColorA(0, 0, 0, 1));
    sp->SetColorA(0.1f, 0.2f, 0.3f, 0.5f);
    sp->SetColor(1, 1, 1);
    EXPECT_EQ(sp->GetColorA(), NiColorA(1, 1, 1, 0.5f));
    EXPECT_EQ(NiColorExtraData(0.5f, 0.5f, 0.5f).GetColorA().a, 1.0f);
    EXPECT_TRUE(HasViewerLine(sp, "Color =  = (1.000,1.000,1.000,0.500)"));
}

TEST_F(ExtraDataKindsTest, EveryKindSavesLoadsAndClones) {
    const float afFloats[] = {0.5f, -1.0f};
    const std::int32_t aiInts[] = {7, -3, 0};
    const char* apcStrings[] = {"one", nullptr, "three"};
    const std::uint8_t aucBytes[] = {1, 2, 3, 4, 5};
    NiRefPtr<NiSwitchStringExtraData> spSwitch = new NiSwitchStringExtraData;
    spSwitch->SetArray(3, apcStrings);
    spSwitch->SetIndex(2);
    NiRefPtr<NiIntegersExtraData> spInts = new NiIntegersExtraData;
    spInts->SetArray(3, aiInts);
    NiRefPtr<NiBinaryExtraData> spBinary = new NiBinaryExtraData;
    spBinary->SetData(5, aucBytes);
    NiRefPtr<NiStringsExtraData> spStrings = new NiStringsExtraData;
    spStrings->SetArray(3, apcStrings);
    NiRefPtr<NiVectorExtraData> spVector = new NiVectorExtraData;
    spVector->SetValue(1, 2, 3, 4);
    NiRefPtr<NiExtraData> aspKinds[] = {new NiFloatsExtraData(2, afFloats),
                                        new NiColorExtraData(0.25f, 0.5f, 0.75f, 1.0f),
                                        new NiStringExtraData("text"),
                                        new NiIntegerExtraData(-12),
                                        new NiFloatExtraData(2.5f),
                                        new NiBooleanExtraData(true),
                                        spVector,
                                        spInts,
                                        spBinary,
                                        spStrings,
                                        spSwitch,
                                        new NiFloatsExtraData};
    for (NiExtraData* pk : aspKinds) {
        NiRefPtr<NiTestNamedObject> spOwner = new NiTestNamedObject;
        pk->SetName("data");
        spOwner->AddExtraData(pk);
        NiObjectPtr spLoaded = SaveAndLoad(spOwner);
        ASSERT_NE(spLoaded, nullptr) << pk->GetRTTI()->GetName();
        NiExtraData* pkLoaded = static_cast<NiTestNamedObject*>(spLoaded.Get())->GetExtraDataAt(0);
        ASSERT_NE(pkLoaded, nullptr) << pk->GetRTTI()->GetName();
        EXPECT_EQ(pkLoaded->GetRTTI(), pk->GetRTTI());
        EXPECT_TRUE(pk->IsEqual(pkLoaded)) << pk->GetRTTI()->GetName();
        EXPECT_TRUE(pkLoaded->GetName().Equals("data"));
        NiObjectPtr spClone = pk->Clone();
        EXPECT_NE(spClone, pk);
        EXPECT_TRUE(pk->IsEqual(spClone)) << pk->GetRTTI()->GetName();
    }
    EXPECT_TRUE(HasViewerLine(spStrings, "m_ppcValue[i] = NULL"));
    EXPECT_TRUE(HasViewerLine(spSwitch, "m_iIndex = 2"));
    EXPECT_TRUE(HasViewerLine(spVector, "Vector = (1.000,2.000,3.000,4.000)"));

    spSwitch->SetIndex(5);
    NiObjectPtr spClone = spSwitch->Clone();
    EXPECT_EQ(static_cast<NiSwitchStringExtraData*>(spClone.Get())->GetIndex(), -1);
}

TEST_F(ExtraDataKindsTest, NamesInlineBeforeTwentyOneAndOddValues) {
    for (std::uint32_t uiVersion : {NifVersion(20, 0, 0, 5), NifVersion(20, 1, 0, 1)}) {
        NifFixtureWriter kFile(uiVersion);
        std::uint16_t usFloats = kFile.AddClass("NiFloatsExtraData");
        std::uint16_t usBool = kFile.AddClass("NiBooleanExtraData");
        std::uint16_t usStrings = kFile.AddClass("NiStringsExtraData");
        NifRecordWriter kRecord = kFile.Record();
        if (uiVersion >= NifVersion(20, 1, 0, 1)) {
            kRecord.U32(kFile.AddString("weights"));
        } else {
            kRecord.Text("weights");
        }
        kRecord.U32(0);
        kFile.AddObject(usFloats, kRecord.Data());
        NifRecordWriter kBool = kFile.Record();
        kBool.U32(uiVersion >= NifVersion(20, 1, 0, 1) ? 0xFFFFFFFFu : 0u).U8(7);
        kFile.AddObject(usBool, kBool.Data());
        NifRecordWriter kStrings = kFile.Record();
        kStrings.U32(uiVersion >= NifVersion(20, 1, 0, 1) ? 0xFFFFFFFFu : 0u);
        kStrings.U32(2).Text("").Text("b");
        kFile.AddObject(usStrings, kStrings.Data());
        for (std::uint32_t i = 0; i < 3; ++i) {
            kFile.AddTopObject(i);
        }
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        auto* pkFloats = NiDynamicCast<NiFloatsExtraData>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkFloats, nullptr);
        EXPECT_TRUE(pkFloats->GetName().Equals("weights"));
        EXPECT_EQ(pkFloats->GetSize(), 0u);
        EXPECT_EQ(pkFloats->GetArray(), nullptr);
        auto* pkBool = NiDynamicCast<NiBooleanExtraData>(m_pkStream->GetObjectAt(1));
        ASSERT_NE(pkBool, nullptr);
        EXPECT_TRUE(pkBool->GetValue());
        auto* pkStrings = NiDynamicCast<NiStringsExtraData>(m_pkStream->GetObjectAt(2));
        ASSERT_NE(pkStrings, nullptr);
        ASSERT_EQ(pkStrings->GetSize(), 2u);
        EXPECT_EQ(pkStrings->GetValue(0), nullptr);
        EXPECT_STREQ(pkStrings->GetValue(1), "b");
    }
}

TEST_F(ExtraDataKindsTest, ArraysLongerThanTheFileFailToLoad) {
    for (const char* pcClass :
         {"NiFloatsExtraData", "NiIntegersExtraData", "NiBinaryExtraData", "NiStringsExtraData"}) {
        NifFixtureWriter kFile(NifVersion(20, 0, 0, 5));
        NifRecordWriter kRecord = kFile.Record();
        kRecord.Text("x").U32(0x40000000u).U32(0);
        kFile.AddObject(kFile.AddClass(pcClass), kRecord.Data());
        kFile.AddTopObject(0);
        EXPECT_FALSE(LoadBytes(kFile.Build())) << pcClass;
    }
}

TEST_F(ExtraDataKindsTest, ShaderConstantDataStaysWithItsOwner) {
    NiRefPtr<NiTestNamedObject> spOwner = new NiTestNamedObject;
    NiRefPtr<NiSCMExtraData> spSCM = new NiSCMExtraData;
    spSCM->SetName("scm");
    NiRefPtr<NiIntegerExtraData> spInt = new NiIntegerExtraData(1);
    spOwner->AddExtraData(spSCM);
    spOwner->AddExtraData(spInt);
    NiObjectPtr spClone = spOwner->Clone();
    EXPECT_EQ(static_cast<NiTestNamedObject*>(spClone.Get())->GetExtraDataSize(), 1u);
    NiObjectPtr spLoaded = SaveAndLoad(spOwner);
    ASSERT_NE(spLoaded, nullptr);
    auto* pkLoaded = static_cast<NiTestNamedObject*>(spLoaded.Get());
    ASSERT_EQ(pkLoaded->GetExtraDataSize(), 1u);
    EXPECT_TRUE(NiIsExactKindOf<NiIntegerExtraData>(pkLoaded->GetExtraDataAt(0)));
}

TEST_F(ExtraDataKindsTest, ShaderConstantCacheHoldsThreeTables) {
    NiRefPtr<NiSCMExtraData> spSCM = new NiSCMExtraData(3, 2);
    EXPECT_STREQ(spSCM->GetName(), "__ZUV_SCMData");
    EXPECT_EQ(spSCM->GetTableSize(0), 3u);
    EXPECT_EQ(spSCM->GetTableSize(1), 2u);
    EXPECT_EQ(spSCM->GetTableSize(2), 3u);
    EXPECT_EQ(spSCM->GetTableSize(3), 0u);
    for (std::uint32_t uiWord = 0; uiWord < 4; ++uiWord) {
        EXPECT_EQ(spSCM->GetWord(uiWord), 0u);
    }
    ASSERT_NE(spSCM->GetTable(2), nullptr);
    EXPECT_EQ(spSCM->GetTable(2)[2].m_pvObject, nullptr);
    spSCM->GetTable(1)[1] = {7u, spSCM.Get()};
    EXPECT_EQ(spSCM->GetTable(1)[1].m_uiKey, 7u);
    spSCM->SetWord(2, 1);
    EXPECT_EQ(spSCM->GetWord(2), 1u);

    NiRefPtr<NiSCMExtraData> spEmpty = new NiSCMExtraData(0, 0);
    EXPECT_EQ(spEmpty->GetTable(0), nullptr);
    EXPECT_EQ(spEmpty->GetTableSize(0), 0u);
    EXPECT_FALSE(spEmpty->IsStreamable());
    EXPECT_FALSE(spEmpty->IsCloneable());
}

}  // namespace extra_data_kinds_test
