// Particle data and dynamic triangle data: live counts, particle removal,
// equality over live particles, records and refused live counts.
#include "engine/main/particles_data.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/tri_shape_dynamic_data.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/geometry_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace particles_data_test {

using ParticlesDataTest = NiStreamTest;

const NiPoint3 g_akPositions[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};

float* Floats(std::initializer_list<float> kValues) {
    auto* pf = static_cast<float*>(NiMalloc(kValues.size() * sizeof(float)));
    std::copy(kValues.begin(), kValues.end(), pf);
    return pf;
}

NiRefPtr<NiParticlesData> ThreeParticles() {
    NiRefPtr<NiParticlesData> sp = new NiParticlesData;
    sp->SetVertices(3, g_akPositions);
    sp->SetRadii(Floats({1, 2, 3}));
    sp->SetSizes(Floats({4, 5, 6}));
    sp->SetRotationAngles(Floats({7, 8, 9}));
    return sp;
}

void PatchU16(std::vector<std::uint8_t>& kBytes, std::size_t stFromEnd, std::uint16_t usValue) {
    kBytes[kBytes.size() - stFromEnd] = static_cast<std::uint8_t>(usValue);
    kBytes[kBytes.size() - stFromEnd + 1] = static_cast<std::uint8_t>(usValue >> 8);
}

TEST_F(ParticlesDataTest, NewDataIsVolatileAndLiveCountsStayWithinCapacity) {
    NiRefPtr<NiParticlesData> spData = ThreeParticles();
    EXPECT_EQ(NiRefPtr<NiParticlesData>(new NiParticlesData)->GetConsistency(), NiGeometryData::VOLATILE);
    spData->SetActiveVertexCount(7);
    EXPECT_EQ(spData->GetActiveVertexCount(), 3u);
    spData->SetActiveVertexCount(2);
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);
}

TEST_F(ParticlesDataTest, RemovingMovesTheLastLiveParticleIn) {
    NiRefPtr<NiParticlesData> spData = ThreeParticles();
    spData->RemoveParticle(2);  // the last: nothing moves
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);
    EXPECT_EQ(spData->GetRadii()[2], 3.0f);
    EXPECT_EQ(spData->GetRadii()[0], 1.0f);

    spData = ThreeParticles();
    spData->RemoveParticle(0);
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);
    EXPECT_EQ(spData->GetVertices()[0], g_akPositions[2]);
    EXPECT_EQ(spData->GetRadii()[0], 3.0f);
    EXPECT_EQ(spData->GetSizes()[0], 6.0f);
    EXPECT_EQ(spData->GetRotationAngles()[0], 9.0f);
    spData->RemoveParticle(5);  // past the live ones: ignored
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);
}

TEST_F(ParticlesDataTest, RadiiCompareOverAllParticlesTheRestOverLiveOnes) {
    NiRefPtr<NiParticlesData> spA = ThreeParticles(), spB = ThreeParticles();
    spA->SetActiveVertexCount(2);
    spB->SetActiveVertexCount(2);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->GetSizes()[2] = 60.0f;  // a dead particle's size
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->GetRadii()[2] = 30.0f;
    EXPECT_FALSE(spA->IsEqual(spB));
    spB = ThreeParticles();
    spB->SetActiveVertexCount(2);
    spB->SetRotationAngles(nullptr);
    EXPECT_FALSE(spA->IsEqual(spB));
}

TEST_F(ParticlesDataTest, RecordRoundTripsAndMissingRadiiAndSizesBecomeOne) {
    NiRefPtr<NiParticlesData> spData = ThreeParticles();
    spData->SetActiveVertexCount(2);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    ASSERT_NE(NiDynamicCast<NiParticlesData>(spLoaded), nullptr);
    EXPECT_TRUE(spData->IsEqual(spLoaded));

    NiRefPtr<NiParticlesData> spBare = new NiParticlesData;
    spBare->SetVertices(2, g_akPositions);
    auto* pkBare = NiDynamicCast<NiParticlesData>(SaveAndLoad(spBare));
    ASSERT_NE(pkBare, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pkBare->GetRadii()[i], 1.0f);
        EXPECT_EQ(pkBare->GetSizes()[i], 1.0f);
    }
    EXPECT_EQ(pkBare->GetRotations(), nullptr);
    EXPECT_EQ(pkBare->GetRotationAxes(), nullptr);
}

TEST_F(ParticlesDataTest, MoreLiveParticlesThanRoomIsRefused) {
    NiRefPtr<NiParticlesData> spBare = new NiParticlesData;
    spBare->SetVertices(2, g_akPositions);
    NiStream kSave;
    kSave.InsertObject(spBare);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kBytes));
    // From the end: top objects (8), has axes, angles, rotations, sizes, then
    // the live count.
    PatchU16(kBytes, 14, 3);
    NiQuietEngineLog kQuiet;
    EXPECT_FALSE(LoadBytes(kBytes));
}

