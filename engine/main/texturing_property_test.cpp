#include "engine/main/texturing_property.h"

#include "engine/main/cloning_process.h"
#include "engine/main/image/image_testutil.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace texturing_property_test {

using TP = NiTexturingProperty;
using TexturingPropertyTest = NiStreamTest;

NiSourceTexture* MakeTexture(std::uint32_t uiSeed) {
    return NiSourceTexture::Create(NiMakePatternImage(2, 2, NiPixelFormat::RGB24, 1, 1, uiSeed),
                                   NiTexture::FormatPrefs());
}

TEST_F(TexturingPropertyTest, ANewPropertyIsEmpty) {
    NiTexturingPropertyPtr spA = new TP;
    NiTexturingPropertyPtr spB = new TP;
    EXPECT_EQ(spA->GetFlags(), 0x0004);
    EXPECT_EQ(spA->Type(), 8u);
    EXPECT_EQ(spA->GetApplyMode(), TP::APPLY_MODULATE);
    EXPECT_EQ(spA->GetMaps().GetSize(), 9u);
    for (std::uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(spA->GetMap(i), nullptr);
    }
    EXPECT_EQ(spA->GetShaderMaps(), nullptr);
    EXPECT_TRUE(spA->IsEqual(spB));
    EXPECT_TRUE(TP::GetDefault());
    EXPECT_TRUE(TP::GetDefault()->IsEqual(spA));
}

TEST_F(TexturingPropertyTest, DecalsCountAndSetBitZero) {
    NiTexturingPropertyPtr spProperty = new TP;
    NiSourceTexturePtr spTexture = MakeTexture(1);
    std::uint32_t uiRefs = spTexture->GetRefCount();
    ASSERT_TRUE(spProperty->SetDecalMap(0, new TP::Map(spTexture, 0)));
    EXPECT_EQ(spProperty->GetMap(8)->GetTexture(), spTexture);
    EXPECT_EQ(spProperty->GetDecalMapCount(), 1u);
    EXPECT_TRUE(spProperty->GetMultiTexture());
    EXPECT_EQ(spProperty->GetFlags(), 0x0015);
    EXPECT_EQ(spTexture->GetRefCount(), uiRefs + 1);
    ASSERT_TRUE(spProperty->SetDecalMap(0, nullptr));
    EXPECT_EQ(spTexture->GetRefCount(), uiRefs);  // the map was deleted
    EXPECT_EQ(spProperty->GetDecalMapCount(), 0u);
    EXPECT_FALSE(spProperty->GetMultiTexture());
    // Bit 0 stays while another slot but the base holds a map.
    spProperty->SetMap(TP::GLOW_INDEX, new TP::Map);
    spProperty->SetDecalMap(3, new TP::Map);
    spProperty->SetDecalMap(3, nullptr);
    EXPECT_TRUE(spProperty->GetMultiTexture());
    EXPECT_EQ(spProperty->GetDecalMap(3), nullptr);
    EXPECT_EQ(spProperty->GetMaps().GetSize(), 12u);
    // The base map alone does not set bit 0.
    NiTexturingPropertyPtr spBase = new TP;
    spBase->SetBaseTexture(spTexture);
    EXPECT_FALSE(spBase->GetMultiTexture());
    EXPECT_EQ(spBase->GetBaseMap()->GetFlags(), TP::Map::DEFAULT_FLAGS);
    spBase->SetBaseClampMode(TP::CLAMP_S_WRAP_T);
    EXPECT_EQ(spBase->GetBaseMap()->GetClampMode(), TP::CLAMP_S_WRAP_T);
    EXPECT_EQ(spBase->GetBaseTexture(), spTexture);
}

TEST_F(TexturingPropertyTest, DecalCountIsBoundedByItsBits) {
    NiTexturingPropertyPtr spProperty = new TP;
    for (std::uint32_t i = 0; i < TP::MAX_DECALS; ++i) {
        ASSERT_TRUE(spProperty->SetDecalMap(i, new TP::Map));
    }
    EXPECT_EQ(spProperty->GetDecalMapCount(), 255u);
    EXPECT_FALSE(spProperty->SetDecalMap(255, new TP::Map));
    EXPECT_EQ(spProperty->GetFlags() & 0xF000, 0);
    EXPECT_TRUE(spProperty->SetDecalMap(0, new TP::Map));  // a replacement adds none
}

