// Geometry morphing and the extra-data controllers.
#include "engine/animation/extra_data_controllers.h"
#include "engine/animation/geom_morpher.h"
#include "engine/main/cloning_process.h"
#include "engine/main/extra_data_arrays.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/tri_shape_data.h"
#include "tools/nif/controller_seeds.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

namespace morph_extra_data_test {

using MorphExtraDataTest = NiStreamTest;

const NiPoint3 g_akMorphBase[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
const NiPoint3 g_akMorphOffset[3] = {NiPoint3(0, 0, 2), NiPoint3(0, 0, 4), NiPoint3(0, 0, 6)};
const std::uint16_t g_ausMorphTriangle[3] = {0, 1, 2};

NiTriShape* Triangle(std::uint16_t usVerts = 3) {
    const NiPoint3 akVerts[4] = {NiPoint3(9, 9, 9), NiPoint3(9, 9, 9), NiPoint3(9, 9, 9), NiPoint3(9, 9, 9)};
    return new NiTriShape(
        new NiTriShapeData(usVerts, akVerts, nullptr, nullptr, nullptr, 0, 0, 1, g_ausMorphTriangle));
}

NiMorphData* RelativeData() {
    auto* pkData = new NiMorphData;
    pkData->SetTargets(2, 3);
    pkData->SetTargetVerts(0, g_akMorphBase);
    pkData->SetTargetVerts(1, g_akMorphOffset);
    pkData->SetTargetName(0, "Base");
    pkData->SetTargetName(1, "Smile");
    pkData->SetRelativeTargets(true);
    return pkData;
}

TEST_F(MorphExtraDataTest, RelativeMorphAddsWeightedOffsets) {
    NiRefPtr<NiTriShape> spShape = Triangle();
    NiRefPtr<NiGeomMorpherController> spMorpher = new NiGeomMorpherController;
    spMorpher->SetMorphData(RelativeData(), false);
    spMorpher->SetBeginKeyTime(0.0f);
    spMorpher->SetEndKeyTime(10.0f);
    spMorpher->SetWeight(0, 7.0f);  // ignored: the base counts once
    spMorpher->SetSlotInterpolator(new NiFloatInterpolator(0.5f), 1);
    spMorpher->SetTarget(spShape);
    EXPECT_TRUE(spMorpher->IsTargetTypeSupported());
    EXPECT_EQ(spMorpher->GetSlotCount(), 2u);
    EXPECT_EQ(spMorpher->FindSlotByName("Smile"), 1u);
    EXPECT_EQ(spMorpher->FindSlotByName(nullptr), NiInterpController::INVALID_SLOT);
    // The bound covers both targets.
    EXPECT_GT(spShape->GetModelData()->GetBound().GetRadius(), 1.0f);

    spMorpher->Update(1.0f);
    EXPECT_TRUE(spMorpher->GetPending());
    spMorpher->BeforeDisplay();
    EXPECT_FALSE(spMorpher->GetPending());
    const NiPoint3* pkVerts = spShape->GetModelData()->GetVertices();
    EXPECT_EQ(pkVerts[2], NiPoint3(0.0f, 1.0f, 3.0f));  // base + 0.5 offset
    EXPECT_NE(spShape->GetModelData()->GetDirtyFlags() & NiGeometryData::VERTEX_MASK, 0);

    // A weight of 0.0009 adds nothing; 0.001 does.
    for (float fWeight : {0.0009f, 0.001f}) {
        spMorpher->SetSlotInterpolator(new NiFloatInterpolator(fWeight), 1);
        spMorpher->ForceNextUpdate();
        spMorpher->Update(1.0f);
        spMorpher->BeforeDisplay();
        EXPECT_EQ(pkVerts[2].z, fWeight < 0.001f ? 0.0f : 6.0f * fWeight) << fWeight;
    }
    // Two updates without a display morph once; a failing interpolator keeps
    // the last weight.
    spMorpher->SetSlotInterpolator(new NiFloatInterpolator, 1);
    spMorpher->Update(2.0f);
    spMorpher->Update(3.0f);
    spMorpher->BeforeDisplay();
    EXPECT_EQ(spMorpher->GetWeight(1), 0.001f);

    // A clone shares the data.
    NiCloningProcess kCloning;
    NiRefPtr<NiGeomMorpherController> spClone =
        static_cast<NiGeomMorpherController*>(spMorpher->CreateClone(kCloning));
    EXPECT_EQ(spClone->GetMorphData(), spMorpher->GetMorphData());
    spMorpher->SetTarget(nullptr);
    EXPECT_EQ(spShape->GetControllers(), nullptr);
}

TEST_F(MorphExtraDataTest, MorphTargetsShorterThanTheGeometryMorphTheirPart) {
    NiRefPtr<NiTriShape> spShape = Triangle(4);
    NiRefPtr<NiGeomMorpherController> spMorpher = new NiGeomMorpherController;
    spMorpher->SetMorphData(RelativeData(), false);
    spMorpher->SetTarget(spShape);
    spMorpher->SetManagerControlled(true);
    spMorpher->Update(1.0f);
    spMorpher->BeforeDisplay();
    const NiPoint3* pkVerts = spShape->GetModelData()->GetVertices();
    EXPECT_EQ(pkVerts[1], NiPoint3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkVerts[3], NiPoint3(0.0f, 0.0f, 0.0f));
    spMorpher->SetTarget(nullptr);
}

TEST_F(MorphExtraDataTest, MorphRecordsOfEveryVersionLoad) {
    NifSeedFiles kFiles = NifBuildOldControllerSeedFiles();
    for (const auto& kFile : kFiles) {
        ASSERT_TRUE(LoadBytes(kFile.second)) << kFile.first;
        NiGeomMorpherController* pkMorpher = nullptr;
        for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
            pkMorpher =
                pkMorpher ? pkMorpher : NiDynamicCast<NiGeomMorpherController>(m_pkStream->GetObjectAt(i));
        }
        ASSERT_NE(pkMorpher, nullptr) << kFile.first;
        // Records are sized to the data's two targets whatever the file counts.
        EXPECT_EQ(pkMorpher->GetSlotCount(), 2u);
        ASSERT_NE(pkMorpher->GetMorphData(), nullptr);
        EXPECT_NE(pkMorpher->GetSlotName(0), nullptr);
        if (kFile.first == "ctlr_old_10_1_0_103.nif") {
            EXPECT_STREQ(pkMorpher->GetSlotName(1), "MT 1");
            EXPECT_EQ(pkMorpher->GetSlotInterpolator(0), nullptr);  // no keys
            EXPECT_NE(pkMorpher->GetSlotInterpolator(1), nullptr);
        } else {
            EXPECT_NE(pkMorpher->GetSlotInterpolator(1), nullptr) << kFile.first;
        }
    }
    // The current form round-trips.
    NiRefPtr<NiGeomMorpherController> spMorpher = new NiGeomMorpherController;
    spMorpher->SetMorphData(RelativeData(), false);
    spMorpher->SetSlotInterpolator(new NiFloatInterpolator(0.5f), 1);
    spMorpher->SetWeight(0, 0.25f);
    NiObjectPtr spLoaded = SaveAndLoad(spMorpher);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spMorpher->IsEqual(spLoaded));
}

