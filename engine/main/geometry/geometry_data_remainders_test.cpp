// Normals from triangles and strips, primitive lists, array replacement and
// the connectivity releases of triangle data.
#include "engine/engine_testutil.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/geometry_data.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"
#include "engine/main/viewer_strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace geometry_data_remainders_test {

using GeometryDataRemaindersTest = NiEngineTest;

const NiPoint3 g_akSquare[4] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0), NiPoint3(0, 1, 0)};

NiTriStripsDataPtr MakeStrips(std::uint16_t usVertices, const NiPoint3* pkVertex,
                              std::initializer_list<std::uint16_t> kLengths,
                              std::initializer_list<std::uint16_t> kIndices) {
    std::uint32_t uiTriangles = 0;
    for (std::uint16_t us : kLengths) {
        uiTriangles += us - 2u;
    }
    return new NiTriStripsData(
        usVertices, pkVertex, nullptr, nullptr, nullptr, 0, 0, static_cast<std::uint16_t>(uiTriangles),
        static_cast<std::uint16_t>(kLengths.size()), std::data(kLengths), std::data(kIndices));
}

TEST_F(GeometryDataRemaindersTest, StripTrianglesKeepTheirWinding) {
    struct Case {
        std::initializer_list<std::uint16_t> kLengths;
        std::initializer_list<std::uint16_t> kIndices;
        std::uint16_t usTriangle;
        std::uint16_t ausExpected[3];
    };
    const Case akCases[] = {
        {{4}, {0, 1, 2, 3}, 0, {0, 1, 2}},
        {{4}, {0, 1, 2, 3}, 1, {2, 1, 3}},
        {{3, 5}, {0, 1, 2, 3, 4, 5, 6, 7}, 0, {0, 1, 2}},
        {{3, 5}, {0, 1, 2, 3, 4, 5, 6, 7}, 1, {3, 4, 5}},
        {{3, 5}, {0, 1, 2, 3, 4, 5, 6, 7}, 2, {5, 4, 6}},
        {{3, 5}, {0, 1, 2, 3, 4, 5, 6, 7}, 3, {5, 6, 7}},
    };
    const NiPoint3 akPoints[8] = {};
    for (const Case& k : akCases) {
        NiTriStripsDataPtr spData = MakeStrips(8, akPoints, k.kLengths, k.kIndices);
        std::uint16_t aus[3] = {9, 9, 9};
        spData->GetTriangleIndices(k.usTriangle, aus[0], aus[1], aus[2]);
        EXPECT_EQ(aus[0], k.ausExpected[0]) << k.usTriangle;
        EXPECT_EQ(aus[1], k.ausExpected[1]) << k.usTriangle;
        EXPECT_EQ(aus[2], k.ausExpected[2]) << k.usTriangle;
    }
}

TEST_F(GeometryDataRemaindersTest, StripNormalsSkipDegenerateTriangles) {
    // (0, 1, 1) and (1, 1, 2) are degenerate: vertex 2 and 0 belong to no
    // real triangle and keep zero normals; the change bit is set.
    const NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    NiTriStripsDataPtr spData = MakeStrips(3, akPoints, {4}, {0, 1, 1, 2});
    spData->ComputeNormals();
    ASSERT_NE(spData->GetNormals(), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spData->GetNormals()[i], NiPoint3(0, 0, 0)) << i;
    }
    EXPECT_EQ(spData->GetDirtyFlags() & NiGeometryData::NORMAL_MASK, NiGeometryData::NORMAL_MASK);

    // A real strip over the square: every normal points up (+z), odd
    // triangles included.
    NiTriStripsDataPtr spSquare = MakeStrips(4, g_akSquare, {4}, {0, 1, 3, 2});
    spSquare->ComputeNormals();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(spSquare->GetNormals()[i].z, 1.0f, 1e-3f) << i;
        EXPECT_NEAR(spSquare->GetNormals()[i].x, 0.0f, 1e-6f) << i;
    }
}

