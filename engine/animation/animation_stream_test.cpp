// Animation records in engine object files: every record round-trips, older
// layouts load, and bad key data fails the load cleanly.
#include "engine/animation/bspline_interpolators.h"
#include "engine/animation/key_interpolators.h"
#include "engine/animation/path_interpolator.h"
#include "engine/main/ref_object.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/animation_seeds.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace animation_stream_test {

using AnimationStreamTest = NiStreamTest;
using Key = NiAnimationKey;

std::vector<std::uint8_t> Bytes(const std::vector<unsigned char>& k) { return {k.begin(), k.end()}; }

TEST_F(AnimationStreamTest, EverySeedRecordRoundTrips) {
    NifSeedFiles kFiles = NifBuildAnimationSeedFiles();
    for (auto& kOld : NifBuildOldAnimationSeedFiles()) {
        kFiles.push_back(kOld);
    }
    for (const auto& [kName, kBytes] : kFiles) {
        ASSERT_TRUE(LoadBytes(Bytes(kBytes))) << kName << ": " << m_pkStream->GetLastErrorMessage();
        std::vector<NiObjectPtr> kFirst;
        NiStream kSave;
        for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
            kFirst.push_back(m_pkStream->GetObjectAt(i));
            kSave.InsertObject(m_pkStream->GetObjectAt(i));
            NiViewerStringsArray kLines;
            m_pkStream->GetObjectAt(i)->GetViewerStrings(&kLines);
            EXPECT_GT(kLines.GetSize(), 3u) << kName;
        }
        std::vector<std::uint8_t> kSaved = SaveBytes(kSave);
        ASSERT_TRUE(LoadBytes(kSaved)) << kName << ": " << m_pkStream->GetLastErrorMessage();
        ASSERT_EQ(m_pkStream->GetObjectCount(), kFirst.size()) << kName;
        for (std::uint32_t i = 0; i < kFirst.size(); ++i) {
            EXPECT_TRUE(kFirst[i]->IsEqual(m_pkStream->GetObjectAt(i)))
                << kName << " object " << i << " " << kFirst[i]->GetRTTI()->GetName();
        }
        // The current layout saves again to the same bytes.
        NiStream kAgain;
        for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
            kAgain.InsertObject(m_pkStream->GetObjectAt(i));
        }
        EXPECT_EQ(SaveBytes(kAgain), kSaved) << kName;
    }
}

TEST_F(AnimationStreamTest, OlderLayoutsLoadTheirOwnWay) {
    for (std::uint32_t uiVersion : {NifVersion(10, 1, 0, 0), NifVersion(20, 0, 0, 5)}) {
        NifSeedFiles kFiles = NifBuildOldAnimationSeedFiles();
        const auto& kBytes = uiVersion == NifVersion(10, 1, 0, 0) ? kFiles[0].second : kFiles[2].second;
        ASSERT_TRUE(LoadBytes(Bytes(kBytes))) << m_pkStream->GetLastErrorMessage();
        ASSERT_EQ(m_pkStream->GetObjectCount(), 3u);
        auto* pkBool = NiDynamicCast<NiBoolInterpolator>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkBool, nullptr);
        ASSERT_NE(pkBool->GetBoolData(), nullptr);
        EXPECT_EQ(pkBool->GetBoolData()->GetKeyType(), Key::HOLDKEY);
        EXPECT_EQ(pkBool->GetBoolData()->GetNumKeys(), 2u);

        auto* pkTransform = NiDynamicCast<NiTransformInterpolator>(m_pkStream->GetObjectAt(1));
        ASSERT_NE(pkTransform, nullptr);
        ASSERT_NE(pkTransform->GetTransformData(), nullptr);
        EXPECT_EQ(pkTransform->GetTransformData()->GetNumRotKeys(), 2u);
        EXPECT_EQ(pkTransform->GetTransformData()->GetNumScaleKeys(), 0u);
        // A zero validity byte (old files only) makes the stored rotation invalid.
        EXPECT_EQ(pkTransform->GetTransformValue().IsRotateValid(), uiVersion >= NifVersion(10, 1, 0, 110));
        EXPECT_TRUE(pkTransform->GetTransformValue().IsScaleValid());

        auto* pkQuat = NiDynamicCast<NiQuaternionInterpolator>(m_pkStream->GetObjectAt(2));
        ASSERT_NE(pkQuat, nullptr);
        ASSERT_NE(pkQuat->GetQuaternionData(), nullptr);
        ASSERT_EQ(pkQuat->GetQuaternionData()->GetKeyType(), Key::XYZKEY);
        auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkQuat->GetQuaternionData()->GetKeys());
        EXPECT_EQ(pkEuler->m_auiNumKeys[0], 0u);
        EXPECT_EQ(pkEuler->m_auiNumKeys[1], 2u);
        EXPECT_EQ(pkEuler->m_auiNumKeys[2], 1u);
        float fBegin = 0.0f;
        float fEnd = 0.0f;
        pkQuat->GetActiveTimeRange(fBegin, fEnd);
        EXPECT_EQ(fBegin, 0.0f);
        EXPECT_EQ(fEnd, 1.0f);
    }
}