TEST_F(TexturingPropertyTest, ShaderMapsLiveInTheirOwnList) {
    NiTexturingPropertyPtr spProperty = new TP;
    spProperty->SetShaderMap(5, nullptr);
    ASSERT_TRUE(spProperty->GetShaderMaps());
    EXPECT_EQ(spProperty->GetShaderMaps()->GetSize(), 0u);
    EXPECT_EQ(spProperty->GetFlags(), 0x0004);
    TP::ShaderMap* pkMap = new TP::ShaderMap;
    pkMap->SetID(42);
    spProperty->SetShaderMap(2, pkMap);
    EXPECT_EQ(spProperty->GetShaderMap(2), pkMap);
    EXPECT_EQ(spProperty->GetShaderMaps()->GetSize(), 3u);
    spProperty->SetShaderMap(2, new TP::ShaderMap);
    EXPECT_EQ(spProperty->GetShaderMap(2)->GetID(), 0u);
    EXPECT_EQ(spProperty->GetFlags(), 0x0004);
}

TEST_F(TexturingPropertyTest, MapNames) {
    const char* apcNames[] = {"Base", "Dark",   "Detail",   "Gloss", "Glow",
                              "Bump", "Normal", "Parallax", "Decal", "Shader"};
    for (std::uint32_t i = 0; i < 10; ++i) {
        EXPECT_STREQ(TP::GetMapName(i), apcNames[i]);
        std::uint32_t uiIndex = 99;
        EXPECT_TRUE(TP::GetMapIndexFromName(NiSharedString(apcNames[i]), uiIndex));
        EXPECT_EQ(uiIndex, i);
    }
    std::uint32_t uiIndex = 99;
    EXPECT_FALSE(TP::GetMapIndexFromName(NiSharedString("Specular"), uiIndex));
    EXPECT_EQ(uiIndex, 99u);
}

TEST_F(TexturingPropertyTest, TheImagePathConstructorMakesABaseMap) {
    NiTexturingPropertyPtr spProperty = new TP("textures/stone.dds");
    TP::Map* pkBase = spProperty->GetBaseMap();
    ASSERT_TRUE(pkBase);
    EXPECT_EQ(pkBase->GetTextureIndex(), 0u);
    EXPECT_EQ(pkBase->GetClampMode(), TP::WRAP_S_WRAP_T);
    EXPECT_EQ(pkBase->GetFilterMode(), TP::FILTER_BILERP);
    EXPECT_EQ(pkBase->GetTextureTransform(), nullptr);
    NiSourceTexture* pkTexture = NiDynamicCast<NiSourceTexture>(pkBase->GetTexture());
    ASSERT_TRUE(pkTexture);
    EXPECT_STREQ(pkTexture->GetFilename(), "textures\\stone.dds");
}

NiTexturingPropertyPtr MakeFullProperty() {
    NiTexturingPropertyPtr spProperty = new TP;
    spProperty->SetApplyMode(TP::APPLY_DECAL);
    spProperty->SetBaseTexture(MakeTexture(1));
    spProperty->GetBaseMap()->SetTextureTransform(
        new NiTextureTransform(NiPoint2(0.25f, 0.5f), 0.5f, NiPoint2(2, 3), NiPoint2(0.5f, 0.5f), 1));
    TP::BumpMap* pkBump = new TP::BumpMap;
    pkBump->SetTexture(MakeTexture(2));
    pkBump->m_fLumaScale = 3.0f;
    pkBump->m_fBumpMat01 = -0.25f;
    spProperty->SetMap(TP::BUMP_INDEX, pkBump);
    TP::ParallaxMap* pkParallax = new TP::ParallaxMap;
    pkParallax->m_fParallaxOffset = 0.125f;
    spProperty->SetMap(TP::PARALLAX_INDEX, pkParallax);
    spProperty->SetDecalMap(0, new TP::Map(MakeTexture(3), 2, TP::CLAMP_S_CLAMP_T, TP::FILTER_TRILERP));
    spProperty->SetDecalMap(2, new TP::Map(MakeTexture(4), 1));
    TP::ShaderMap* pkShader = new TP::ShaderMap;
    pkShader->SetID(7);
    pkShader->SetTexture(MakeTexture(5));
    spProperty->SetShaderMap(1, pkShader);
    spProperty->SetFlags(spProperty->GetFlags() | 0x3000);
    return spProperty;
}

