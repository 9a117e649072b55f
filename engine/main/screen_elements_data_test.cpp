// Overlay data and objects: polygon insertion and growth, handles, rectangles, colours
// and textures, emptying, records and refused records.
#include "engine/main/renderer_testutil.h"
#include "engine/main/screen_elements.h"
#include "engine/main/screen_elements_data.h"
#include "engine/main/stream_testutil.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen_elements_data_test {

using ScreenElementsDataTest = NiStreamTest;

// The form the program uses for single quads.
NiRefPtr<NiScreenElementsData> QuadData() {
    return new NiScreenElementsData(false, false, 1, 1, 1, 4, 1, 2, 1);
}

std::vector<std::uint16_t> Indices(const NiScreenElementsData& kData) {
    return std::vector<std::uint16_t>(kData.GetTriList(), kData.GetTriList() + kData.GetTriListLength());
}

TEST_F(ScreenElementsDataTest, InsertRefusesTooFewVerticesAndMissingIndices) {
    NiRefPtr<NiScreenElementsData> spData = QuadData();
    EXPECT_EQ(spData->Insert(2, 0, nullptr), -1);
    EXPECT_EQ(spData->Insert(4, 1, nullptr), -1);
    EXPECT_EQ(spData->GetNumPolygons(), 0u);
    EXPECT_EQ(spData->GetVertexCount(), 0u);
}