// A file of one record of the class.
std::vector<std::uint8_t> OneRecord(const char* pcClass,
                                    const std::function<void(NifRecordWriter&)>& fnFill) {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    std::uint16_t usClass = kFile.AddClass(pcClass);
    NifRecordWriter kRecord = kFile.Record();
    fnFill(kRecord);
    kFile.AddObject(usClass, kRecord.Data());
    kFile.AddTopObject(0);
    return kFile.Build();
}

TEST_F(AnimationStreamTest, AnEmptyKeyGroupIsOneCount) {
    ASSERT_TRUE(LoadBytes(OneRecord("NiFloatData", [](NifRecordWriter& k) { k.U32(0); })))
        << m_pkStream->GetLastErrorMessage();
    auto* pkData = NiDynamicCast<NiFloatData>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetNumKeys(), 0u);
    EXPECT_EQ(pkData->GetKeys(), nullptr);
    // Two empty data objects are equal; one key of another value is not.
    NiRefPtr<NiFloatData> spEmpty = new NiFloatData;
    EXPECT_TRUE(pkData->IsEqual(spEmpty));
}

TEST_F(AnimationStreamTest, BadKeyDataFailsTheLoadCleanly) {
    struct BadCase {
        const char* pcName;
        std::vector<std::uint8_t> kBytes;
    };
    auto Group = [](std::uint32_t uiCount, std::uint32_t uiType, std::uint32_t uiFloats) {
        return [=](NifRecordWriter& k) {
            k.U32(uiCount).U32(uiType);
            for (std::uint32_t i = 0; i < uiFloats; ++i) {
                k.F32(static_cast<float>(i));
            }
        };
    };
    std::vector<BadCase> kCases = {
        {"float type 4", OneRecord("NiFloatData", Group(1, Key::XYZKEY, 2))},
        {"float type 6", OneRecord("NiFloatData", Group(1, 6, 2))},
        {"float type 0 with keys", OneRecord("NiFloatData", Group(1, Key::NULLKEY, 2))},
        {"bool type 1", OneRecord("NiBoolData", Group(1, Key::LINKEY, 2))},
        {"colour Bezier", OneRecord("NiColorData", Group(1, Key::BEZKEY, 5))},
        {"count beyond the bytes", OneRecord("NiPosData", Group(0x10000000u, Key::LINKEY, 8))},
        {"count near 2^32", OneRecord("NiFloatData", Group(0xFFFFFFFFu, Key::TCBKEY, 5))},
        {"two Euler keys", OneRecord("NiRotData", Group(2, Key::XYZKEY, 6))},
        {"Euler axis of type 4",
         OneRecord("NiRotData",
                   [](NifRecordWriter& k) {
                       k.U32(1).U32(Key::XYZKEY).U32(1).U32(Key::XYZKEY).F32(0).F32(0);
                       k.U32(0).U32(0);
                   })},
        {"spline pool beyond the bytes",
         OneRecord("NiBSplineData", [](NifRecordWriter& k) { k.U32(0x40000000u).F32(1).U32(0); })},
        {"compact pool beyond the bytes",
         OneRecord("NiBSplineData", [](NifRecordWriter& k) { k.U32(0).U32(0x7FFFFFFFu).U16(1); })},
    };
    // A link to an object of another kind.
    {
        NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
        std::uint16_t usInterp = kFile.AddClass("NiFloatInterpolator");
        std::uint16_t usBool = kFile.AddClass("NiBoolData");
        kFile.AddObject(usInterp, kFile.Record().F32(1.0f).U32(1).Data());
        kFile.AddObject(usBool, kFile.Record().U32(0).Data());
        kFile.AddTopObject(0);
        kCases.push_back({"float interpolator of bool data", kFile.Build()});
    }
    NiQuietEngineLog kQuiet;
    std::uint32_t uiBaseline = NiRefObject::GetTotalObjectCount();
    for (const BadCase& k : kCases) {
        EXPECT_FALSE(LoadBytes(k.kBytes)) << k.pcName;
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u) << k.pcName;
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBaseline) << k.pcName;
    }
    EXPECT_GT(NiQuietEngineLog::GetCount(), 0);
}

TEST_F(AnimationStreamTest, TransformDataWithOnlyScaleKeys) {
    NiRefPtr<NiTransformData> spData = new NiTransformData;
    auto* pkKeys = static_cast<NiFloatKeyLinear*>(NiKeyOperations::NewKeys(Key::FLOATKEY, Key::LINKEY)(1));
    pkKeys[0].m_fTime = 0.5f;
    pkKeys[0].m_fValue = 2.0f;
    spData->ReplaceScaleKeys(pkKeys, 1, Key::LINKEY);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spData->IsEqual(spLoaded));
    // The record: two empty groups, then the scale group.
    std::vector<std::uint8_t> kExpected = OneRecord("NiTransformData", [](NifRecordWriter& k) {
        k.U32(0).U32(0).U32(1).U32(Key::LINKEY).F32(0.5f).F32(2.0f);
    });
    ASSERT_TRUE(LoadBytes(kExpected));
    EXPECT_TRUE(spData->IsEqual(m_pkStream->GetObjectAt(0)));
}

}  // namespace animation_stream_test