TEST_F(TexturingPropertyTest, RecordRoundTripWithDecalsAndShaderMaps) {
    NiTexturingPropertyPtr spProperty = MakeFullProperty();
    NiObjectPtr spLoaded = SaveAndLoad(spProperty);
    ASSERT_TRUE(spLoaded);
    EXPECT_TRUE(spLoaded->IsEqual(spProperty));
    TP* pkLoaded = NiDynamicCast<TP>(spLoaded);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetDecalMapCount(), 2u);
    EXPECT_EQ(pkLoaded->GetFlags(), spProperty->GetFlags());
    ASSERT_TRUE(pkLoaded->GetMap(TP::BUMP_INDEX));
    EXPECT_EQ(pkLoaded->GetMap(TP::BUMP_INDEX)->GetKind(), TP::Map::KIND_BUMP);
    EXPECT_EQ(static_cast<TP::BumpMap*>(pkLoaded->GetMap(TP::BUMP_INDEX))->m_fLumaScale, 3.0f);
    EXPECT_EQ(pkLoaded->GetMap(TP::PARALLAX_INDEX)->GetKind(), TP::Map::KIND_PARALLAX);
    ASSERT_TRUE(pkLoaded->GetShaderMap(1));
    EXPECT_EQ(pkLoaded->GetShaderMap(1)->GetID(), 7u);
    EXPECT_EQ(pkLoaded->GetShaderMap(0), nullptr);
    ASSERT_TRUE(pkLoaded->GetBaseMap()->GetTextureTransform());
    EXPECT_TRUE(pkLoaded->GetBaseMap()->GetTextureTransform()->IsMatrixDirty());
    ASSERT_TRUE(pkLoaded->GetMap(10));
    EXPECT_TRUE(pkLoaded->GetMap(10)->GetTexture()->IsEqual(spProperty->GetMap(10)->GetTexture()));

    // Changing one field breaks equality.
    static_cast<TP::BumpMap*>(pkLoaded->GetMap(TP::BUMP_INDEX))->m_fBumpMat11 = 0.0f;
    EXPECT_FALSE(pkLoaded->IsEqual(spProperty));
}

TEST_F(TexturingPropertyTest, ABaseMapAloneSavesNineSlots) {
    NiTexturingPropertyPtr spProperty = new TP;
    spProperty->SetBaseTexture(nullptr);
    NiObjectPtr spLoaded = SaveAndLoad(spProperty);
    ASSERT_TRUE(spLoaded);
    TP* pkLoaded = NiDynamicCast<TP>(spLoaded);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetMaps().GetSize(), 9u);
    EXPECT_EQ(pkLoaded->GetShaderMaps(), nullptr);
    EXPECT_TRUE(pkLoaded->GetBaseMap());
    EXPECT_TRUE(pkLoaded->IsEqual(spProperty));
}

TEST_F(TexturingPropertyTest, ClonesCopyMapsAndShareTexturesAndTag) {
    NiTexturingPropertyPtr spProperty = MakeFullProperty();
    NiRefPtr<NiRefObject> spTag = new NiRefObject;
    spProperty->SetSharedTag(spTag);
    NiObjectPtr spClone = spProperty->Clone();
    TP* pkClone = NiDynamicCast<TP>(spClone);
    ASSERT_TRUE(pkClone);
    EXPECT_TRUE(pkClone->IsEqual(spProperty));
    EXPECT_NE(pkClone->GetBaseMap(), spProperty->GetBaseMap());
    EXPECT_EQ(pkClone->GetBaseTexture(), spProperty->GetBaseTexture());
    EXPECT_NE(pkClone->GetBaseMap()->GetTextureTransform(), spProperty->GetBaseMap()->GetTextureTransform());
    EXPECT_FALSE(pkClone->GetBaseMap()->GetTextureTransform()->IsMatrixDirty());
    EXPECT_EQ(pkClone->GetSharedTag(), spTag);
    EXPECT_EQ(pkClone->GetMap(TP::BUMP_INDEX)->GetKind(), TP::Map::KIND_BUMP);
    EXPECT_EQ(pkClone->GetShaderMap(1)->GetID(), 7u);
}