TEST_F(GeometryDataRemaindersTest, ShapeNormalsCountEveryFaceOnceAndUseMatchingGroups) {
    // Two faces at vertex 0 of very different areas count the same: the
    // normal at 0 lies halfway between +z and +x.
    const NiPoint3 akPoints[6] = {NiPoint3(0, 0, 0),    NiPoint3(10, 0, 0),   NiPoint3(0, 10, 0),
                                  NiPoint3(0, 0, 0.1f), NiPoint3(0, 0.1f, 0), NiPoint3(0, 0, 0)};
    const std::uint16_t ausList[6] = {0, 1, 2, 0, 4, 3};
    NiTriShapeDataPtr spData = new NiTriShapeData(6, akPoints, nullptr, nullptr, nullptr, 0, 0, 2, ausList);
    spData->ComputeNormals();
    const NiPoint3 kAtZero = spData->GetNormals()[0];
    EXPECT_NEAR(kAtZero.x, 0.70710678f, 1e-3f);
    EXPECT_NEAR(kAtZero.z, 0.70710678f, 1e-3f);
    EXPECT_EQ(spData->GetNormals()[5], NiPoint3(0, 0, 0));

    // Groups of another count than the vertices are ignored; one group per
    // vertex carries face normals to the grouped vertex 5.
    const std::uint16_t ausCounts[6] = {1, 0, 0, 0, 0, 0};
    const std::uint16_t ausGroup0[1] = {5};
    const std::uint16_t* apusGroups[6] = {ausGroup0, nullptr, nullptr, nullptr, nullptr, nullptr};
    spData->SetVertexIndexGroups(5, ausCounts, apusGroups);
    spData->ComputeNormals();
    EXPECT_EQ(spData->GetNormals()[5], NiPoint3(0, 0, 0));
    spData->SetVertexIndexGroups(6, ausCounts, apusGroups);
    spData->ComputeNormals();
    EXPECT_NEAR(spData->GetNormals()[5].x, kAtZero.x, 1e-3f);
    EXPECT_NEAR(spData->GetNormals()[5].z, kAtZero.z, 1e-3f);
}

TEST_F(GeometryDataRemaindersTest, NormalsWithoutPositionsChangeNothing) {
    NiTriShapeDataPtr spData = new NiTriShapeData;
    spData->ComputeNormals();
    EXPECT_EQ(spData->GetNormals(), nullptr);
    EXPECT_EQ(spData->GetDirtyFlags(), 0u);
}

