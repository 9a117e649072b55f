// Particle geometry: its record, clones, the point draw and refused data
// links.
#include "engine/main/particles.h"
#include "engine/main/accumulator.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/tri_shape_data.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/geometry_records.h"

#include <gtest/gtest.h>

namespace particles_geometry_test {

using ParticlesTest = NiStreamTest;

NiRefPtr<NiParticles> TwoParticles() {
    const NiPoint3 akPositions[2] = {{0, 0, 0}, {1, 2, 3}};
    NiRefPtr<NiParticlesData> spData = new NiParticlesData;
    spData->SetVertices(2, akPositions);
    // Radii and sizes given, since a file without them loads them as 1.
    auto* pfRadii = static_cast<float*>(NiMalloc(2 * sizeof(float)));
    auto* pfSizes = static_cast<float*>(NiMalloc(2 * sizeof(float)));
    pfRadii[0] = pfRadii[1] = 0.5f;
    pfSizes[0] = pfSizes[1] = 2.0f;
    spData->SetRadii(pfRadii);
    spData->SetSizes(pfSizes);
    NiRefPtr<NiParticles> spParticles = new NiParticles(spData);
    spParticles->SetName("Sparks");
    return spParticles;
}

TEST_F(ParticlesTest, RecordRoundTrip) {
    NiRefPtr<NiParticles> spParticles = TwoParticles();
    NiObjectPtr spLoaded = SaveAndLoad(spParticles);
    ASSERT_NE(spLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    auto* pkLoaded = NiDynamicCast<NiParticles>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(NiIsExactKindOf(&NiParticles::ms_RTTI, pkLoaded));
    EXPECT_TRUE(spParticles->IsEqual(pkLoaded));
    ASSERT_NE(pkLoaded->GetModelData(), nullptr);
    EXPECT_TRUE(NiIsKindOf(&NiParticlesData::ms_RTTI, pkLoaded->GetModelData()));
    EXPECT_EQ(pkLoaded->GetModelData()->GetVertices()[1], NiPoint3(1, 2, 3));
}

TEST_F(ParticlesTest, CloneSharesTheDataAndDrawsAsPoints) {
    NiRefPtr<NiParticles> spParticles = TwoParticles();
    NiObjectPtr spClone = spParticles->Clone();
    auto* pkClone = NiDynamicCast<NiParticles>(spClone.Get());
    ASSERT_NE(pkClone, nullptr);
    EXPECT_EQ(pkClone->GetModelData(), spParticles->GetModelData());

    NiRefPtr<NiTestRenderer> spRenderer = new NiTestRenderer;
    pkClone->RenderImmediate(spRenderer);
    pkClone->RenderImmediate(nullptr);
    EXPECT_EQ(spRenderer->m_kCounts.m_uiRenderPoints, 1u);
    EXPECT_EQ(spRenderer->m_kCounts.m_uiRenderLines, 0u);
}

TEST_F(ParticlesTest, DataOfAnotherKindIsRefused) {
    NifFixtureWriter kFile;
    std::uint16_t usParticles = kFile.AddClass("NiParticles");
    std::uint16_t usShapeData = kFile.AddClass("NiTriShapeData");
    NifGeometryFields kFields;
    kFields.m_uiDataLink = 1;
    kFile.AddObject(usParticles, NifWriteGeometry(kFile, "Sparks", kFields));
    NifRecordWriter kData = kFile.Record();
    NifGeometryDataFields kDataFields;
    kDataFields.m_usVertices = 3;
    kDataFields.m_kPositions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    NifWriteGeometryDataFields(kData, kFile, kDataFields);
    NifWriteTriShapeDataFields(kData, 1, 3, {0, 1, 2});
    kFile.AddObject(usShapeData, kData.Data());
    kFile.AddTopObject(0);
    NiQuietEngineLog kQuiet;
    EXPECT_FALSE(LoadBytes(kFile.Build()));
}

TEST_F(ParticlesTest, ModelDataIsAlwaysVolatile) {
    NiRefPtr<NiParticles> spParticles = TwoParticles();
    spParticles->GetModelData()->SetConsistency(NiGeometryData::STATIC);
    spParticles->GetModelData()->MarkAsChanged(0x0001);
    spParticles->CalculateConsistency(false);
    EXPECT_EQ(spParticles->GetModelData()->GetConsistency(), NiGeometryData::VOLATILE);
    EXPECT_EQ(spParticles->GetModelData()->GetDirtyFlags() & 0x0FFF, 0x0001);
}

// Files that name the older classes load as the classes that replaced them.
TEST_F(ParticlesTest, LoaderAliases) {
    struct Alias {
        const char* pcName;
        const NiRTTI* pkRTTI;
    };
    const Alias akAliases[] = {
        {"NiAutoNormalParticles", &NiParticles::ms_RTTI},
        {"NiAutoNormalParticlesData", &NiParticlesData::ms_RTTI},
        {"NiAlphaAccumulator", &NiAlphaAccumulator::ms_RTTI},
        {"NiClusterAccumulator", &NiAlphaAccumulator::ms_RTTI},
    };
    for (const Alias& kAlias : akAliases) {
        SCOPED_TRACE(kAlias.pcName);
        NiCreateFunction pfnCreate = nullptr;
        ASSERT_TRUE(NiStream::GetCreateFunction(kAlias.pcName, pfnCreate));
        NiObjectPtr spObject = pfnCreate();
        EXPECT_EQ(spObject->GetRTTI(), kAlias.pkRTTI);
    }
    NiCreateFunction pfnCreate = nullptr;
    ASSERT_TRUE(NiStream::GetCreateFunction("NiClusterAccumulator", pfnCreate));
    NiObjectPtr spObject = pfnCreate();
    auto* pkAccumulator = NiDynamicCast<NiAlphaAccumulator>(spObject.Get());
    ASSERT_NE(pkAccumulator, nullptr);
    EXPECT_TRUE(pkAccumulator->GetObserveNoSortHint());
    EXPECT_FALSE(pkAccumulator->GetSortByClosestPoint());
}

}  // namespace particles_geometry_test