// ---------------------------------------------------------------- old files

struct MapEntry {
    bool m_bPresent;
    std::uint32_t m_uiTexture;  // link id, or 0xFFFFFFFF
};

// A texturing-property file of the given version with one texture object
// (link id 1) that every present map names.
std::vector<std::uint8_t> PropertyFile(std::uint32_t uiVersion, std::uint16_t usFlags,
                                       const std::vector<MapEntry>& kMaps, std::uint32_t uiShaders = 0,
                                       std::uint32_t uiCountOverride = 0) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usProperty = kFile.AddClass("NiTexturingProperty");
    std::uint16_t usTexture = kFile.AddClass("NiSourceTexture");
    NifRecordWriter kRec = kFile.Record();
    bool bStrings = uiVersion >= NifVersion(20, 1, 0, 1);
    auto fnName = [&](NifRecordWriter& k) {
        if (bStrings) {
            k.U32(0xFFFFFFFFu);
        } else {
            k.Text("");
        }
    };
    fnName(kRec);
    kRec.U32(0).U32(0xFFFFFFFFu);
    bool bNewMaps = uiVersion >= NifVersion(20, 1, 0, 2);
    if (bNewMaps) {
        kRec.U16(usFlags);
    } else {
        kRec.U32(4);  // apply mode 4, read as modulate
    }
    kRec.U32(uiCountOverride ? uiCountOverride : static_cast<std::uint32_t>(kMaps.size()));
    bool bOldSlots = uiVersion < NifVersion(20, 2, 0, 5);
    for (std::size_t i = 0; i < kMaps.size(); ++i) {
        kRec.U8(kMaps[i].m_bPresent ? 1 : 0);
        if (!kMaps[i].m_bPresent) {
            continue;
        }
        kRec.U32(kMaps[i].m_uiTexture);
        if (bNewMaps) {
            kRec.U16(0x3100);
        } else {
            kRec.U32(TP::CLAMP_S_WRAP_T).U32(TP::FILTER_TRILERP).U32(static_cast<std::uint32_t>(i));
            if (uiVersion < NifVersion(10, 3, 0, 4)) {
                kRec.U16(0xAAAA).U16(0xBBBB);
            }
        }
        kRec.U8(0);
        if (i == TP::BUMP_INDEX) {
            kRec.F32(1).F32(0).F32(0.5f).F32(0).F32(0).F32(0.5f);
        } else if (i == TP::PARALLAX_INDEX && !bOldSlots) {
            kRec.F32(0.5f);
        }
    }
    kRec.U32(uiShaders);
    for (std::uint32_t i = 0; i < uiShaders; ++i) {
        kRec.U8(0);
    }
    kFile.AddTopObject(kFile.AddObject(usProperty, kRec.Data()));

    NifRecordWriter kTex = kFile.Record();
    fnName(kTex);
    kTex.U32(0).U32(0xFFFFFFFFu).U8(1);
    fnName(kTex);
    kTex.U32(0xFFFFFFFFu).U32(6).U32(2).U32(3).U8(1).U8(0);
    if (uiVersion >= NifVersion(20, 2, 0, 4)) {
        kTex.U8(0);
    }
    kFile.AddObject(usTexture, kTex.Data());
    return kFile.Build();
}

TEST_F(TexturingPropertyTest, LoadingRebuildsTheDecalCount) {
    std::vector<MapEntry> kMaps(12, MapEntry{false, 0});
    kMaps[0] = {true, 1};
    kMaps[8] = {true, 1};
    kMaps[11] = {true, 0xFFFFFFFFu};
    ASSERT_TRUE(LoadBytes(PropertyFile(NifVersion(20, 3, 0, 9), 0xFFF4, kMaps)));
    TP* pk = NiDynamicCast<TP>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pk);
    EXPECT_EQ(pk->GetDecalMapCount(), 2u);
    EXPECT_EQ(pk->GetFlags() & 0xF00E, 0xF004);
    EXPECT_TRUE(pk->GetMultiTexture());
    EXPECT_TRUE(pk->GetMap(8)->GetTexture());
    EXPECT_EQ(pk->GetMap(11)->GetTexture(), nullptr);
}

