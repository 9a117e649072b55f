#include "engine/main/additional_geometry_data.h"
#include "engine/main/geometry.h"
#include "engine/main/lines_data.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/time_controller.h"
#include "engine/main/tri_shape_data.h"
#include "engine/main/tri_strips_data.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/geometry_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace geometry_data_test {

using GeometryDataTest = NiStreamTest;

const NiPoint3 g_akSquare[4] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0), NiPoint3(0, 1, 0)};

TEST_F(GeometryDataTest, NewDataIsMutableAndConsistencyKeepsChangeBits) {
    NiRefPtr<NiGeometryData> spData = new NiTriShapeData;
    EXPECT_EQ(spData->GetDirtyFlags(), 0u);
    spData->MarkAsChanged(0x5);
    spData->SetConsistency(NiGeometryData::VOLATILE);
    EXPECT_EQ(spData->GetDirtyFlags(), 0x8005u);
    spData->SetConsistency(NiGeometryData::STATIC);
    EXPECT_EQ(spData->GetDirtyFlags(), 0x4005u);
    // Serial ids differ between data.
    NiRefPtr<NiGeometryData> spOther = new NiTriShapeData;
    EXPECT_NE(spData->GetID(), spOther->GetID());
}

TEST_F(GeometryDataTest, ArraysLayoutAndVertexInputs) {
    const NiPoint3 akNormals[12] = {};
    std::vector<NiPoint2> kTextures(12);
    for (std::size_t i = 0; i < kTextures.size(); ++i) {
        kTextures[i] = NiPoint2(static_cast<float>(i), 0.0f);
    }
    NiRefPtr<NiGeometryData> spData =
        new NiTriBasedGeomData(4, g_akSquare, akNormals, nullptr, kTextures.data(), 3, 1, 2);
    // Set 2 of vertex v at 2 x vertices + v; tangent space: 3 x vertices vectors.
    EXPECT_EQ(spData->GetTextureSet(2)[1].x, 9.0f);
    EXPECT_EQ(spData->GetTextureSet(3), nullptr);
    EXPECT_EQ(spData->GetGroupShareSize(), 4u * 12 + 4u * 36 + 3u * 4 * 8);

    struct InputCase {
        std::uint32_t uiInput;
        bool bExpected;
    };
    const InputCase akCases[] = {
        {NiGeometryData::INPUT_POSITION, true},
        {NiGeometryData::INPUT_BLEND_WEIGHTS, false},
        {NiGeometryData::INPUT_NORMAL, true},
        {NiGeometryData::INPUT_COLOR, false},
        {NiGeometryData::INPUT_TEXCOORD0, true},
        {NiGeometryData::INPUT_TEXCOORD0 + 2, true},
        {NiGeometryData::INPUT_TEXCOORD0 + 3, false},
        {NiGeometryData::INPUT_BINORMAL, true},
        {NiGeometryData::INPUT_TANGENT, true},
        {15, false},
        {0xFFFFFFFFu, false},
    };
    for (const InputCase& k : akCases) {
        EXPECT_EQ(spData->HasVertexData(k.uiInput), k.bExpected) << k.uiInput;
    }
    // Without a tangent-space method there are no binormals.
    NiRefPtr<NiGeometryData> spPlain =
        new NiTriBasedGeomData(4, g_akSquare, akNormals, nullptr, nullptr, 0, 0, 2);
    EXPECT_FALSE(spPlain->HasVertexData(NiGeometryData::INPUT_BINORMAL));
    EXPECT_FALSE(spPlain->HasVertexData(NiGeometryData::INPUT_TEXCOORD0));
}

