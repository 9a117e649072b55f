// Screen polygons and screen geometry data: records, property links, slot
// layouts with holes, the polygon pool and refused slot counts.
#include "engine/main/alpha_property.h"
#include "engine/main/screen_geometry_data.h"
#include "engine/main/screen_polygon.h"
#include "engine/main/screen_space_camera.h"
#include "engine/main/stream_testutil.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen_geometry_test {

using ScreenGeometryTest = NiStreamTest;

const NiPoint3 g_akCorners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

std::uint32_t ReadU32(const std::vector<std::uint8_t>& k, std::size_t st) {
    return k[st] | (k[st + 1] << 8) | (k[st + 2] << 16) | (static_cast<std::uint32_t>(k[st + 3]) << 24);
}

TEST_F(ScreenGeometryTest, PolygonWithoutTexturesOrColoursRoundTrips) {
    NiRefPtr<NiScreenPolygon> spPolygon = new NiScreenPolygon;
    spPolygon->SetVertices(3, g_akCorners, nullptr, nullptr);
    NiStream kSave;
    kSave.InsertObject(spPolygon);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    // The record ends with 12 null property links before the top objects.
    const std::size_t stLinks = kBytes.size() - 8 - 12 * 4;
    EXPECT_EQ(ReadU32(kBytes, stLinks - 4), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(ReadU32(kBytes, stLinks + 4 * i), 0xFFFFFFFFu) << i;
    }
    EXPECT_EQ(kBytes[stLinks - 5], 0u);  // has colours
    EXPECT_EQ(kBytes[stLinks - 6], 0u);  // has texture coordinates

    ASSERT_TRUE(LoadBytes(kBytes)) << m_pkStream->GetLastErrorMessage();
    auto* pkLoaded = NiDynamicCast<NiScreenPolygon>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetTextures(), nullptr);
    EXPECT_EQ(pkLoaded->GetColors(), nullptr);
    EXPECT_EQ(pkLoaded->GetVertices()[2], g_akCorners[2]);
    EXPECT_TRUE(spPolygon->IsEqual(pkLoaded));
}

TEST_F(ScreenGeometryTest, PolygonPropertiesLinkAndCloneShared) {
    NiRefPtr<NiScreenPolygon> spPolygon = new NiScreenPolygon;
    const NiColorA akColors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    spPolygon->SetVertices(3, g_akCorners, nullptr, akColors);
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spPolygon->AttachProperty(spAlpha);
    NiObjectPtr spLoaded = SaveAndLoad(spPolygon);
    auto* pkLoaded = NiDynamicCast<NiScreenPolygon>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_NE(pkLoaded->GetPropertyState()->GetProperty(spAlpha->Type()), nullptr);
    EXPECT_EQ(pkLoaded->GetColors()[1], akColors[1]);
    EXPECT_FALSE(spPolygon->IsEqual(pkLoaded));  // properties compare by identity

    NiObjectPtr spClone = spPolygon->Clone();
    auto* pkClone = static_cast<NiScreenPolygon*>(spClone.Get());
    EXPECT_EQ(pkClone->GetPropertyState()->GetProperty(spAlpha->Type()), spAlpha.Get());
    EXPECT_EQ(pkClone->GetVertexCount(), 0u);
    EXPECT_EQ(pkClone->GetVertices(), nullptr);
}

TEST_F(ScreenGeometryTest, SlotLayoutWithAHoleSurvivesARoundTrip) {
    NiRefPtr<NiScreenGeometryData> spData = new NiScreenGeometryData;
    spData->SetPixelAccurate(true);
    const NiPoint2 akPoints[] = {{0, 0}, {4, 0}, {4, 4}};
    for (std::uint16_t usSlot : {0, 2}) {
        NiScreenGeometryData::Polygon* pk = spData->CreatePolygon(usSlot);
        ASSERT_NE(pk, nullptr);
        pk->m_usNumVertices = 3;
        pk->m_pkVertex = static_cast<NiPoint2*>(NiMalloc(sizeof(akPoints)));
        std::copy(std::begin(akPoints), std::end(akPoints), pk->m_pkVertex);
    }
    spData->GetPolygon(2)->m_pkVertex[1].x = 9.0f;
    EXPECT_EQ(spData->GetPolygonSlotCount(), 3u);
    EXPECT_EQ(spData->GetPolygonCount(), 2u);

    NiObjectPtr spLoaded = SaveAndLoad(spData);
    auto* pkLoaded = NiDynamicCast<NiScreenGeometryData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    EXPECT_TRUE(pkLoaded->GetPixelAccurate());
    EXPECT_EQ(pkLoaded->GetPolygonSlotCount(), 3u);
    ASSERT_NE(pkLoaded->GetPolygon(0), nullptr);
    EXPECT_EQ(pkLoaded->GetPolygon(1), nullptr);
    ASSERT_NE(pkLoaded->GetPolygon(2), nullptr);
    EXPECT_EQ(pkLoaded->GetPolygon(2)->m_pkVertex[1].x, 9.0f);
    EXPECT_EQ(pkLoaded->GetPolygon(2)->m_pkColor, nullptr);
    EXPECT_TRUE(spData->IsEqual(pkLoaded));
    // A difference past the first two slots counts as well.
    pkLoaded->GetPolygon(2)->m_pkVertex[1].x = 8.0f;
    EXPECT_FALSE(spData->IsEqual(pkLoaded));
}