TEST_F(TexturingPropertyTest, FilesBeforeFlagWords) {
    std::vector<MapEntry> kMaps(3, MapEntry{false, 0});
    kMaps[2] = {true, 1};
    for (std::uint32_t uiVersion : {NifVersion(20, 1, 0, 1), NifVersion(10, 3, 0, 3)}) {
        ASSERT_TRUE(LoadBytes(PropertyFile(uiVersion, 0, kMaps))) << std::hex << uiVersion;
        TP* pk = NiDynamicCast<TP>(m_pkStream->GetObjectAt(0));
        ASSERT_TRUE(pk);
        EXPECT_EQ(pk->GetApplyMode(), TP::APPLY_MODULATE);
        ASSERT_TRUE(pk->GetMap(2));
        EXPECT_EQ(pk->GetMap(2)->GetClampMode(), TP::CLAMP_S_WRAP_T);
        EXPECT_EQ(pk->GetMap(2)->GetFilterMode(), TP::FILTER_TRILERP);
        EXPECT_EQ(pk->GetMap(2)->GetTextureIndex(), 2u);
        EXPECT_TRUE(pk->GetMap(2)->GetTexture());
    }
}

TEST_F(TexturingPropertyTest, OldFilesMoveTheirDecalsPastTheNewSlots) {
    // Before 20.2.0.5: entries 6 on are decals (here decals 0, 2 and 3).
    std::vector<MapEntry> kMaps(10, MapEntry{false, 0});
    kMaps[0] = {true, 1};
    kMaps[5] = {true, 1};
    kMaps[6] = {true, 1};
    kMaps[8] = {true, 0xFFFFFFFFu};
    kMaps[9] = {true, 1};
    ASSERT_TRUE(LoadBytes(PropertyFile(NifVersion(20, 2, 0, 4), 0x0004, kMaps)));
    TP* pk = NiDynamicCast<TP>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pk);
    EXPECT_EQ(pk->GetMap(TP::NORMAL_INDEX), nullptr);
    EXPECT_EQ(pk->GetMap(TP::PARALLAX_INDEX), nullptr);
    ASSERT_TRUE(pk->GetDecalMap(0));
    EXPECT_TRUE(pk->GetDecalMap(0)->GetTexture());
    EXPECT_EQ(pk->GetDecalMap(1), nullptr);
    ASSERT_TRUE(pk->GetDecalMap(2));
    EXPECT_EQ(pk->GetDecalMap(2)->GetTexture(), nullptr);
    ASSERT_TRUE(pk->GetDecalMap(3));
    EXPECT_TRUE(pk->GetDecalMap(3)->GetTexture());
    EXPECT_EQ(pk->GetDecalMapCount(), 3u);
    EXPECT_EQ(pk->GetMap(TP::BUMP_INDEX)->GetKind(), TP::Map::KIND_BUMP);
    // Saved in the current layout, the property loads back the same.
    NiStream kSave;
    kSave.InsertObject(pk);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    NiTexturingPropertyPtr spOld = pk;
    ASSERT_TRUE(LoadBytes(kBytes));
    EXPECT_TRUE(m_pkStream->GetObjectAt(0)->IsEqual(spOld));
}

TEST_F(TexturingPropertyTest, CountsTooLargeAreRefused) {
    NiQuietEngineLog kQuiet;
    std::vector<MapEntry> kMaps(2, MapEntry{false, 0});
    EXPECT_FALSE(LoadBytes(PropertyFile(NifVersion(20, 3, 0, 9), 4, kMaps, 0, 0x10000000u)));
    std::vector<MapEntry> kMany(8 + 256, MapEntry{false, 0});
    EXPECT_FALSE(LoadBytes(PropertyFile(NifVersion(20, 3, 0, 9), 4, kMany)));
    std::vector<MapEntry> kMost(8 + 255, MapEntry{false, 0});
    EXPECT_TRUE(LoadBytes(PropertyFile(NifVersion(20, 3, 0, 9), 4, kMost)));
    // A map naming an object that is not a texture.
    std::vector<MapEntry> kSelf(1, MapEntry{true, 0});
    EXPECT_FALSE(LoadBytes(PropertyFile(NifVersion(20, 3, 0, 9), 4, kSelf)));
}