TEST_F(MorphExtraDataTest, FloatArrayControllersWriteOnlyInsideTheArray) {
    NiRefPtr<NiNode> spNode = new NiNode;
    const float afValues[3] = {1.0f, 2.0f, 3.0f};
    auto* pkArray = new NiFloatsExtraData(3, afValues);
    spNode->AddExtraData("Wobble", pkArray);

    NiRefPtr<NiFloatsExtraDataController> spFloats = new NiFloatsExtraDataController;
    spFloats->SetTarget(spNode);
    spFloats->SetExtraDataName("Wobble");
    spFloats->SetBeginKeyTime(0.0f);
    spFloats->SetEndKeyTime(10.0f);
    spFloats->SetSlotInterpolator(new NiFloatInterpolator(9.0f), 0);
    spFloats->Update(1.0f);  // index -1: nothing
    spFloats->SetFloatsExtraDataIndex(3);
    spFloats->Update(2.0f);  // index 3 of 3: nothing
    EXPECT_EQ(pkArray->GetValue(0), 1.0f);
    EXPECT_EQ(pkArray->GetValue(2), 3.0f);
    spFloats->SetFloatsExtraDataIndex(2);
    spFloats->Update(3.0f);
    EXPECT_EQ(pkArray->GetValue(2), 9.0f);
    spFloats->SetFloatsExtraDataIndex(4);
    EXPECT_STREQ(spFloats->GetControllerID(), "Wobble[4]");
    spFloats->SetFloatsExtraDataIndex(2);
    EXPECT_STREQ(spFloats->GetControllerID(), "Wobble[4]");  // kept

    NiRefPtr<NiFloatsExtraDataPoint3Controller> spPoint = new NiFloatsExtraDataPoint3Controller;
    spPoint->SetTarget(spNode);
    spPoint->SetExtraDataName("Wobble");
    spPoint->SetFloatsExtraDataIndex(2);
    NiRefPtr<NiInterpolator> spPose = spPoint->MakePoseInterpolator(0);
    NiPoint3 kPose;
    ASSERT_TRUE(spPose->Update(0.0f, nullptr, kPose));
    EXPECT_EQ(kPose, NiPoint3(9.0f, 0.0f, 0.0f));
    spPoint->SetFloatsExtraDataIndex(1);
    spPoint->SetBeginKeyTime(0.0f);
    spPoint->SetEndKeyTime(10.0f);
    spPoint->SetSlotInterpolator(new NiPoint3Interpolator(NiPoint3(5.0f, 6.0f, 7.0f)), 0);
    spPoint->Update(1.0f);
    EXPECT_EQ(pkArray->GetValue(1), 5.0f);
    EXPECT_EQ(pkArray->GetValue(2), 6.0f);
    // -1 writes nothing, also not through a wrapped index + 1.
    spPoint->SetFloatsExtraDataIndex(-1);
    spPoint->SetSlotInterpolator(new NiPoint3Interpolator(NiPoint3(8.0f, 8.0f, 8.0f)), 0);
    spPoint->Update(2.0f);
    EXPECT_EQ(pkArray->GetValue(0), 1.0f);

    NiRefPtr<NiColorExtraDataController> spColor = new NiColorExtraDataController;
    auto* pkTint = new NiColorExtraData(1.0f, 1.0f, 1.0f, 1.0f);
    spNode->AddExtraData("Tint", pkTint);
    spColor->SetTarget(spNode);
    spColor->SetExtraDataName("Tint");
    spColor->SetBeginKeyTime(0.0f);
    spColor->SetEndKeyTime(10.0f);
    spColor->SetSlotInterpolator(new NiColorInterpolator(NiColorA(0.5f, 0.25f, 0.0f, 1.0f)), 0);
    spColor->Update(1.0f);
    EXPECT_EQ(pkTint->GetColorA(), NiColorA(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_STREQ(spColor->GetControllerID(), "Tint");

    spFloats->SetTarget(nullptr);
    spPoint->SetTarget(nullptr);
    spColor->SetTarget(nullptr);
}

TEST_F(MorphExtraDataTest, ControllerSeedsLoadAndRoundTrip) {
    for (const auto& kFile : NifBuildControllerSeedFiles()) {
        ASSERT_TRUE(LoadBytes(kFile.second)) << kFile.first;
        NiStream kSave;
        for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
            kSave.InsertObject(m_pkStream->GetObjectAt(i));
        }
        std::vector<std::uint8_t> kAgain = SaveBytes(kSave);
        EXPECT_EQ(kAgain.size(), kFile.second.size()) << kFile.first;
    }
}

// Counts from a file are bounded by the bytes left before anything is
// allocated: morph targets times vertices (64-bit), flip textures, weight
// records.
TEST_F(MorphExtraDataTest, HugeCountsFailBeforeAllocating) {
    using Writer = void (*)(NifRecordWriter&);
    auto TimeController = [](NifRecordWriter& k) {
        k.U32(0xFFFFFFFFu).U16(0x004C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).U32(0xFFFFFFFFu);
    };
    const std::pair<const char*, Writer> akCases[] = {
        {"NiMorphData", [](NifRecordWriter& k) { k.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).U8(0); }},
        {"NiMorphData", [](NifRecordWriter& k) { k.U32(0x10000u).U32(0x10000u).U8(1); }},
        // No interpolator, map 0, a huge texture count.
        {"NiFlipController", [](NifRecordWriter& k) { k.U32(0xFFFFFFFFu).U32(0).U32(0x7FFFFFFF); }},
        // Flags, no data, a huge weight-record count.
        {"NiGeomMorpherController",
         [](NifRecordWriter& k) { k.U16(0).U32(0xFFFFFFFFu).U8(0).U32(0x7FFFFFFF); }},
    };
    for (const auto& kCase : akCases) {
        NifFixtureWriter kFile;
        std::uint16_t usClass = kFile.AddClass(kCase.first);
        NifRecordWriter kRecord = kFile.Record();
        NifWriteGroupID(kRecord, kFile);
        if (std::string(kCase.first) != "NiMorphData") {
            TimeController(kRecord);
        }
        kCase.second(kRecord);
        kFile.AddTopObject(kFile.AddObject(usClass, kRecord.Data()));
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kFile.Build())) << kCase.first;
    }
}

}  // namespace morph_extra_data_test