TEST_F(GeometryDataTest, StripTriangleIndicesAlternateWinding) {
    const std::uint16_t ausLengths[2] = {5, 3};
    const std::uint16_t ausPoints[8] = {10, 11, 12, 13, 14, 20, 21, 22};
    std::vector<NiPoint3> kPoints(30, NiPoint3(0, 0, 0));
    NiRefPtr<NiTriStripsData> spData =
        new NiTriStripsData(30, kPoints.data(), nullptr, nullptr, nullptr, 0, 0, 4, 2, ausLengths, ausPoints);
    struct Case {
        std::uint16_t usTriangle;
        std::uint16_t aus[3];
    };
    const Case akCases[] = {{0, {10, 11, 12}}, {1, {12, 11, 13}}, {2, {12, 13, 14}}, {3, {20, 21, 22}}};
    for (const Case& k : akCases) {
        std::uint16_t us0, us1, us2;
        spData->GetTriangleIndices(k.usTriangle, us0, us1, us2);
        EXPECT_EQ(us0, k.aus[0]) << k.usTriangle;
        EXPECT_EQ(us1, k.aus[1]) << k.usTriangle;
        EXPECT_EQ(us2, k.aus[2]) << k.usTriangle;
    }
}

TEST_F(GeometryDataTest, CompareAndSortVerticesWithCoincidentPositions) {
    const NiPoint3 akPoints[6] = {NiPoint3(2, 0, 0), NiPoint3(1, 5, 0), NiPoint3(1, 0, 3),
                                  NiPoint3(2, 0, 0), NiPoint3(1, 0, 3), NiPoint3(-1, 9, 9)};
    const NiColorA akColors[6] = {NiColorA(0, 0, 0, 1), {}, {}, NiColorA(1, 0, 0, 1), {}, {}};
    NiRefPtr<NiGeometryData> spData = new NiGeometryData(6, akPoints, nullptr, akColors, nullptr, 0, 0);
    EXPECT_EQ(spData->CompareVertices(0, 3, NiGeometryData::COMPARE_POSITION), 0);
    EXPECT_EQ(spData->CompareVertices(0, 3, NiGeometryData::COMPARE_POSITION | NiGeometryData::COMPARE_COLOR),
              -1);
    EXPECT_EQ(spData->CompareVertices(3, 0, NiGeometryData::COMPARE_COLOR), 1);
    EXPECT_EQ(spData->CompareVertices(1, 2, NiGeometryData::COMPARE_POSITION), 1);  // y decides after x ties
    EXPECT_EQ(spData->CompareVertices(5, 0, NiGeometryData::COMPARE_POSITION), -1);

    std::uint16_t* pusOrder = nullptr;
    std::uint16_t* pusRank = nullptr;
    spData->SortVerticesByPosition(pusOrder, pusRank);
    ASSERT_NE(pusOrder, nullptr);
    EXPECT_EQ(pusOrder[0], 5u);
    for (std::uint16_t i = 0; i < 6; ++i) {
        EXPECT_EQ(pusOrder[pusRank[i]], i);
        if (i > 0) {
            EXPECT_LE(spData->CompareVertices(pusOrder[i - 1], pusOrder[i], NiGeometryData::COMPARE_POSITION),
                      0);
        }
    }
    // Coincident vertices sit next to each other.
    EXPECT_EQ(std::abs(pusRank[0] - pusRank[3]), 1);
    EXPECT_EQ(std::abs(pusRank[2] - pusRank[4]), 1);
    NiFree(pusOrder);
    NiFree(pusRank);

    // Many equal positions and a sorted run do not break the sort.
    std::vector<NiPoint3> kMany(3000);
    for (std::size_t i = 0; i < kMany.size(); ++i) {
        kMany[i] = NiPoint3(static_cast<float>(i % 3 == 0 ? 7 : i), 0, 0);
    }
    NiRefPtr<NiGeometryData> spMany = new NiGeometryData(3000, kMany.data());
    spMany->SortVerticesByPosition(pusOrder, pusRank);
    for (std::uint16_t i = 1; i < 3000; ++i) {
        EXPECT_LE(spMany->CompareVertices(pusOrder[i - 1], pusOrder[i], NiGeometryData::COMPARE_POSITION), 0);
        EXPECT_EQ(pusRank[pusOrder[i]], i);
    }
    NiFree(pusOrder);
    NiFree(pusRank);
}