TEST_F(TexturingPropertyTest, ViewerLines) {
    NiTexturingPropertyPtr spProperty = MakeFullProperty();
    spProperty->GetMap(10)->SetFilterMode(9);
    NiViewerStringsArray kStrings;
    spProperty->GetViewerStrings(&kStrings);
    std::vector<std::string> kLines;
    for (std::uint32_t i = 0; i < kStrings.GetSize(); ++i) {
        kLines.emplace_back(kStrings.GetAt(i));
    }
    auto fnHas = [&](const std::string& k) {
        return std::find(kLines.begin(), kLines.end(), k) != kLines.end();
    };
    EXPECT_TRUE(fnHas("--- NiProperty ---"));
    EXPECT_TRUE(fnHas("--- NiTexturingProperty ---"));
    EXPECT_TRUE(fnHas("MultiTexture Base Map = 0"));
    EXPECT_TRUE(fnHas("MultiTexture Bump Map = 5"));
    EXPECT_TRUE(fnHas("m_fLumaScale = 3"));
    EXPECT_TRUE(fnHas("m_fParallaxOffset = 0.125"));
    EXPECT_TRUE(fnHas("MultiTexture Decal Map 2 = 10"));
    EXPECT_TRUE(fnHas("Filter Mode = UNKNOWN!!!"));
    EXPECT_TRUE(fnHas("Filter Mode = FILTER_TRILERP"));
    EXPECT_TRUE(fnHas("Clamp Mode  = CLAMP_S_CLAMP_T"));
    EXPECT_TRUE(fnHas("Texture Coord Index  = 2"));
    EXPECT_TRUE(fnHas("Shader Map = 1"));
    EXPECT_TRUE(fnHas("m_uiID = 7"));
}

// ------------------------------------------------------------- transforms

TEST(TextureTransformTest, Matrices) {
    NiTextureTransform kIdentity(NiPoint2(0, 0), 0.0f, NiPoint2(1, 1), NiPoint2(0.3f, 0.9f), 0);
    const NiMatrix3& kI = kIdentity.GetMatrix();
    for (std::uint32_t r = 0; r < 3; ++r) {
        for (std::uint32_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(kI.GetEntry(r, c), r == c ? 1.0f : 0.0f, 1e-6f);
        }
    }
    NiTextureTransform kQuarter(NiPoint2(0, 0), 3.14159265f / 2, NiPoint2(1, 1), NiPoint2(0.5f, 0.5f), 0);
    const NiMatrix3& kQ = kQuarter.GetMatrix();
    float u = kQ.GetEntry(0, 0) * 1 + kQ.GetEntry(0, 1) * 0.5f + kQ.GetEntry(0, 2);
    float v = kQ.GetEntry(1, 0) * 1 + kQ.GetEntry(1, 1) * 0.5f + kQ.GetEntry(1, 2);
    EXPECT_NEAR(u, 0.5f, 1e-6f);
    EXPECT_NEAR(v, 1.0f, 1e-6f);

    NiTextureTransform kFlip;  // method 2 with the default parameters
    EXPECT_TRUE(kFlip.IsMatrixDirty());
    EXPECT_FLOAT_EQ(kFlip.GetMatrix().GetEntry(1, 1), -1.0f);
    EXPECT_FLOAT_EQ(kFlip.GetMatrix().GetEntry(1, 2), 1.0f);
    EXPECT_FALSE(kFlip.IsMatrixDirty());

    // An unknown method keeps the previous matrix.
    kFlip.SetTransformMethod(5);
    EXPECT_TRUE(kFlip.IsMatrixDirty());
    EXPECT_FLOAT_EQ(kFlip.GetMatrix().GetEntry(1, 1), -1.0f);
    EXPECT_FALSE(kFlip.IsMatrixDirty());
}

TEST(TextureTransformTest, Equality) {
    NiTextureTransform kA;
    NiTextureTransform kB;
    EXPECT_TRUE(kA == kB);
    kB.SetCenter(NiPoint2(0.5f, 0.25f));
    EXPECT_TRUE(kA != kB);
    NiTextureTransform kNan;
    kNan.SetRotate(std::nanf(""));
    EXPECT_TRUE(kNan != kNan);
}

}  // namespace texturing_property_test
