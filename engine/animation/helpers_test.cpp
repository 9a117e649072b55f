// The small math and container helpers the animation code calls: vector and
// quaternion helpers, transforms, interpolator tags, text key filters, hash
// maps, object pool blocks and the bounded print.
#include "engine/animation/interpolator_tag.h"
#include "engine/animation/quat_transform.h"
#include "engine/engine_testutil.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_scalar_math.h"
#include "engine/main/thash_map.h"
#include "engine/main/tobject_pool.h"

#include <gtest/gtest.h>

#include <cstring>

namespace helpers_test {

using HelpersTest = NiEngineTest;

TEST_F(HelpersTest, VectorAndQuaternionHelpers) {
    struct UnitizeCase {
        NiPoint3 kIn;
        float fLength;
        NiPoint3 kOut;
    };
    const UnitizeCase akCases[] = {
        {{0, 0, 0}, 0.0f, {0, 0, 0}},
        {{1e-07f, 0, 0}, 0.0f, {0, 0, 0}},
        {{1e-06f, 0, 0}, 0.0f, {0, 0, 0}},
        {{3, 0, 4}, 5.0f, {0.6f, 0, 0.8f}},
    };
    for (const UnitizeCase& k : akCases) {
        NiPoint3 kPoint = k.kIn;
        EXPECT_FLOAT_EQ(kPoint.Unitize(), k.fLength);
        EXPECT_FLOAT_EQ(kPoint.x, k.kOut.x);
        EXPECT_FLOAT_EQ(kPoint.z, k.kOut.z);
    }
    EXPECT_EQ(NiPoint3(1, 0, 0).Cross(NiPoint3(0, 1, 0)), NiPoint3(0, 0, 1));
    EXPECT_EQ(NiPoint3(1, 0, 0).UnitCross(NiPoint3(2, 0, 0)), NiPoint3(0, 0, 0));

    NiMatrix3 kRot;
    NiQuaternion(1, 0, 0, 0).ToRotation(kRot);
    EXPECT_EQ(kRot, NiMatrix3::IDENTITY);
    NiQuaternion(0, 0, 0, 1).ToRotation(kRot);
    EXPECT_EQ(kRot, NiMatrix3(-1, 0, 0, 0, -1, 0, 0, 0, 1));

    EXPECT_EQ(NiAbs(-2.0f), 2.0f);
    float fSin = 0.0f;
    float fCos = 0.0f;
    NiSinCos(0.0f, fSin, fCos);
    EXPECT_EQ(fSin, 0.0f);
    EXPECT_EQ(fCos, 1.0f);
    EXPECT_FLOAT_EQ(NiFmod(-5.5f, 2.0f), -1.5f);
    EXPECT_EQ(NiFloor(-1.5f), -2.0f);
    EXPECT_EQ(NiCeil(1.25f), 2.0f);
    EXPECT_FLOAT_EQ(NiATan(1.0f), 0.7853982f);
}

TEST_F(HelpersTest, TransformsComposeInvertAndCompare) {
    NiQuaternion kQuarter(0.7071068f, 0, 0, 0.7071068f);  // 90 degrees about z
    NiQuatTransform kA(NiPoint3(1, 0, 0), kQuarter, 2.0f);
    NiQuatTransform kB(NiPoint3(1, 0, 0), NiQuaternion::IDENTITY, 3.0f);
    NiQuatTransform kAB;
    NiQuatTransform::Compose(kA, kAB, kB);
    EXPECT_FLOAT_EQ(kAB.GetScale(), 6.0f);
    EXPECT_NEAR(kAB.GetTranslate().x, 1.0f, 1e-5f);
    EXPECT_NEAR(kAB.GetTranslate().y, 6.0f, 1e-5f);

    // Inverse: scale 1/s, conjugate rotation, (1/s) M(conjugate) (-t).
    NiQuatTransform kInv;
    NiQuatTransform::Invert(kA, kInv);
    EXPECT_FLOAT_EQ(kInv.GetScale(), 0.5f);
    EXPECT_EQ(kInv.GetRotate(), NiQuaternion::UnitInverse(kQuarter));
    EXPECT_NEAR(kInv.GetTranslate().x, 0.0f, 1e-6f);
    EXPECT_NEAR(kInv.GetTranslate().y, 0.5f, 1e-6f);
    NiQuatTransform kBack;
    NiQuatTransform::Compose(kA, kBack, kInv);
    EXPECT_NEAR(kBack.GetScale(), 1.0f, 1e-6f);
    EXPECT_NEAR(NiQuaternion::Dot(kBack.GetRotate(), NiQuaternion::IDENTITY), 1.0f, 1e-6f);

    NiQuatTransform kNeg;
    NiQuatTransform::Negate(kA, kNeg);
    EXPECT_EQ(kNeg.GetTranslate(), NiPoint3(-1, 0, 0));
    EXPECT_FLOAT_EQ(kNeg.GetScale(), 0.5f);

    NiQuatTransform kSum = NiQuatTransform::Combine(kA, kB);
    EXPECT_EQ(kSum.GetTranslate(), NiPoint3(2, 0, 0));
    // An invalid part stays invalid; invalid parts compare like values.
    NiQuatTransform kNoScale = kB;
    kNoScale.SetScaleValid(false);
    EXPECT_FALSE(NiQuatTransform::Combine(kA, kNoScale).IsScaleValid());
    EXPECT_EQ(NiQuatTransform(), NiQuatTransform());
    EXPECT_NE(kA, kB);
}

TEST_F(HelpersTest, TagsFiltersAndPairs) {
    NiInterpolatorTag kTag("Bip01", nullptr, "NiTransformController", nullptr, "");
    NiInterpolatorTag kSame(NiSharedString("Bip01"), nullptr, NiSharedString("NiTransformController"),
                            nullptr, NiSharedString(""));
    EXPECT_EQ(kTag, kSame);
    kSame.m_kControllerID = "x";
    EXPECT_NE(kTag, kSame);
    kTag.ClearValues();
    EXPECT_FALSE(kTag.m_kObjectName.Exists());
    EXPECT_EQ(kTag, NiInterpolatorTag());

    NiTextKeyFilterPtr spFilter = new NiTextKeyFilter("start");
    EXPECT_FALSE(spFilter->Accepts(NiSharedString("stop")));
    EXPECT_FALSE(spFilter->GetLastMatchedKey().Exists());
    EXPECT_TRUE(spFilter->Accepts(NiSharedString("start")));
    EXPECT_EQ(spFilter->GetLastMatchedKey(), NiSharedString("start"));

    NiSharedStringPair kPair("a", "b");
    EXPECT_EQ(kPair.m_kSecond, NiSharedString("b"));
}

TEST_F(HelpersTest, MapsPoolsAndBoundedPrint) {
    NiTHashMap<std::uint32_t, std::uint32_t> kMap;
    kMap.SetAt(5, 50);
    kMap.SetAt(42, 420);
    std::uint32_t uiValue = 0;
    EXPECT_TRUE(kMap.GetAt(42, uiValue));
    EXPECT_EQ(uiValue, 420u);
    EXPECT_FALSE(kMap.GetAt(6, uiValue));

    NiTStringMap<std::uint32_t> kNames;
    char acKey[8] = "walk";
    kNames.SetAt(acKey, 1);
    std::strcpy(acKey, "run");  // the map keeps its own copy
    EXPECT_TRUE(kNames.GetAt("walk", uiValue));
    EXPECT_EQ(uiValue, 1u);
    EXPECT_FALSE(kNames.GetAt("run", uiValue));

    NiTObjectPool<std::uint32_t> kPool(4);
    kPool.AllocateBlock(10);
    EXPECT_EQ(kPool.GetFreeCount(), 10u);
    EXPECT_EQ(kPool.GetBlockCount(), 1u);

    char acBuffer[8] = "xxxxxxx";
    EXPECT_EQ(NiSprintf(acBuffer, 0, "%d", 5), 0);
    EXPECT_EQ(acBuffer[0], 'x');
    EXPECT_EQ(NiSprintf(acBuffer, sizeof(acBuffer), "%d", 12), 2);
    EXPECT_STREQ(acBuffer, "12");
    EXPECT_EQ(NiSprintf(acBuffer, sizeof(acBuffer), "%s", "too long a text"), -1);
    EXPECT_STREQ(acBuffer, "too lon");
}

}  // namespace helpers_test