TEST_F(ParticlesDataTest, OlderFilesTurnRotationsIntoAnglesAndAxes) {
    NifFixtureWriter kFile(NifVersion(10, 2, 0, 0));
    NifRecordWriter kRecord = kFile.Record();
    NifGeometryDataFields kFields;
    kFields.m_usVertices = 2;
    kFields.m_kPositions = {0, 0, 0, 1, 1, 1};
    NifWriteGeometryDataFields(kRecord, kFile, kFields);
    kRecord.U8(0);   // no radii
    kRecord.U16(2);  // live particles
    kRecord.U8(0);   // no sizes
    kRecord.U8(1);   // rotations: identity, then a half turn about z
    kRecord.F32(1).F32(0).F32(0).F32(0);
    kRecord.F32(0).F32(0).F32(0).F32(1);
    kFile.AddObject(kFile.AddClass("NiParticlesData"), kRecord.Data());
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkData = NiDynamicCast<NiParticlesData>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetRotations(), nullptr);
    ASSERT_NE(pkData->GetRotationAngles(), nullptr);
    ASSERT_NE(pkData->GetRotationAxes(), nullptr);
    EXPECT_EQ(pkData->GetRotationAngles()[0], 0.0f);
    EXPECT_FLOAT_EQ(pkData->GetRotationAngles()[1], 3.14159265f);
    EXPECT_FLOAT_EQ(pkData->GetRotationAxes()[1].z, 1.0f);
    EXPECT_EQ(pkData->GetRadii()[1], 1.0f);

    // Saved in today's form: no quaternions, angles and axes.
    NiObjectPtr spKeep = pkData;
    NiObjectPtr spLoaded = SaveAndLoad(spKeep);
    auto* pkLoaded = NiDynamicCast<NiParticlesData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetRotations(), nullptr);
    EXPECT_TRUE(spKeep->IsEqual(pkLoaded));
}

// ---- dynamic triangle data

const std::uint16_t g_ausTwoTriangles[] = {0, 1, 2, 0, 2, 3};

NiRefPtr<NiTriShapeDynamicData> Dynamic(std::uint16_t usActiveVertices, std::uint16_t usActiveTriangles) {
    return new NiTriShapeDynamicData(4, g_akPositions, nullptr, nullptr, nullptr, 0, 0, 2, g_ausTwoTriangles,
                                     usActiveVertices, usActiveTriangles);
}

TEST_F(ParticlesDataTest, DynamicCountsAreSetIndependently) {
    NiRefPtr<NiTriShapeDynamicData> spData = Dynamic(3, 1);
    EXPECT_EQ(spData->GetTriListLength(), 6u);
    spData->SetTriangleCount(10);
    EXPECT_EQ(spData->GetActiveTriangleCount(), 1u);
    spData->SetActiveTriangleCount(2);
    EXPECT_EQ(spData->GetTriangleCount(), 10u);
    spData->SetVertexCount(4);
    spData->SetActiveVertexCount(2);
    EXPECT_EQ(spData->GetVertexCount(), 4u);
    EXPECT_EQ(spData->GetActiveVertexCount(), 2u);

    std::uint16_t usTriangles = 9;
    const std::uint16_t* pusStrips = g_ausTwoTriangles;
    const std::uint16_t* pusIndices = nullptr;
    std::uint32_t uiIndices = 9;
    spData->SetActiveTriangleCount(0);
    EXPECT_EQ(spData->GetPrimitiveLists(usTriangles, pusStrips, pusIndices, uiIndices), 0u);
    EXPECT_EQ(usTriangles, 0u);
    EXPECT_EQ(uiIndices, 0u);
    EXPECT_EQ(pusStrips, nullptr);
    spData->SetActiveTriangleCount(1);
    spData->GetPrimitiveLists(usTriangles, pusStrips, pusIndices, uiIndices);
    EXPECT_EQ(uiIndices, 3u);
    EXPECT_EQ(pusIndices, spData->GetTriList());
}

TEST_F(ParticlesDataTest, DynamicRecordKeepsActiveCountsBelowTotals) {
    NiRefPtr<NiTriShapeDynamicData> spData = Dynamic(3, 1);
    auto* pkLoaded = NiDynamicCast<NiTriShapeDynamicData>(SaveAndLoad(spData));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetActiveVertexCount(), 3u);
    EXPECT_EQ(pkLoaded->GetActiveTriangleCount(), 1u);
    EXPECT_EQ(pkLoaded->GetVertexCount(), 4u);
    EXPECT_EQ(pkLoaded->GetTriangleCount(), 2u);
    EXPECT_TRUE(spData->IsEqual(pkLoaded));
    EXPECT_FALSE(Dynamic(2, 1)->IsEqual(pkLoaded));
}

TEST_F(ParticlesDataTest, DynamicActiveCountsPastTheArraysAreRefused) {
    NiStream kSave;
    kSave.InsertObject(Dynamic(3, 1));
    const std::vector<std::uint8_t> kGood = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kGood));
    // From the end: top objects (8), active triangles, active vertices.
    for (auto [stFromEnd, usValue] : {std::pair<std::size_t, std::uint16_t>{10, 3}, {12, 5}}) {
        std::vector<std::uint8_t> kBad = kGood;
        PatchU16(kBad, stFromEnd, usValue);
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kBad)) << stFromEnd;
    }
}

}  // namespace particles_data_test