TEST_F(GeometryDataTest, TriangleListRoundTrip) {
    const std::uint16_t ausTris[6] = {0, 1, 2, 0, 2, 3};
    NiPoint3 akNormals[12];
    for (int i = 0; i < 12; ++i) {
        akNormals[i] = NiPoint3(0, 0, static_cast<float>(i));
    }
    const NiColorA akColors[4] = {NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1), NiColorA(0, 0, 1, 1),
                                  NiColorA(1, 1, 1, 0.5f)};
    NiPoint2 akTextures[8];
    for (int i = 0; i < 8; ++i) {
        akTextures[i] = NiPoint2(static_cast<float>(i), 1.0f);
    }
    NiRefPtr<NiTriShapeData> spData =
        new NiTriShapeData(4, g_akSquare, akNormals, akColors, akTextures, 2, 1, 2, ausTris);
    const std::uint16_t ausCounts[3] = {2, 0, 1};
    const std::uint16_t ausGroup0[2] = {0, 3};
    const std::uint16_t ausGroup2[1] = {2};
    const std::uint16_t* apus[3] = {ausGroup0, nullptr, ausGroup2};
    spData->SetVertexIndexGroups(3, ausCounts, apus);
    spData->SetKeepFlags(3);
    spData->SetConsistency(NiGeometryData::STATIC);

    NiRefPtr<NiAdditionalGeometryData> spExtra = new NiAdditionalGeometryData(4);
    std::vector<std::uint8_t> kBlock(4 * 4 + 4 * 2);
    for (std::size_t i = 0; i < kBlock.size(); ++i) {
        kBlock[i] = static_cast<std::uint8_t>(i * 7);
    }
    spExtra->AddDataBlock(static_cast<std::uint32_t>(kBlock.size()), kBlock.data());
    spExtra->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT1, 4, 16, 4, 0, 0);
    spExtra->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_SHORT1, 2, 8, 2, 0, 16,
                           NiAdditionalGeometryData::AGD_KEEP);
    spData->SetAdditionalGeometryData(spExtra);

    NiObjectPtr spLoaded = SaveAndLoad(spData);
    ASSERT_NE(spLoaded, nullptr) << (m_pkStream ? m_pkStream->GetLastErrorMessage() : "");
    auto* pkLoaded = NiDynamicCast<NiTriShapeData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(spData->IsEqual(pkLoaded));
    EXPECT_EQ(pkLoaded->GetActiveTriangleCount(), 2u);
    EXPECT_EQ(pkLoaded->GetDirtyFlags() & NiGeometryData::CONSISTENCY_MASK, NiGeometryData::STATIC);
    EXPECT_EQ(pkLoaded->GetVertexIndexGroupCount(), 3u);
    EXPECT_EQ(pkLoaded->GetVertexIndexGroups()[0].m_pusIndices[1], 3u);
    EXPECT_EQ(pkLoaded->GetVertexIndexGroups()[1].m_pusIndices, nullptr);
    std::uint16_t us0, us1, us2;
    pkLoaded->GetTriangleIndices(1, us0, us1, us2);
    EXPECT_EQ(us2, 3u);
    ASSERT_NE(pkLoaded->GetAdditionalGeometryData(), nullptr);
    std::uint8_t* puc = nullptr;
    std::uint32_t uiType = 0, uiTotal = 0, uiUnit = 0, uiStride = 0;
    std::uint16_t usCount = 0;
    ASSERT_TRUE(pkLoaded->GetAdditionalGeometryData()->GetDataStream(1, puc, uiType, usCount, uiTotal, uiUnit,
                                                                     uiStride));
    EXPECT_EQ(uiType, NiAdditionalGeometryData::AGD_NITYPE_SHORT1);
    EXPECT_EQ(std::memcmp(puc, kBlock.data() + 16, 8), 0);

    // A changed triangle breaks equality.
    pkLoaded->GetTriList()[0] = 1;
    EXPECT_FALSE(spData->IsEqual(pkLoaded));
}

