#include "engine/engine_testutil.h"
#include "engine/entities/general_component.h"

#include <gtest/gtest.h>

#include <cstring>

class GeneralComponentTest : public NiEngineTest {
protected:
    // Shared strings live between the engine's start-up and shut-down.
    void SetUp() override {
        NiEngineTest::SetUp();
        kP = "P";
        kQ = "Q";
        kR = "R";
    }
    void TearDown() override {
        kP = kQ = kR = NiSharedString();
        NiEngineTest::TearDown();
    }

    NiSharedString kP;
    NiSharedString kQ;
    NiSharedString kR;

    static NiRefPtr<NiGeneralComponent> MakeWithFloat(const NiSharedString& kName, float fValue) {
        NiRefPtr<NiGeneralComponent> sp = new NiGeneralComponent;
        sp->DefineProperty(kName, kName, NiEntityTypeNames::ms_kFloat, NiEntityTypeNames::ms_kFloat, "");
        sp->WriteValue(kName, fValue, 0);
        return sp;
    }
};

TEST_F(GeneralComponentTest, DefinedPropertyStartsWithItsTypesDefault) {
    NiRefPtr<NiGeneralComponent> sp = new NiGeneralComponent;
    ASSERT_TRUE(sp->DefineProperty(kP, kP, NiEntityTypeNames::ms_kFloat, NiEntityTypeNames::ms_kFloat, "d"));
    EXPECT_FALSE(sp->DefineProperty(kP, kP, NiEntityTypeNames::ms_kFloat, NiEntityTypeNames::ms_kFloat, "d"));
    NiPropertyNameArray kNames;
    sp->ListPropertyNames(kNames);
    ASSERT_EQ(kNames.GetSize(), 1u);
    EXPECT_EQ(kNames.GetAt(0), kP);
    float f = -1.0f;
    ASSERT_TRUE(sp->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 0.0f);
    bool bLocal = false, bSavable = false;
    EXPECT_TRUE(sp->QueryHeldLocally(kP, bLocal));
    EXPECT_TRUE(bLocal);
    EXPECT_TRUE(sp->QuerySavable(kP, bSavable));
    EXPECT_TRUE(bSavable);

    ASSERT_TRUE(
        sp->DefineProperty(kQ, kQ, NiEntityTypeNames::ms_kQuaternion, NiEntityTypeNames::ms_kQuaternion, ""));
    NiQuaternion kQuat;
    ASSERT_TRUE(sp->ReadValue(kQ, kQuat, 0));
    EXPECT_EQ(kQuat, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(sp->DefineProperty(kR, kR, NiSharedString("Blob"), NiSharedString("Blob"), ""));
    const void* pv = &f;
    std::uint32_t uiSize = 99;
    ASSERT_TRUE(sp->ReadValue(kR, pv, uiSize, 0));
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(uiSize, 0u);
}

TEST_F(GeneralComponentTest, ChildReadsMasterCopiesOnWriteAndDropsBack) {
    NiRefPtr<NiGeneralComponent> spMaster = MakeWithFloat(kP, 2.0f);
    NiRefPtr<NiGeneralComponent> spChild = static_cast<NiGeneralComponent*>(spMaster->Clone(true));
    float f = 0.0f;
    ASSERT_TRUE(spChild->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 2.0f);
    bool bLocal = true, bHas = true, bSavable = true;
    EXPECT_TRUE(spChild->QueryHeldLocally(kP, bLocal));
    EXPECT_FALSE(bLocal);
    EXPECT_TRUE(spChild->QuerySavable(kP, bSavable));
    EXPECT_FALSE(bSavable);
    EXPECT_TRUE(spChild->HasResettableOverride(kP, bHas));
    EXPECT_FALSE(bHas);

    ASSERT_TRUE(spChild->WriteValue(kP, 3.0f, 0));
    ASSERT_TRUE(spChild->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 3.0f);
    ASSERT_TRUE(spMaster->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(spChild->HasResettableOverride(kP, bHas));
    EXPECT_TRUE(bHas);
    EXPECT_FALSE(spChild->UndefineProperty(kP));
    EXPECT_FALSE(spChild->DeclareCollection(kP, true));

    ASSERT_TRUE(spChild->DropOverride(kP));
    ASSERT_TRUE(spChild->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(spChild->GetRecordCount(), 0u);

    bool bMade = false;
    ASSERT_TRUE(spChild->MakeOverride(kP, bMade));
    EXPECT_TRUE(bMade);
    ASSERT_TRUE(spChild->QuerySavable(kP, bSavable));
    EXPECT_TRUE(bSavable);
}

TEST_F(GeneralComponentTest, StringsAreStoredWithTheirTerminatingZero) {
    NiRefPtr<NiGeneralComponent> sp = new NiGeneralComponent;
    sp->DefineProperty(kP, kP, NiEntityTypeNames::ms_kString, NiEntityTypeNames::ms_kString, "");
    ASSERT_TRUE(sp->WriteValue(kP, NiSharedString("abc"), 0));
    const void* pv = nullptr;
    std::uint32_t uiSize = 0;
    ASSERT_TRUE(sp->ReadValue(kP, pv, uiSize, 0));
    EXPECT_EQ(uiSize, 4u);
    EXPECT_EQ(std::memcmp(pv, "abc", 4), 0);
    NiSharedString kOut;
    ASSERT_TRUE(sp->ReadValue(kP, kOut, 0));
    EXPECT_STREQ(kOut.c_str(), "abc");

    // A raw write without a terminating zero does not read as text.
    ASSERT_TRUE(sp->WriteValue(kP, "xyz", 3u, 0));
    EXPECT_FALSE(sp->ReadValue(kP, kOut, 0));
    ASSERT_TRUE(sp->WriteValue(kP, NiSharedString(), 0));
    ASSERT_TRUE(sp->ReadValue(kP, kOut, 0));
    EXPECT_FALSE(kOut.Exists());
}

TEST_F(GeneralComponentTest, ElementsBeyondZeroNeedACollection) {
    NiRefPtr<NiGeneralComponent> sp = MakeWithFloat(kP, 1.0f);
    EXPECT_FALSE(sp->WriteValue(kP, 5.0f, 2));
    float f = 0.0f;
    EXPECT_FALSE(sp->ReadValue(kP, f, 1));
    ASSERT_TRUE(sp->DeclareCollection(kP, true));
    ASSERT_TRUE(sp->WriteValue(kP, 5.0f, 2));
    std::uint32_t uiCount = 0;
    ASSERT_TRUE(sp->ReadElementCount(kP, uiCount));
    EXPECT_EQ(uiCount, 3u);
    ASSERT_TRUE(sp->ReadValue(kP, f, 2));
    EXPECT_EQ(f, 5.0f);
    // Element 1 holds no data: the typed getter refuses, the raw one gives null.
    EXPECT_FALSE(sp->ReadValue(kP, f, 1));
    const void* pv = &f;
    std::uint32_t uiSize = 7;
    ASSERT_TRUE(sp->ReadValue(kP, pv, uiSize, 1));
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(uiSize, 0u);
    EXPECT_FALSE(sp->ReadValue(kP, f, 3));

    bool bDone = false;
    ASSERT_TRUE(sp->ResizeElements(kP, 1, bDone));
    EXPECT_TRUE(bDone);
    ASSERT_TRUE(sp->ReadElementCount(kP, uiCount));
    EXPECT_EQ(uiCount, 1u);
}

TEST_F(GeneralComponentTest, HugeIndexesAndCountsAreRefused) {
    NiRefPtr<NiGeneralComponent> sp = MakeWithFloat(kP, 1.0f);
    sp->DeclareCollection(kP, true);
    for (std::uint32_t uiIndex : {65534u, 65535u, 65536u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(sp->WriteValue(kP, 1.0f, uiIndex)) << uiIndex;
    }
    bool bDone = true;
    EXPECT_FALSE(sp->ResizeElements(kP, 65535, bDone));
    EXPECT_FALSE(sp->ResizeElements(kP, 0xFFFFFFFFu, bDone));
    ASSERT_TRUE(sp->WriteValue(kP, 9.0f, 65533));
    std::uint32_t uiCount = 0;
    ASSERT_TRUE(sp->ReadElementCount(kP, uiCount));
    EXPECT_EQ(uiCount, 65534u);
}

TEST_F(GeneralComponentTest, TypedAccessNeedsTheMatchingTypeAndSize) {
    NiRefPtr<NiGeneralComponent> sp = MakeWithFloat(kP, 1.5f);
    std::int32_t i = 0;
    NiPoint3 k;
    EXPECT_FALSE(sp->ReadValue(kP, i, 0));
    EXPECT_FALSE(sp->ReadValue(kP, k, 0));
    EXPECT_FALSE(sp->WriteValue(kP, std::int32_t(4), 0));
    EXPECT_FALSE(sp->WriteValue(kP, NiPoint3(1.0f, 2.0f, 3.0f), 0));
    // Changing the type converts nothing: the float's bytes are no point.
    ASSERT_TRUE(sp->WriteValueType(kP, NiEntityTypeNames::ms_kPoint3));
    EXPECT_FALSE(sp->ReadValue(kP, k, 0));
    ASSERT_TRUE(sp->WriteValue(kP, NiPoint3(1.0f, 2.0f, 3.0f), 0));
    ASSERT_TRUE(sp->ReadValue(kP, k, 0));
    EXPECT_EQ(k, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(sp->ReadValue(NiSharedString("Missing"), k, 0));
}

TEST_F(GeneralComponentTest, MatricesAreStoredColumnByColumn) {
    NiRefPtr<NiGeneralComponent> sp = new NiGeneralComponent;
    sp->DefineProperty(kP, kP, NiEntityTypeNames::ms_kMatrix3, NiEntityTypeNames::ms_kMatrix3, "");
    NiMatrix3 kM(1, 2, 3, 4, 5, 6, 7, 8, 9);
    ASSERT_TRUE(sp->WriteValue(kP, kM, 0));
    const void* pv = nullptr;
    std::uint32_t uiSize = 0;
    ASSERT_TRUE(sp->ReadValue(kP, pv, uiSize, 0));
    ASSERT_EQ(uiSize, 36u);
    const float afExpected[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    EXPECT_EQ(std::memcmp(pv, afExpected, 36), 0);
    NiMatrix3 kOut;
    ASSERT_TRUE(sp->ReadValue(kP, kOut, 0));
    EXPECT_EQ(kOut, kM);
}

TEST_F(GeneralComponentTest, NewMasterDropsLocalsItLacksAndNullMasterKeepsEveryValue) {
    NiRefPtr<NiGeneralComponent> spMaster = MakeWithFloat(kP, 2.0f);
    spMaster->DefineProperty(kQ, kQ, NiEntityTypeNames::ms_kInt, NiEntityTypeNames::ms_kInt, "");
    spMaster->WriteValue(kQ, std::int32_t(7), 0);
    NiRefPtr<NiGeneralComponent> spChild = MakeWithFloat(kR, 4.0f);
    spChild->WriteMaster(spMaster);
    float f = 0.0f;
    EXPECT_FALSE(spChild->ReadValue(kR, f, 0));
    ASSERT_TRUE(spChild->WriteValue(kP, 3.0f, 0));

    spChild->WriteMaster(nullptr);
    EXPECT_EQ(spChild->ReadMaster(), nullptr);
    spMaster->WriteValue(kP, 10.0f, 0);
    ASSERT_TRUE(spChild->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 3.0f);
    std::int32_t i = 0;
    ASSERT_TRUE(spChild->ReadValue(kQ, i, 0));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(spChild->GetRecordCount(), 2u);
}

TEST_F(GeneralComponentTest, MasterCyclesAreRefused) {
    NiRefPtr<NiGeneralComponent> spA = MakeWithFloat(kP, 1.0f);
    spA->WriteMaster(spA);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    NiRefPtr<NiGeneralComponent> spB = static_cast<NiGeneralComponent*>(spA->Clone(true));
    NiRefPtr<NiGeneralComponent> spC = static_cast<NiGeneralComponent*>(spB->Clone(true));
    spA->WriteMaster(spC);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    EXPECT_EQ(spC->ReadMaster(), static_cast<ComponentInterface*>(spB));
    float f = 0.0f;
    ASSERT_TRUE(spB->ReadValue(kP, f, 0));
    EXPECT_EQ(f, 1.0f);
}

TEST_F(GeneralComponentTest, CloneWithInheritanceListsTheMastersProperties) {
    NiRefPtr<NiGeneralComponent> sp = MakeWithFloat(kP, 1.0f);
    sp->DefineProperty(kQ, kQ, NiEntityTypeNames::ms_kBool, NiEntityTypeNames::ms_kBool, "");
    sp->DefineProperty(kR, kR, NiEntityTypeNames::ms_kColorA, NiEntityTypeNames::ms_kColorA, "");
    sp->WriteName("Custom");
    NiRefPtr<NiGeneralComponent> spClone = static_cast<NiGeneralComponent*>(sp->Clone(true));
    EXPECT_EQ(spClone->GetRecordCount(), 0u);
    EXPECT_EQ(spClone->ReadName(), NiSharedString("Custom"));
    NiPropertyNameArray kNames;
    spClone->ListPropertyNames(kNames);
    ASSERT_EQ(kNames.GetSize(), 3u);
    NiColorA kColor;
    ASSERT_TRUE(spClone->ReadValue(kR, kColor, 0));
    EXPECT_EQ(kColor, NiColorA(0, 0, 0, 1));

    NiRefPtr<NiGeneralComponent> spCopy = static_cast<NiGeneralComponent*>(sp->Clone(false));
    EXPECT_EQ(spCopy->GetRecordCount(), 3u);
    spCopy->WriteValue(kP, 8.0f, 0);
    float f = 0.0f;
    sp->ReadValue(kP, f, 0);
    EXPECT_EQ(f, 1.0f);
}

TEST_F(GeneralComponentTest, RecordStoresElementsIndependently) {
    NiRefPtr<NiGeneralPropertyRecord> spRecord = new NiGeneralPropertyRecord(kP, kP, "X", "X", "", false);
    EXPECT_EQ(spRecord->GetElementCount(), 0u);
    std::uint32_t ui = 5;
    ASSERT_TRUE(spRecord->StoreElementDword(&ui, 3));
    EXPECT_EQ(spRecord->GetElementCount(), 4u);
    EXPECT_EQ(spRecord->GetElementData(0), nullptr);
    ASSERT_TRUE(spRecord->ResizeElements(1));
    EXPECT_EQ(spRecord->GetElementCount(), 4u);
    NiRefPtr<NiGeneralPropertyRecord> spClone = spRecord->Clone();
    ui = 6;
    spRecord->StoreElementDword(&ui, 3);
    std::uint32_t uiOut = 0;
    std::memcpy(&uiOut, spClone->GetElementData(3), 4);
    EXPECT_EQ(uiOut, 5u);
    ASSERT_TRUE(spRecord->StoreElementBytes(nullptr, 0, 3));
    EXPECT_EQ(spRecord->GetElementCount(), 4u);
    EXPECT_EQ(spRecord->GetElementData(3), nullptr);
    spRecord->SetCollection(true);
    ASSERT_TRUE(spRecord->ResizeElements(2));
    EXPECT_EQ(spRecord->GetElementCount(), 2u);
    EXPECT_FALSE(spRecord->StoreElementDword(&ui, 65534));
}
