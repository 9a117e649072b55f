#include <gtest/gtest.h>

#include <cmath>

#include "engine/main/ni_point3.h"
#include "engine/main/sqrt_mantissa_table.h"
#include "engine/system/raw_alloc.h"

namespace {

struct StridedVertex {
    NiPoint3 kPosition;
    float fTag;
};

TEST(NiPoint3Arrays, UnitizeVectorsFollowsTheStrideAndLeavesZeroVectors) {
    StridedVertex akVertices[4] = {
        {{3.0f, 4.0f, 0.0f}, 7.0f},
        {{0.0f, 0.0f, 0.0f}, 8.0f},
        {{0.0f, 0.0f, 0.001f}, 9.0f},  // small: negative exponent, odd and even halves
        {{-100.0f, 200.0f, 50.0f}, 10.0f},
    };
    NiPoint3::UnitizeVectors(&akVertices[0].kPosition, sizeof(StridedVertex), 4);
    EXPECT_NEAR(akVertices[0].kPosition.x, 0.6f, 0.01f);
    EXPECT_NEAR(akVertices[0].kPosition.y, 0.8f, 0.01f);
    EXPECT_EQ(akVertices[1].kPosition.x, 0.0f);
    EXPECT_EQ(akVertices[1].kPosition.y, 0.0f);
    EXPECT_EQ(akVertices[1].kPosition.z, 0.0f);
    for (int i : {0, 2, 3}) {
        const NiPoint3& k = akVertices[i].kPosition;
        EXPECT_NEAR(std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z), 1.0f, 0.01f) << i;
    }
    // The bytes between the vectors are not touched.
    EXPECT_EQ(akVertices[0].fTag, 7.0f);
    EXPECT_EQ(akVertices[3].fTag, 10.0f);
}

TEST(NiPoint3Arrays, AddScaledVectorsAccumulates) {
    NiPoint3 akDest[2] = {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}};
    const NiPoint3 akSource[2] = {{1.0f, 1.0f, 1.0f}, {2.0f, -4.0f, 0.5f}};
    NiPoint3::AddScaledVectors(akDest, 2.0f, akSource, 2);
    EXPECT_EQ(akDest[0].x, 3.0f);
    EXPECT_EQ(akDest[0].z, 5.0f);
    EXPECT_EQ(akDest[1].y, -8.0f);
    EXPECT_EQ(akDest[1].z, 1.0f);
}

TEST(NiPoint3Arrays, StandaloneTableMatchesTheProcessTable) {
    std::uint32_t* puiTable = NiFastSqrtTable::Create();
    ASSERT_NE(puiTable, nullptr);
    for (std::uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(puiTable[i], SqrtMantissaTable()[i]) << i;
    }
    NiFastSqrtTable::Destroy(puiTable);
}

}  // namespace