TEST_F(GeometryDataRemaindersTest, PrimitiveListsOfListsAndStrips) {
    std::uint16_t ausList[36];
    for (std::uint16_t i = 0; i < 36; ++i) {
        ausList[i] = static_cast<std::uint16_t>(i % 4);
    }
    NiTriShapeDataPtr spShape =
        new NiTriShapeData(4, g_akSquare, nullptr, nullptr, nullptr, 0, 0, 12, ausList);
    std::uint16_t usCount = 0;
    const std::uint16_t* pusLengths = ausList;
    const std::uint16_t* pusIndices = nullptr;
    std::uint32_t uiIndices = 0;
    EXPECT_EQ(spShape->GetPrimitiveLists(usCount, pusLengths, pusIndices, uiIndices), 12u);
    EXPECT_EQ(usCount, 12u);
    EXPECT_EQ(pusLengths, nullptr);
    EXPECT_EQ(pusIndices, spShape->GetTriList());
    EXPECT_EQ(uiIndices, 36u);

    NiTriStripsDataPtr spStrips = MakeStrips(8, nullptr, {3, 5}, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(spStrips->GetPrimitiveLists(usCount, pusLengths, pusIndices, uiIndices), 2u);
    EXPECT_EQ(usCount, 2u);
    EXPECT_EQ(pusLengths, spStrips->GetStripLengths());
    EXPECT_EQ(pusIndices, spStrips->GetStripLists());
    EXPECT_EQ(uiIndices, 8u);
}

TEST_F(GeometryDataRemaindersTest, ReleasedConnectivityKeepsTheCounts) {
    const std::uint16_t ausList[6] = {0, 1, 2, 0, 2, 3};
    NiTriShapeDataPtr spShape =
        new NiTriShapeData(4, g_akSquare, nullptr, nullptr, nullptr, 0, 0, 2, ausList);
    spShape->ReleaseTriangleList(2);
    EXPECT_EQ(spShape->GetTriList(), nullptr);
    EXPECT_EQ(spShape->GetTriListLength(), 6u);
    EXPECT_EQ(spShape->GetTriangleCount(), 2u);
    EXPECT_EQ(spShape->GetActiveTriangleCount(), 2u);

    NiTriStripsDataPtr spStrips = MakeStrips(8, nullptr, {3, 5}, {0, 1, 2, 3, 4, 5, 6, 7});
    // The strips' block share is two bytes per length and per index.
    EXPECT_EQ(spStrips->GetGroupShareSize(), 2u * (2 + 8));
    auto* pusLengths = ni_engine_arrays::NewArray<std::uint16_t>(1);
    pusLengths[0] = 4;
    spStrips->ReplaceStripLengths(1, pusLengths);
    EXPECT_EQ(spStrips->GetStripCount(), 1u);
    EXPECT_EQ(spStrips->GetStripLengths(), pusLengths);
    EXPECT_EQ(spStrips->GetStripLists(), nullptr);
    // The same lengths again are kept, not freed.
    spStrips->ReplaceStripLengths(1, pusLengths);
    EXPECT_EQ(spStrips->GetStripLengths()[0], 4u);
}

// Data whose flag word a test sets as a file would.
class FlaggedShapeData : public NiTriShapeData {
public:
    FlaggedShapeData() : NiTriShapeData(4, g_akSquare, nullptr, nullptr, nullptr, 0, 0, 0, nullptr) {}
    void SetDataFlagsForTest(std::uint16_t usFlags) { m_usDataFlags = usFlags; }
};

TEST_F(GeometryDataRemaindersTest, ReplaceDataTakesArraysAndKeepsMiddleFlagBits) {
    NiRefPtr<FlaggedShapeData> spData = new FlaggedShapeData;
    // The same positions again are kept, not freed.
    NiPoint3* pkOld = spData->GetVertices();
    spData->ReplaceData(4, pkOld, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(spData->GetVertices(), pkOld);
    auto* pkVertex = ni_engine_arrays::NewArray<NiPoint3>(2);
    pkVertex[0] = NiPoint3(0, 0, 0);
    pkVertex[1] = NiPoint3(2, 0, 0);
    auto* pkTexture = ni_engine_arrays::NewArray<NiPoint2>(4);
    std::memset(pkTexture, 0, 4 * sizeof(NiPoint2));
    // Bits 6-11 of the data flags come from a file and survive.
    spData->SetDataFlagsForTest(0x0FC1);
    spData->ReplaceData(2, pkVertex, nullptr, nullptr, pkTexture, 2, 0x1000);
    EXPECT_EQ(spData->GetDataFlags(), 0x1FC2u);
    EXPECT_EQ(spData->GetVertices(), pkVertex);
    EXPECT_EQ(spData->GetTextures(), pkTexture);
    EXPECT_EQ(spData->GetVertexCount(), 2u);
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);
    EXPECT_FLOAT_EQ(spData->GetBound().GetRadius(), 1.0f);
    // Nulls drop the arrays.
    spData->ReplaceData(2, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(spData->GetVertices(), nullptr);
    EXPECT_EQ(spData->GetTextures(), nullptr);
    EXPECT_EQ(spData->GetDataFlags(), 0x0FC0u);
}

TEST_F(GeometryDataRemaindersTest, CreatedNormalsAndColours) {
    const NiPoint3 akNormals[12] = {NiPoint3(1, 1, 1), NiPoint3(1, 1, 1), NiPoint3(1, 1, 1),
                                    NiPoint3(1, 1, 1), NiPoint3(1, 1, 1), NiPoint3(1, 1, 1),
                                    NiPoint3(1, 1, 1), NiPoint3(1, 1, 1), NiPoint3(1, 1, 1),
                                    NiPoint3(1, 1, 1), NiPoint3(1, 1, 1), NiPoint3(1, 1, 1)};
    // With a method all three blocks are zeroed.
    NiTriShapeDataPtr spData =
        new NiTriShapeData(4, g_akSquare, akNormals, nullptr, nullptr, 0, 1, 0, nullptr);
    spData->CreateNormals();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(spData->GetNormals()[i], NiPoint3(0, 0, 0)) << i;
    }
    spData->CreateColors(false);
    ASSERT_NE(spData->GetColors(), nullptr);
    EXPECT_EQ(spData->GetColors()[3], NiColorA(0, 0, 0, 0));
    spData->CreateColors(true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spData->GetColors()[i], NiColorA(0, 0, 0, 1)) << i;
    }
}

TEST_F(GeometryDataRemaindersTest, ViewerLinesNameTheConnectivityArrays) {
    auto Lines = [](NiObject* pkObject) {
        NiViewerStringsArray kLines;
        pkObject->GetViewerStrings(&kLines);
        std::vector<std::string> kResult;
        for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
            kResult.emplace_back(kLines.GetAt(i));
        }
        return kResult;
    };
    NiTriShapeDataPtr spShape = new NiTriShapeData;
    std::vector<std::string> kShape = Lines(spShape);
    ASSERT_GE(kShape.size(), 3u);
    EXPECT_EQ(kShape[kShape.size() - 3], "--- NiTriShapeData ---");
    EXPECT_EQ(kShape[kShape.size() - 2], "m_uiTriListLength = 0");
    EXPECT_EQ(kShape.back().rfind("m_pusTriList = ", 0), 0u);
    NiTriStripsDataPtr spStrips = new NiTriStripsData;
    std::vector<std::string> kStrips = Lines(spStrips);
    ASSERT_GE(kStrips.size(), 4u);
    EXPECT_EQ(kStrips[kStrips.size() - 4], "--- NiTriStripsData ---");
    EXPECT_EQ(kStrips[kStrips.size() - 3], "m_usStrips = 0");
    EXPECT_EQ(kStrips[kStrips.size() - 2].rfind("m_pusStripLengths = ", 0), 0u);
    EXPECT_EQ(kStrips.back().rfind("m_pusStripLists = ", 0), 0u);
}

}  // namespace geometry_data_remainders_test