TEST_F(GeometryDataTest, StripsAndLinesRoundTrip) {
    const std::uint16_t ausLengths[2] = {4, 3};
    const std::uint16_t ausPoints[7] = {0, 1, 2, 3, 3, 2, 1};
    NiRefPtr<NiTriStripsData> spStrips =
        new NiTriStripsData(4, g_akSquare, nullptr, nullptr, nullptr, 0, 0, 3, 2, ausLengths, ausPoints);
    NiObjectPtr spLoaded = SaveAndLoad(spStrips);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spStrips->IsEqual(spLoaded));
    EXPECT_EQ(static_cast<NiTriStripsData*>(spLoaded.Get())->GetStripLengthSum(), 7u);

    const std::uint8_t aucFlags[4] = {1, 1, 0, 1};
    NiRefPtr<NiLinesData> spLines = new NiLinesData(4, g_akSquare, nullptr, nullptr, 0, 0, aucFlags);
    spLoaded = SaveAndLoad(spLines);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spLines->IsEqual(spLoaded));
    EXPECT_EQ(static_cast<NiLinesData*>(spLoaded.Get())->GetFlag(2), 0u);
    EXPECT_EQ(static_cast<NiLinesData*>(spLoaded.Get())->GetFlag(3), 1u);
}

TEST_F(GeometryDataTest, AdditionalStreamsAccessAndComponentSizes) {
    NiRefPtr<NiAdditionalGeometryData> spData = new NiAdditionalGeometryData(2);
    spData->AddDataBlock(8, nullptr);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_INVALID, 4, 8, 4, 0, 0);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT1, 4, 8, 4, 0, 9);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT1, 4, 8, 4, 1, 0);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT1, 4, 8, 4, 0, 0);
    std::uint8_t* puc = nullptr;
    std::uint32_t uiType = 0, uiTotal = 0, uiUnit = 0, uiStride = 0;
    std::uint16_t usCount = 0;
    EXPECT_FALSE(spData->GetDataStream(0, puc, uiType, usCount, uiTotal, uiUnit, uiStride));  // invalid type
    EXPECT_FALSE(
        spData->GetDataStream(1, puc, uiType, usCount, uiTotal, uiUnit, uiStride));  // offset past block
    EXPECT_FALSE(spData->GetDataStream(2, puc, uiType, usCount, uiTotal, uiUnit, uiStride));  // index == size
    EXPECT_TRUE(spData->GetDataStream(3, puc, uiType, usCount, uiTotal, uiUnit, uiStride));
    EXPECT_EQ(usCount, 2u);
    EXPECT_FALSE(spData->GetDataStream(4, puc, uiType, usCount, uiTotal, uiUnit, uiStride));
    EXPECT_TRUE(spData->ResetDataStream(3));
    EXPECT_EQ(spData->GetStream(3)->m_uiType, 0u);
    EXPECT_EQ(spData->GetStream(3)->m_ucFlags, NiAdditionalGeometryData::AGD_MUTABLE);
    EXPECT_FALSE(spData->ResetDataStream(4));

    struct SizeCase {
        std::uint32_t uiType;
        std::vector<std::uint32_t> kSizes;
    };
    const SizeCase akCases[] = {{NiAdditionalGeometryData::AGD_NITYPE_SHORT3, {2, 2, 2}},
                                {NiAdditionalGeometryData::AGD_NITYPE_FLOAT4, {4, 4, 4, 4}},
                                {NiAdditionalGeometryData::AGD_NITYPE_BLEND2, {1, 1}},
                                {NiAdditionalGeometryData::AGD_NITYPE_ULONG1, {4}}};
    for (const SizeCase& k : akCases) {
        std::uint32_t auiSizes[8] = {};
        std::uint32_t uiCount = 1;
        NiAdditionalGeometryData::AppendComponentSizes(k.uiType - 1, uiCount, auiSizes);
        EXPECT_EQ(uiCount, 1 + k.kSizes.size());
        EXPECT_EQ(std::vector<std::uint32_t>(auiSizes + 1, auiSizes + uiCount), k.kSizes);
    }
}