TEST_F(ScreenElementsDataTest, InsertRefusesTotalsPastSixteenBitsAndWorksOnEmptyData) {
    NiRefPtr<NiScreenElementsData> spData = QuadData();
    EXPECT_EQ(spData->Insert(0xFFFF), -1);  // 65533 triangles need too many indices
    EXPECT_EQ(spData->GetNumPolygons(), 0u);
    EXPECT_EQ(spData->GetMaxVQuantity(), 4u);

    // The loader's form has no arrays and no steps yet.
    NiRefPtr<NiScreenElementsData> spEmpty = new NiScreenElementsData;
    EXPECT_EQ(spEmpty->Insert(4), 0);
    EXPECT_TRUE(spEmpty->SetRectangle(0, 1, 1, 2, 2));
    EXPECT_EQ(Indices(*spEmpty), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(ScreenElementsDataTest, InsertGrowsByTheCallersSteps) {
    NiRefPtr<NiScreenElementsData> spData = QuadData();
    EXPECT_EQ(spData->Insert(4), 0);
    EXPECT_EQ(spData->GetVertexCount(), 4u);
    EXPECT_EQ(Indices(*spData), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(spData->Insert(4), 1);
    EXPECT_EQ(spData->GetActiveVertexCount(), 8u);
    EXPECT_EQ(spData->GetTriangleCount(), 4u);
    EXPECT_EQ(Indices(*spData), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Vertex growth: excess 4 in steps of 1 rounds to 4, plus one step.
    EXPECT_EQ(spData->GetMaxPQuantity(), 2u);
    EXPECT_EQ(spData->GetMaxVQuantity(), 9u);
    EXPECT_EQ(spData->GetMaxIQuantity(), 15u);

    const std::uint16_t ausTriangle[] = {0, 1, 2};
    EXPECT_EQ(spData->Insert(3, 1, ausTriangle), 2);
    std::vector<std::uint16_t> kAll = Indices(*spData);
    EXPECT_EQ(std::vector<std::uint16_t>(kAll.end() - 3, kAll.end()), (std::vector<std::uint16_t>{8, 9, 10}));
    EXPECT_TRUE(spData->GetDirtyFlags() & NiGeometryData::VERTEX_MASK);
}

TEST_F(ScreenElementsDataTest, RectanglesNeedAFourVertexPolygonBehindAValidHandle) {
    NiRefPtr<NiScreenElementsData> spData = new NiScreenElementsData(false, true, 1, 4, 4, 16, 16, 8, 8);
    int iQuad = spData->Insert(4);
    int iTriangle = spData->Insert(3);
    ASSERT_TRUE(spData->SetRectangle(iQuad, 10, 20, 30, 40));
    const NiPoint3* pkV = spData->GetVertices();
    const NiPoint3 akExpected[] = {{10, 20, 0}, {10, 60, 0}, {40, 60, 0}, {40, 20, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pkV[i], akExpected[i]) << i;
    }
    EXPECT_TRUE(spData->IsBoundDirty());
    spData->UpdateBound();
    EXPECT_FALSE(spData->IsBoundDirty());
    EXPECT_GT(spData->GetBound().GetRadius(), 0.0f);

    for (int iHandle : {iTriangle, 0xFFFF, -1, 4, 100}) {
        EXPECT_FALSE(spData->SetRectangle(iHandle, 0, 0, 1, 1)) << iHandle;
    }
    NiColorA kRed(1, 0, 0, 1);
    EXPECT_TRUE(spData->SetColors(iQuad, kRed, kRed, kRed, kRed));
    EXPECT_EQ(spData->GetColors()[3], kRed);
    EXPECT_FALSE(spData->SetNormals(iQuad, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}));  // no normals
    EXPECT_TRUE(spData->SetTextures(iQuad, 0, 0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(spData->GetTextures()[1], NiPoint2(0.0f, 1.0f));
    EXPECT_FALSE(spData->SetTextures(iQuad, 1, 0.0f, 0.0f, 1.0f, 1.0f));  // one set only
    const NiPoint2 akCoords[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.75f}};
    EXPECT_TRUE(spData->SetTextures(iTriangle, akCoords));
    EXPECT_EQ(spData->GetTextures()[6], NiPoint2(0.75f, 0.75f));
    EXPECT_FALSE(spData->SetTextures(iTriangle, nullptr));
}

TEST_F(ScreenElementsDataTest, RemoveAllKeepsHandlesButEmptiesTheirPolygons) {
    NiRefPtr<NiScreenElementsData> spData = QuadData();
    int iFirst = spData->Insert(4);
    spData->Insert(4);
    spData->RemoveAll();
    EXPECT_EQ(spData->GetVertexCount(), 0u);
    EXPECT_EQ(spData->GetTriangleCount(), 0u);
    EXPECT_EQ(spData->GetTriListLength(), 0u);
    EXPECT_EQ(spData->GetDirtyFlags() & NiGeometryData::DIRTY_MASK, NiGeometryData::DIRTY_MASK);
    EXPECT_TRUE(spData->IsValid(1));
    EXPECT_FALSE(spData->SetRectangle(1, 0, 0, 1, 1));
    EXPECT_EQ(spData->Insert(4), iFirst);
    EXPECT_TRUE(spData->SetRectangle(iFirst, 0, 0, 1, 1));
    EXPECT_EQ(spData->GetMaxVQuantity(), 9u);  // capacities stay
}

TEST_F(ScreenElementsDataTest, NormalsStartFacingTheViewerAfterGrowthToo) {
    NiRefPtr<NiScreenElementsData> spData = new NiScreenElementsData(true, true, 0, 1, 1, 4, 1, 2, 1);
    for (std::uint16_t i = 0; i < spData->GetMaxVQuantity(); ++i) {
        EXPECT_EQ(spData->GetNormals()[i], NiPoint3(0, 0, -1));
    }
    spData->Insert(4);
    ASSERT_TRUE(spData->SetNormals(0, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}));
    spData->Insert(4);
    ASSERT_EQ(spData->GetMaxVQuantity(), 9u);
    EXPECT_EQ(spData->GetNormals()[0], NiPoint3(1, 0, 0));
    for (std::uint16_t i = 4; i < 9; ++i) {
        EXPECT_EQ(spData->GetNormals()[i], NiPoint3(0, 0, -1)) << i;
        EXPECT_EQ(spData->GetColors()[i], NiColorA(0, 0, 0, 0)) << i;
    }
}

TEST_F(ScreenElementsDataTest, TextureSetsFollowTheVertexCount) {
    // Set s of vertex v sits at s x vertex count + v, with or without growth.
    NiRefPtr<NiScreenElementsData> spData = new NiScreenElementsData(false, false, 2, 4, 4, 8, 4, 8, 4);
    int iA = spData->Insert(4);
    ASSERT_TRUE(spData->SetTextures(iA, 1, 0.5f, 0.5f, 1.0f, 1.0f));
    int iB = spData->Insert(4);  // fits the capacity
    EXPECT_EQ(spData->GetTextureSet(1)[0], NiPoint2(0.5f, 0.5f));
    ASSERT_TRUE(spData->SetTextures(iB, 1, 0.25f, 0.25f, 0.75f, 0.75f));
    spData->Insert(4);  // grows
    EXPECT_EQ(spData->GetTextureSet(1)[0], NiPoint2(0.5f, 0.5f));
    EXPECT_EQ(spData->GetTextureSet(1)[4], NiPoint2(0.25f, 0.25f));
}

TEST_F(ScreenElementsDataTest, RecordRoundTripsAndKeepsGrowing) {
    NiRefPtr<NiScreenElementsData> spData = new NiScreenElementsData(true, true, 1, 2, 2, 6, 2, 4, 2);
    spData->Insert(4);
    spData->SetRectangle(0, 1, 2, 3, 4);
    spData->Insert(4);
    spData->RemoveAll();
    spData->Insert(4);
    spData->SetRectangle(0, 5, 6, 7, 8);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    auto* pkLoaded = NiDynamicCast<NiScreenElementsData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    EXPECT_TRUE(spData->IsEqual(pkLoaded));
    // The loaded arrays have the saved capacities: inserting goes on.
    EXPECT_EQ(pkLoaded->Insert(4), 1);
    EXPECT_TRUE(pkLoaded->SetRectangle(1, 0, 0, 2, 2));
    EXPECT_EQ(pkLoaded->GetVertices()[0], NiPoint3(5, 6, 0));
    EXPECT_EQ(pkLoaded->Insert(4), 2);
    EXPECT_EQ(pkLoaded->GetVertexCount(), 12u);
}

// Offsets from the end of a file holding one screen-elements data object:
// the top-object list (8 bytes) follows its six trailing counts.
constexpr std::size_t OFFSET_MAX_I = 12;
constexpr std::size_t OFFSET_MAX_V = 16;
constexpr std::size_t OFFSET_P_QUANTITY = 18;
constexpr std::size_t OFFSET_TABLE_END = 20;

void PatchU16(std::vector<std::uint8_t>& kBytes, std::size_t stFromEnd, std::uint16_t usValue) {
    kBytes[kBytes.size() - stFromEnd] = static_cast<std::uint8_t>(usValue);
    kBytes[kBytes.size() - stFromEnd + 1] = static_cast<std::uint8_t>(usValue >> 8);
}

TEST_F(ScreenElementsDataTest, RecordsOutsideTheArraysAreRefused) {
    // Two slots, one quad in use (handle 0 -> record 0).
    NiRefPtr<NiScreenElementsData> spData = new NiScreenElementsData(false, false, 0, 2, 1, 4, 4, 2, 2);
    spData->Insert(4);
    NiStream kSave;
    kSave.InsertObject(spData);
    const std::vector<std::uint8_t> kGood = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kGood));

    const std::size_t stTable = OFFSET_TABLE_END + 4;  // handle 0; handle 1 two bytes later
    const std::size_t stRecords = stTable + 16;        // record 0; record 1 eight bytes later
    struct Patch {
        std::size_t stFromEnd;
        std::uint16_t usValue;
    };
    struct Case {
        const char* pcName;
        std::vector<Patch> kPatches;
    };
    const Case akCases[] = {
        {"in-use count above capacity", {{OFFSET_P_QUANTITY, 3}}},
        {"vertex capacity below the vertices", {{OFFSET_MAX_V, 2}}},
        {"index capacity below the indices", {{OFFSET_MAX_I, 3}}},
        {"polygon past the vertices", {{stRecords - 2, 2}}},  // first vertex 2 of 4
        {"polygon past the indices", {{stRecords - 4, 3}}},   // 3 triangles
        {"handle names a record past the capacity", {{stTable - 2, 9}}},
        // Handle 1 names record 1, which is not in use but not empty either.
        {"handle names a record past the in-use count", {{stTable - 2, 1}, {stRecords - 8, 4}}},
    };
    for (const Case& k : akCases) {
        std::vector<std::uint8_t> kBad = kGood;
        for (const Patch& kPatch : k.kPatches) {
            PatchU16(kBad, kPatch.stFromEnd, kPatch.usValue);
        }
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kBad)) << k.pcName;
    }
}

}  // namespace screen_elements_data_test

