#include "engine/collision/ni_bounding_volume.h"

#include "engine/engine_testutil.h"
#include "engine/main/ni_transform.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/memory_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A stream that reads or writes plain values on a memory stream.
class VolumeRecordStream : public NiStream {
public:
    explicit VolumeRecordStream(NiBinaryStream* pkMemory, bool bWrite) {
        if (bWrite) {
            m_pkOstr = pkMemory;
        } else {
            m_pkIstr = pkMemory;
        }
    }
    ~VolumeRecordStream() override {
        m_pkOstr = nullptr;
        m_pkIstr = nullptr;
    }
};

std::vector<std::uint8_t> Save(const NiBoundingVolume& kVolume) {
    NiMemoryStream kMemory;
    VolumeRecordStream kStream(&kMemory, true);
    kVolume.SaveBinary(kStream);
    const auto* puc = static_cast<const std::uint8_t*>(kMemory.GetBuffer());
    return std::vector<std::uint8_t>(puc, puc + kMemory.GetSize());
}

struct Loaded {
    std::unique_ptr<NiBoundingVolume> pkVolume;
    bool bFailed;
};

Loaded Load(const std::vector<std::uint8_t>& kBytes) {
    NiMemoryStream kMemory(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    VolumeRecordStream kStream(&kMemory, false);
    NiBoundingVolume* pkVolume = NiBoundingVolume::CreateFromStream(kStream);
    return {std::unique_ptr<NiBoundingVolume>(pkVolume), kStream.HasLoadFailed()};
}

void Put(std::vector<std::uint8_t>& kBytes, std::int32_t i) {
    const auto* puc = reinterpret_cast<const std::uint8_t*>(&i);
    kBytes.insert(kBytes.end(), puc, puc + 4);
}

void Put(std::vector<std::uint8_t>& kBytes, float f) {
    const auto* puc = reinterpret_cast<const std::uint8_t*>(&f);
    kBytes.insert(kBytes.end(), puc, puc + 4);
}

std::vector<std::string> Lines(const NiBoundingVolume& kVolume, const char* pcPrefix) {
    NiViewerStringsArray kArray;
    kVolume.AddViewerStrings(pcPrefix, &kArray);
    std::vector<std::string> kLines;
    for (std::uint32_t i = 0; i < kArray.GetSize(); ++i) {
        kLines.emplace_back(kArray.GetAt(i));
    }
    return kLines;
}

}  // namespace

class NiBoundingVolumeTest : public NiEngineTest {};

TEST_F(NiBoundingVolumeTest, OldType3RecordLoadsAsSphere) {
    std::vector<std::uint8_t> kBytes;
    Put(kBytes, 3);
    for (float f : {1.0f, 2.0f, 3.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 4.0f, 5.0f, 6.0f}) {
        Put(kBytes, f);
    }
    Loaded kLoaded = Load(kBytes);
    ASSERT_FALSE(kLoaded.bFailed);
    ASSERT_NE(kLoaded.pkVolume, nullptr);
    EXPECT_TRUE(*kLoaded.pkVolume == NiSphereBV(NiPoint3(1.0f, 2.0f, 3.0f), 6.0f));
}