// A file of one triangle-list data in an object group of the given size.
std::vector<std::uint8_t> GroupedTriangleFile(std::uint32_t uiGroupSize, std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usClass = kFile.AddClass("NiTriShapeData");
    kFile.AddGroup(uiGroupSize);
    NifRecordWriter kRecord = kFile.Record();
    NifGeometryDataFields kFields;
    kFields.m_uiGroup = 1;
    kFields.m_usVertices = 3;
    kFields.m_kPositions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    kFields.m_kColors = std::vector<float>(12, 0.5f);
    NifWriteGeometryDataFields(kRecord, kFile, kFields);
    NifWriteTriShapeDataFields(kRecord, 1, 3, {0, 1, 2});
    kFile.AddObject(usClass, kRecord.Data());
    kFile.AddTopObject(0);
    return kFile.Build();
}

TEST_F(GeometryDataTest, ObjectGroupArraysOutliveTheStream) {
    for (std::uint32_t uiVersion : {NifVersion(20, 3, 0, 9), NifVersion(10, 1, 0, 0)}) {
        ASSERT_TRUE(LoadBytes(GroupedTriangleFile(36 + 48, uiVersion))) << m_pkStream->GetLastErrorMessage();
        NiRefPtr<NiTriShapeData> spData = NiDynamicCast<NiTriShapeData>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(spData, nullptr);
        ASSERT_NE(spData->GetObjectGroup(), nullptr);
        EXPECT_EQ(spData->GetLoadGroup(), nullptr);
        EXPECT_EQ(spData->GetGroupShareSize(), 36u + 48u);
        // The stream goes; the data's pieces keep the group.
        delete m_pkStream;
        m_pkStream = nullptr;
        EXPECT_EQ(spData->GetVertices()[1], NiPoint3(1, 0, 0));
        EXPECT_EQ(spData->GetColors()[2].a, 0.5f);
        // Replacing one array gives back its piece only.
        spData->SetVertices(3, g_akSquare);
        EXPECT_EQ(spData->GetVertices()[2], NiPoint3(1, 1, 0));
        // Saved data is not grouped, and loads back equal.
        NiObjectPtr spLoaded = SaveAndLoad(spData);
        ASSERT_NE(spLoaded, nullptr);
        EXPECT_TRUE(spData->IsEqual(spLoaded));
    }
}

TEST_F(GeometryDataTest, VertexControllerMakesItsTargetsDataVolatile) {
    struct VertexController : public NiTimeController {
        void Update(float) override {}
        bool IsTargetTypeSupported() const override { return true; }
        bool DrivesVertices() const override { return true; }
    };
    NiRefPtr<NiTriBasedGeomData> spData = new NiTriBasedGeomData(4, g_akSquare, 2);
    spData->SetConsistency(NiGeometryData::STATIC);
    NiRefPtr<NiTriBasedGeom> spGeom = new NiTriBasedGeom(spData);
    NiRefPtr<NiTimeController> spController = new VertexController;
    spController->SetTarget(spGeom);
    EXPECT_EQ(spData->GetConsistency(), NiGeometryData::VOLATILE);
    spController->SetTarget(nullptr);
}

// ------------------------------------------------------------ bad input

struct BadCase {
    const char* pcName;
    std::function<std::vector<std::uint8_t>()> kBuild;
};

std::vector<std::uint8_t> OneRecordFile(
    const char* pcClass, const std::function<void(NifRecordWriter&, NifFixtureWriter&)>& kWrite,
    std::uint32_t uiGroupSize = 0) {
    NifFixtureWriter kFile;
    std::uint16_t usClass = kFile.AddClass(pcClass);
    if (uiGroupSize) {
        kFile.AddGroup(uiGroupSize);
    }
    NifRecordWriter kRecord = kFile.Record();
    kWrite(kRecord, kFile);
    kFile.AddObject(usClass, kRecord.Data());
    kFile.AddTopObject(0);
    return kFile.Build();
}