// ---- the overlay object

namespace screen_elements_test {

using ScreenElementsTest = NiStreamTest;

TEST_F(ScreenElementsTest, ForwardsToItsDataSharesItWhenClonedAndDraws) {
    NiRefPtr<NiScreenElementsData> spData = screen_elements_data_test::QuadData();
    NiRefPtr<NiScreenElements> spElements = new NiScreenElements(spData);
    EXPECT_EQ(spElements->Insert(4), 0);
    EXPECT_TRUE(spElements->SetRectangle(0, 0, 0, 8, 8));
    EXPECT_TRUE(spElements->SetTextures(0, 0, 0, 0, 1, 1));
    spElements->UpdateBound();
    EXPECT_FALSE(spData->IsBoundDirty());
    EXPECT_EQ(spElements->GetModelData(), spData.Get());

    NiObjectPtr spClone = spElements->Clone();
    auto* pkClone = NiDynamicCast<NiScreenElements>(spClone);
    ASSERT_NE(pkClone, nullptr);
    EXPECT_EQ(pkClone->GetModelData(), spData.Get());

    NiObjectPtr spLoaded = SaveAndLoad(spElements);
    auto* pkLoaded = NiDynamicCast<NiScreenElements>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    ASSERT_NE(pkLoaded->GetElementsData(), nullptr);
    EXPECT_TRUE(spData->IsEqual(pkLoaded->GetElementsData()));

    NiRefPtr<NiTestRenderer> spRenderer = new NiTestRenderer;
    spElements->Draw(spRenderer);
    EXPECT_EQ(spRenderer->m_kCounts.m_uiRenderTriShape, 1u);
    EXPECT_EQ(spRenderer->m_pkLastDrawn, spElements.Get());
}

}  // namespace screen_elements_test