TEST_F(ScreenGeometryTest, PoolGrowsInDoublingChunks) {
    NiScreenGeometryData::PolygonPool kPool;
    std::vector<NiScreenGeometryData::Polygon*> kTaken;
    for (int i = 0; i < 9; ++i) {
        kTaken.push_back(kPool.Take());
    }
    EXPECT_EQ(kPool.GetChunkCount(), 2u);
    EXPECT_EQ(kPool.GetFreeCount(), 15u);  // 8 + 16 made, 9 taken
    EXPECT_EQ(kPool.GetNextChunkSize(), 32u);
    for (auto* pk : kTaken) {
        kPool.Return(pk);
    }
    EXPECT_EQ(kPool.GetFreeCount(), 24u);
}

TEST_F(ScreenGeometryTest, SlotCountsPastTheFileAreRefused) {
    NiRefPtr<NiScreenGeometryData> spData = new NiScreenGeometryData;
    NiStream kSave;
    kSave.InsertObject(spData);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kBytes));
    for (std::uint32_t uiSlots : {0xFFFFFFFFu, 0x10000u, 5u}) {
        std::vector<std::uint8_t> kBad = kBytes;
        // From the end: top objects (8), then the u32 slot count.
        for (int i = 0; i < 4; ++i) {
            kBad[kBad.size() - 12 + i] = static_cast<std::uint8_t>(uiSlots >> (8 * i));
        }
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kBad)) << uiSlots;
    }
}

TEST_F(ScreenGeometryTest, ScreenSpaceCameraIsAnOrthographicUnitSquare) {
    NiRefPtr<NiScreenSpaceCamera> spCamera = new NiScreenSpaceCamera;
    EXPECT_EQ(spCamera->GetViewFrustum(), NiFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f, true));
    EXPECT_EQ(spCamera->GetFirstList().GetSize(), 0u);
    EXPECT_EQ(spCamera->GetSecondList().GetSize(), 0u);

    NiRefPtr<NiScreenPolygon> spPolygon = new NiScreenPolygon;
    spCamera->GetFirstList().SetAt(2, spPolygon);
    spCamera->GetSecondList().SetAt(0, spPolygon);
    NiObjectPtr spClone = spCamera->Clone();
    auto* pkClone = NiDynamicCast<NiScreenSpaceCamera>(spClone);
    ASSERT_NE(pkClone, nullptr);
    EXPECT_EQ(pkClone->GetFirstList().GetSize(), 3u);
    EXPECT_EQ(pkClone->GetFirstList().GetAt(0), nullptr);
    NiObject* pkCopy = pkClone->GetFirstList().GetAt(2);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_NE(pkCopy, spPolygon.Get());
    EXPECT_NE(NiDynamicCast<NiScreenPolygon>(pkCopy), nullptr);
    EXPECT_NE(pkClone->GetSecondList().GetAt(0), nullptr);

    // Files do not keep the lists.
    NiObjectPtr spLoaded = SaveAndLoad(spCamera);
    auto* pkLoaded = NiDynamicCast<NiScreenSpaceCamera>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr) << m_pkStream->GetLastErrorMessage();
    EXPECT_EQ(pkLoaded->GetFirstList().GetEffectiveSize(), 0u);
    EXPECT_EQ(pkLoaded->GetSecondList().GetEffectiveSize(), 0u);
    EXPECT_TRUE(pkLoaded->GetViewFrustum().m_bOrtho);
}

}  // namespace screen_geometry_test