TEST_F(NiBoundingVolumeTest, RecordSizesAndRoundTrips) {
    NiBox kBox;
    kBox.m_kCenter = NiPoint3(1.0f, 2.0f, 3.0f);
    kBox.m_afExtent[1] = 4.0f;
    NiHalfSpaceBV kHalf;
    kHalf.SetPlane(NiPlane(NiPoint3(0.0f, 0.0f, 3.0f), 6.0f));
    kHalf.SetCenter(NiPoint3(5.0f, 5.0f, 5.0f));
    const NiSphereBV kSphere(NiPoint3(1.0f, 2.0f, 3.0f), 4.0f);
    const NiBoxBV kBoxBV(kBox);
    const NiCapsuleBV kCapsule(0.5f, 2.0f, NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
    struct Case {
        const NiBoundingVolume* pkVolume;
        std::size_t stSize;
    };
    const Case akCases[] = {{&kSphere, 20}, {&kBoxBV, 64}, {&kCapsule, 36}, {&kHalf, 32}};
    for (const Case& kCase : akCases) {
        const std::vector<std::uint8_t> kBytes = Save(*kCase.pkVolume);
        EXPECT_EQ(kBytes.size(), kCase.stSize) << kCase.pkVolume->Type();
        Loaded kLoaded = Load(kBytes);
        ASSERT_NE(kLoaded.pkVolume, nullptr);
        EXPECT_TRUE(*kLoaded.pkVolume == *kCase.pkVolume) << kCase.pkVolume->Type();
    }
    const Loaded kHalfLoaded = Load(Save(kHalf));
    const auto* pkHalf = static_cast<const NiHalfSpaceBV*>(kHalfLoaded.pkVolume.get());
    ASSERT_NE(pkHalf, nullptr);
    EXPECT_EQ(pkHalf->GetCenter(), NiPoint3(5.0f, 5.0f, 5.0f));
}

TEST_F(NiBoundingVolumeTest, UnionRoundTripsAndShowsChildLines) {
    NiUnionBV kUnion;
    kUnion.AddBoundingVolume(new NiSphereBV(NiPoint3(0.0f, 1.0f, 0.0f), 2.0f));
    kUnion.AddBoundingVolume(new NiBoxBV);
    kUnion.AddBoundingVolume(new NiSphereBV(NiPoint3(0.0f, 0.0f, 0.0f), 1.239f));
    const std::vector<std::uint8_t> kBytes = Save(kUnion);
    EXPECT_EQ(kBytes.size(), 8u + 20u + 64u + 20u);
    Loaded kLoaded = Load(kBytes);
    ASSERT_NE(kLoaded.pkVolume, nullptr);
    ASSERT_EQ(kLoaded.pkVolume->Type(), NiBoundingVolume::UNION_BV);
    EXPECT_EQ(static_cast<NiUnionBV*>(kLoaded.pkVolume.get())->GetSize(), 3u);
    EXPECT_TRUE(*kLoaded.pkVolume == kUnion);

    const std::vector<std::string> kLines = Lines(kUnion, "bv");
    const std::vector<std::string> kExpected = {
        "bv = UNION_BV",       "   child 0 = SPHERE_BV", "     center = (0,1,0)", "     radius = 2",
        "   child 1 = BOX_BV", "   child 2 = SPHERE_BV", "     center = (0,0,0)", "     radius = 1.23"};
    EXPECT_EQ(kLines, kExpected);
}

TEST_F(NiBoundingVolumeTest, BadUnionRecordsFailOrLoseChildren) {
    // An unknown child tag loses that child only.
    std::vector<std::uint8_t> kUnknown;
    Put(kUnknown, 4);
    Put(kUnknown, 2);
    Put(kUnknown, 6);
    Put(kUnknown, 0);
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f}) {
        Put(kUnknown, f);
    }
    Loaded kLoaded = Load(kUnknown);
    ASSERT_NE(kLoaded.pkVolume, nullptr);
    EXPECT_EQ(static_cast<NiUnionBV*>(kLoaded.pkVolume.get())->GetSize(), 1u);

    // A count larger than the bytes left fails before allocating.
    std::vector<std::uint8_t> kHuge;
    Put(kHuge, 4);
    Put(kHuge, 0x7FFFFFFF);
    EXPECT_TRUE(Load(kHuge).bFailed);

    // Nesting past the limit fails without exhausting the stack.
    std::vector<std::uint8_t> kDeep;
    for (int i = 0; i < 1000; ++i) {
        Put(kDeep, 4);
        Put(kDeep, 1);
    }
    Put(kDeep, 0);
    kLoaded = Load(kDeep);
    EXPECT_TRUE(kLoaded.bFailed);
    EXPECT_EQ(kLoaded.pkVolume, nullptr);

    // Top-level unknown tags give no volume.
    for (std::int32_t iTag : {6, -1}) {
        std::vector<std::uint8_t> kBytes;
        Put(kBytes, iTag);
        EXPECT_EQ(Load(kBytes).pkVolume, nullptr) << iTag;
    }
}