NifGeometryDataFields ThreeVertices() {
    NifGeometryDataFields kFields;
    kFields.m_usVertices = 3;
    kFields.m_kPositions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    return kFields;
}

std::vector<std::uint8_t> TriangleFile(std::uint16_t usTriangles, std::uint32_t uiIndexCount,
                                       const std::vector<std::uint16_t>& kIndices,
                                       const std::vector<std::vector<std::uint16_t>>& kGroups = {}) {
    return OneRecordFile("NiTriShapeData", [&](NifRecordWriter& kRecord, NifFixtureWriter& kFile) {
        NifWriteGeometryDataFields(kRecord, kFile, ThreeVertices());
        NifWriteTriShapeDataFields(kRecord, usTriangles, uiIndexCount, kIndices, kGroups);
    });
}

// One triangle whose data sits in the object group with the id (0: none);
// a group size adds a group of that size to the file's table.
std::vector<std::uint8_t> TriangleInGroupFile(std::uint32_t uiGroup, std::uint32_t uiGroupSize = 0) {
    return OneRecordFile(
        "NiTriShapeData",
        [&](NifRecordWriter& kRecord, NifFixtureWriter& kFile) {
            NifGeometryDataFields kFields = ThreeVertices();
            kFields.m_uiGroup = uiGroup;
            NifWriteGeometryDataFields(kRecord, kFile, kFields);
            NifWriteTriShapeDataFields(kRecord, 1, 3, {0, 1, 2});
        },
        uiGroupSize);
}

std::vector<std::uint8_t> StripFile(std::uint16_t usTriangles, const std::vector<std::uint16_t>& kLengths,
                                    const std::vector<std::uint16_t>& kPoints) {
    return OneRecordFile("NiTriStripsData", [&](NifRecordWriter& kRecord, NifFixtureWriter& kFile) {
        NifWriteGeometryDataFields(kRecord, kFile, ThreeVertices());
        NifWriteTriStripsDataFields(kRecord, usTriangles, kLengths, kPoints);
    });
}

std::vector<std::uint8_t> StreamFile(const std::vector<NifDataStream>& kStreams,
                                     const std::vector<NifDataBlock>& kBlocks, std::uint16_t usVertices = 2) {
    NifFixtureWriter kFile;
    std::uint16_t usClass = kFile.AddClass("NiAdditionalGeometryData");
    kFile.AddObject(usClass, NifWriteAdditionalGeometryData(kFile, usVertices, kStreams, kBlocks));
    kFile.AddTopObject(0);
    return kFile.Build();
}

NifDataBlock EightByteBlock() {
    NifDataBlock kBlock;
    kBlock.m_uiSize = 8;
    kBlock.m_kSections.push_back({0, {4}, std::vector<std::uint8_t>(8, 1)});
    return kBlock;
}