TEST_F(NiBoundingVolumeTest, HalfSpacePlaneIsNormalisedAndZeroNormalRefused) {
    NiHalfSpaceBV kSource;
    kSource.SetPlane(NiPlane(NiPoint3(0.0f, 1.0f, 0.0f), 0.0f));
    NiHalfSpaceBV kTwo;
    EXPECT_TRUE(kTwo.SetPlane(NiPlane(NiPoint3(0.0f, 2.0f, 0.0f), 4.0f)));
    NiHalfSpaceBV kCopy;
    kCopy.Copy(kTwo);
    EXPECT_EQ(kCopy.GetPlane().GetNormal(), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(kCopy.GetPlane().GetConstant(), 2.0f);

    NiHalfSpaceBV kZero;
    EXPECT_FALSE(kZero.SetPlane(NiPlane(NiPoint3(0.0f, 0.0f, 0.0f), 4.0f)));
    EXPECT_EQ(kZero.GetPlane(), NiPlane(NiPoint3(0.0f, 1.0f, 0.0f), 0.0f));

    std::vector<std::uint8_t> kBytes;
    Put(kBytes, 5);
    for (float f : {0.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f}) {
        Put(kBytes, f);
    }
    EXPECT_TRUE(Load(kBytes).bFailed);

    std::vector<std::uint8_t> kNan;
    Put(kNan, 5);
    for (float f : {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f}) {
        Put(kNan, f);
    }
    EXPECT_TRUE(Load(kNan).bFailed);
}

TEST_F(NiBoundingVolumeTest, EqualityCopyAndChildren) {
    const NiSphereBV kA(NiPoint3(0.0f, 0.0f, 0.0f), 1.0f);
    const NiSphereBV kB(NiPoint3(0.0f, 0.0f, 0.0f), std::nextafter(1.0f, 2.0f));
    EXPECT_FALSE(kA == kB);
    const NiBoxBV kBox;
    EXPECT_FALSE(static_cast<const NiBoundingVolume&>(kA) == static_cast<const NiBoundingVolume&>(kBox));

    const NiCapsuleBV kCapsule;
    EXPECT_EQ(kCapsule.GetSegmentOrigin(), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(kCapsule.GetSegmentDirection().SqrLength(), 0.0f);

    NiUnionBV kUnion;
    auto* pkChild = new NiSphereBV;
    kUnion.AddBoundingVolume(pkChild);
    kUnion.AddBoundingVolume(pkChild);
    kUnion.AddBoundingVolume(nullptr);
    EXPECT_EQ(kUnion.GetSize(), 1u);

    std::unique_ptr<NiBoundingVolume> pkClone(kUnion.Clone());
    EXPECT_TRUE(*pkClone == kUnion);
    NiUnionBV kCopied;
    kCopied.Copy(kUnion);
    EXPECT_TRUE(kCopied == kUnion);
    EXPECT_NE(kCopied.GetBoundingVolume(0), pkChild);
}

TEST_F(NiBoundingVolumeTest, UnionWorldUpdateIndexesOnlyCommonChildren) {
    NiUnionBV kModel;
    kModel.AddBoundingVolume(new NiSphereBV(NiPoint3(1.0f, 0.0f, 0.0f), 1.0f));
    NiUnionBV kWorld;
    kWorld.AddBoundingVolume(new NiSphereBV);
    kWorld.AddBoundingVolume(new NiSphereBV);
    NiTransform kT;
    kT.m_Translate = NiPoint3(0.0f, 5.0f, 0.0f);
    kT.m_fScale = 2.0f;
    kWorld.UpdateWorldData(kModel, kT);
    const auto* pkSphere = static_cast<const NiSphereBV*>(kWorld.GetBoundingVolume(0));
    EXPECT_EQ(pkSphere->GetCenter(), NiPoint3(2.0f, 5.0f, 0.0f));
    EXPECT_EQ(pkSphere->GetRadius(), 2.0f);

    NiHalfSpaceBV kHalfModel;
    NiHalfSpaceBV kHalfWorld;
    kHalfModel.SetPlane(NiPlane(NiPoint3(0.0f, 1.0f, 0.0f), 1.0f));
    kHalfWorld.UpdateWorldData(kHalfModel, kT);
    EXPECT_EQ(kHalfWorld.GetPlane().GetConstant(), 7.0f);
}