std::vector<BadCase> BadCases() {
    std::vector<BadCase> k;
    k.push_back({"triangle index at the vertex count", [] { return TriangleFile(1, 3, {0, 1, 3}); }});
    k.push_back({"fewer indices than triangles need", [] { return TriangleFile(2, 3, {0, 1, 2}); }});
    k.push_back({"vertex group index past the vertices", [] {
                     return TriangleFile(1, 3, {0, 1, 2}, {{0, 7}});
                 }});
    k.push_back({"huge index count", [] {
                     return OneRecordFile("NiTriShapeData",
                                          [](NifRecordWriter& kRecord, NifFixtureWriter& kFile) {
                                              NifWriteGeometryDataFields(kRecord, kFile, ThreeVertices());
                                              kRecord.U16(1).U32(0xFFFFFFF0u).U8(1).U16(0).U16(1).U16(2);
                                          });
                 }});
    k.push_back({"strip index at the vertex count", [] { return StripFile(1, {3}, {0, 1, 3}); }});
    k.push_back({"strip lengths above the triangles", [] { return StripFile(1, {4}, {0, 1, 2, 0}); }});
    k.push_back({"strip lengths below the triangles", [] { return StripFile(3, {3}, {0, 1, 2}); }});
    k.push_back({"strip of one index", [] { return StripFile(1, {1, 4}, {0, 1, 2, 0, 1}); }});
    k.push_back({"triangles without strips", [] { return StripFile(2, {}, {}); }});
    k.push_back({"huge vertex count", [] {
                     return OneRecordFile("NiTriShapeData",
                                          [](NifRecordWriter& kRecord, NifFixtureWriter& kFile) {
                                              NifGeometryDataFields kFields = ThreeVertices();
                                              kFields.m_usVertices = 0xFFFF;
                                              NifWriteGeometryDataFields(kRecord, kFile, kFields);
                                              NifWriteTriShapeDataFields(kRecord, 0, 0, {});
                                          });
                 }});
    k.push_back({"piece larger than its object group", [] { return TriangleInGroupFile(1, 20); }});
    k.push_back({"object group larger than the file", [] { return TriangleInGroupFile(1, 0x7FFFFFFF); }});
    k.push_back({"object group id past the table", [] { return TriangleInGroupFile(2); }});
    k.push_back({"data stream past its block", [] {
                     return StreamFile({{1, 4, 8, 4, 0, 4}}, {EightByteBlock()});
                 }});
    k.push_back({"data stream size wrapping past its block", [] {
                     return StreamFile({{1, 4, 0xFFFFFFF8u, 4, 0, 8}}, {EightByteBlock()});
                 }});
    k.push_back({"block section past its block", [] {
                     NifDataBlock kBlock = EightByteBlock();
                     kBlock.m_kSections[0].m_uiOffset = 4;
                     return StreamFile({}, {kBlock});
                 }});
    k.push_back({"block larger than the file", [] {
                     NifDataBlock kBlock;
                     kBlock.m_uiSize = 0x7FFFFFFF;
                     return StreamFile({}, {kBlock});
                 }});
    k.push_back({"huge stream count", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usClass = kFile.AddClass("NiAdditionalGeometryData");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U16(2).U32(0x7FFFFFFF);
                     kFile.AddObject(usClass, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"huge block count", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usClass = kFile.AddClass("NiAdditionalGeometryData");
                     NifRecordWriter kRecord = kFile.Record();
                     kRecord.U16(2).U32(0).U32(0x00010000);
                     kFile.AddObject(usClass, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    k.push_back({"line flags past the file", [] {
                     NifFixtureWriter kFile;
                     std::uint16_t usClass = kFile.AddClass("NiLinesData");
                     NifRecordWriter kRecord = kFile.Record();
                     NifWriteGeometryDataFields(kRecord, kFile, ThreeVertices());
                     kRecord.U8(1);
                     kFile.AddObject(usClass, kRecord.Data());
                     kFile.AddTopObject(0);
                     return kFile.Build();
                 }});
    return k;
}

TEST_F(GeometryDataTest, BadInputIsRefused) {
    // The well-formed neighbours of the cases load.
    ASSERT_TRUE(LoadBytes(TriangleFile(1, 3, {0, 1, 2}, {{0, 2}, {}}))) << m_pkStream->GetLastErrorMessage();
    ASSERT_TRUE(LoadBytes(StripFile(1, {3}, {0, 1, 2}))) << m_pkStream->GetLastErrorMessage();
    ASSERT_TRUE(LoadBytes(StreamFile({{1, 4, 8, 4, 0, 0}}, {EightByteBlock()})))
        << m_pkStream->GetLastErrorMessage();
    for (const BadCase& kCase : BadCases()) {
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kCase.kBuild())) << kCase.pcName;
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u) << kCase.pcName;
    }
}

}  // namespace geometry_data_test
