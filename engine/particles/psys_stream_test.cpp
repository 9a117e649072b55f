// Particle records in engine object files: every record round-trips, older
// layouts load their own way, and links that would dangle or loop fail the
// load.
#include "engine/main/node.h"
#include "engine/main/ref_object.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_collider_manager.h"
#include "engine/particles/psys_controllers.h"
#include "engine/particles/psys_fields.h"
#include "engine/particles/psys_life_modifiers.h"
#include "engine/particles/psys_modifier_kinds.h"
#include "engine/particles/psys_testutil.h"
#include "tools/nif/geometry_records.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/particle_seeds.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace psys_stream_test {

using PSysStreamTest = NiStreamTest;

std::vector<std::uint8_t> SeedBytes(const std::string& kName) {
    for (const auto& [kSeed, kBytes] : NifBuildParticleSeedFiles()) {
        if (kSeed == kName) {
            return {kBytes.begin(), kBytes.end()};
        }
    }
    return {};
}

NiParticleSystem* LoadedSystem(NiStream* pkStream) {
    auto* pkRoot = NiDynamicCast<NiNode>(pkStream->GetObjectAt(0));
    return pkRoot ? NiDynamicCast<NiParticleSystem>(pkRoot->GetAt(0)) : nullptr;
}

TEST_F(PSysStreamTest, EverySeedRoundTripsAndSavesAgainToTheSameBytes) {
    for (const auto& [kName, kBytes] : NifBuildParticleSeedFiles()) {
        ASSERT_TRUE(LoadBytes({kBytes.begin(), kBytes.end()}))
            << kName << ": " << m_pkStream->GetLastErrorMessage();
        std::vector<NiObjectPtr> kFirst;
        NiStream kSave;
        for (std::uint32_t i = 0; i < m_pkStream->GetObjectCount(); ++i) {
            kFirst.push_back(m_pkStream->GetObjectAt(i));
            kSave.InsertObject(m_pkStream->GetObjectAt(i));
        }
        std::vector<std::uint8_t> kSaved = SaveBytes(kSave);
        ASSERT_TRUE(LoadBytes(kSaved)) << kName << ": " << m_pkStream->GetLastErrorMessage();
        ASSERT_EQ(m_pkStream->GetObjectCount(), kFirst.size());
        NiStream kAgain;
        for (std::uint32_t i = 0; i < kFirst.size(); ++i) {
            EXPECT_TRUE(kFirst[i]->IsEqual(m_pkStream->GetObjectAt(i))) << kName << " object " << i;
            kAgain.InsertObject(m_pkStream->GetObjectAt(i));
        }
        EXPECT_EQ(SaveBytes(kAgain), kSaved) << kName;
    }
}

TEST_F(PSysStreamTest, ModifiersOfAFileComeOutSortedAndTheMeshUpdateOrderIsFixed) {
    ASSERT_TRUE(LoadBytes(SeedBytes("particles_20_3_0_9.nif"))) << m_pkStream->GetLastErrorMessage();
    NiParticleSystem* pkSystem = LoadedSystem(m_pkStream);
    ASSERT_TRUE(pkSystem);
    ASSERT_EQ(pkSystem->GetModifierCount(), 18u);
    std::vector<std::string> kNames;
    for (std::uint32_t i = 0; i < pkSystem->GetModifierCount(); ++i) {
        NiPSysModifier* pkModifier = pkSystem->GetModifierAt(i);
        EXPECT_EQ(pkModifier->GetSystemPointer(), pkSystem);
        if (i > 0) {
            EXPECT_LE(pkSystem->GetModifierAt(i - 1)->GetOrder(), pkModifier->GetOrder());
        }
        kNames.emplace_back(pkModifier->GetName().c_str());
    }
    // Grow and colour share order 700 and keep their file order; the mesh
    // update modifier's 42 became 6500; the bound update runs last.
    EXPECT_EQ(kNames.front(), "Gravity Field");
    EXPECT_EQ(kNames[8], "Grow");
    EXPECT_EQ(kNames[9], "Color");
    EXPECT_EQ(kNames[16], "Meshes");
    EXPECT_EQ(kNames.back(), "Bound");
    auto* pkBound = NiDynamicCast<NiPSysBoundUpdateModifier>(pkSystem->GetModifierAt(17));
    ASSERT_TRUE(pkBound);
    EXPECT_EQ(pkBound->GetUpdateSkip(), 3);
    EXPECT_EQ(pkBound->GetEntryCount(), 3u);
    EXPECT_TRUE(pkSystem->GetDynamicBounds());
    EXPECT_EQ(pkSystem->GetModifierAt(16)->GetOrder(), NiPSysMeshUpdateModifier::ORDER);

    auto* pkManager = NiDynamicCast<NiPSysColliderManager>(pkSystem->GetModifierByName("Colliders"));
    ASSERT_TRUE(pkManager && pkManager->GetColliders() && pkManager->GetColliders()->GetNext());
    EXPECT_EQ(pkManager->GetColliders()->GetManager(), pkManager);
    EXPECT_EQ(pkManager->GetColliders()->GetColliderObj(), m_pkStream->GetObjectAt(0));

    NiViewerStringsArray kLines;
    pkSystem->GetViewerStrings(&kLines);
    bool bFoundSphere = false;
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        bFoundSphere = bFoundSphere || std::strcmp(kLines.GetAt(i), "--- NiPSysSphericalCollider ---") == 0;
    }
    EXPECT_TRUE(bFoundSphere);
    pkSystem->UpdateSystem(0.0f);
    pkSystem->UpdateSystem(0.5f);
}

TEST_F(PSysStreamTest, OlderLayoutsLoadTheirOwnWay) {
    ASSERT_TRUE(LoadBytes(SeedBytes("particles_20_0_0_1.nif"))) << m_pkStream->GetLastErrorMessage();
    NiPSysData* pkData = LoadedSystem(m_pkStream)->GetPSysData();
    // No speeds in the file: zeros, then the live particle gets the
    // rotation modifier's initial speed.
    ASSERT_TRUE(pkData->GetRotationSpeeds());
    EXPECT_EQ(pkData->GetRotationSpeeds()[0], 3.0f);
    EXPECT_EQ(pkData->GetRotationSpeeds()[1], 0.0f);

    ASSERT_TRUE(LoadBytes(SeedBytes("particles_10_1_0_0.nif"))) << m_pkStream->GetLastErrorMessage();
    pkData = LoadedSystem(m_pkStream)->GetPSysData();
    EXPECT_EQ(pkData->GetRotationSpeeds(), nullptr);  // no rotation angles
    EXPECT_EQ(pkData->GetParticleInfo()[1].m_kVelocity, NiPoint3(0, 1, 1));
    EXPECT_EQ(pkData->GetParticleInfo()[1].m_fLifeSpan, 3.0f);
    EXPECT_EQ(pkData->GetParticleInfo()[1].m_usCode, 7u);
    auto* pkKeys = NiDynamicCast<NiPSysEmitterCtlrData>(m_pkStream->GetObjectAt(1));
    ASSERT_TRUE(pkKeys);
    EXPECT_EQ(pkKeys->GetVisibilityKeyType(), NiAnimationKey::HOLDKEY);
    EXPECT_EQ(pkKeys->GetNumVisibilityKeys(), 1u);
    EXPECT_EQ(pkKeys->GetNumBirthRateKeys(), 2u);
}

TEST_F(PSysStreamTest, KeyDataWithoutKeysIsTwoZeros) {
    std::vector<std::uint8_t> kFile = SeedBytes("particles_empty_keys_20_3_0_9.nif");
    ASSERT_TRUE(LoadBytes(kFile)) << m_pkStream->GetLastErrorMessage();
    auto* pkKeys = NiDynamicCast<NiPSysEmitterCtlrData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkKeys);
    EXPECT_EQ(pkKeys->GetBirthRateKeys(), nullptr);
    EXPECT_EQ(pkKeys->GetVisibilityKeys(), nullptr);
    NiStream kSave;
    kSave.InsertObject(pkKeys);
    EXPECT_EQ(SaveBytes(kSave), kFile);
}

TEST_F(PSysStreamTest, KeyDataEqualityLooksAtTheEmitterActiveKeyType) {
    // Null keys are never freed by their holder: the one key lives here.
    static NiBoolKeyNull s_kNullKey;
    s_kNullKey.m_fTime = 0.0f;
    s_kNullKey.m_bBool = true;
    auto MakeKeys = [](NiAnimationKey::KeyType eType) {
        auto* pkData = new NiPSysEmitterCtlrData;
        NiBoolKey* pkKeys = &s_kNullKey;
        if (eType == NiAnimationKey::HOLDKEY) {
            pkKeys = static_cast<NiBoolKey*>(NiKeyOperations::NewKeys(NiAnimationKey::BOOLKEY, eType)(1));
            pkKeys[0].m_fTime = 0.0f;
            pkKeys[0].m_bBool = true;
        }
        pkData->SetVisibilityKeys(pkKeys, 1, eType);
        return pkData;
    };
    NiRefPtr<NiPSysEmitterCtlrData> spHold = MakeKeys(NiAnimationKey::HOLDKEY);
    NiRefPtr<NiPSysEmitterCtlrData> spHold2 = MakeKeys(NiAnimationKey::HOLDKEY);
    NiRefPtr<NiPSysEmitterCtlrData> spNull = MakeKeys(NiAnimationKey::NULLKEY);
    EXPECT_TRUE(spHold->IsEqual(spHold2));
    EXPECT_FALSE(spHold->IsEqual(spNull));
    EXPECT_FALSE(spNull->IsEqual(spHold));
}

TEST_F(PSysStreamTest, UnknownKeyTypesAndLinksOfTheWrongClassFailTheLoad) {
    NiQuietEngineLog kQuiet;
    NifFixtureWriter kKeys;
    NifRecordWriter kRecord = kKeys.Record();
    kRecord.U32(1).U32(9).F32(0).F32(1).U32(0);  // birth-rate key type 9
    kKeys.AddTopObject(kKeys.AddObject(kKeys.AddClass("NiPSysEmitterCtlrData"), kRecord.Data()));
    EXPECT_FALSE(LoadBytes(kKeys.Build()));

    // A system whose modifier link names a node.
    NifFixtureWriter kSystem;
    std::uint32_t uiNode = kSystem.AddObject(kSystem.AddClass("NiNode"), NifWriteNode(kSystem, "Root", {}));
    NifRecordWriter kParticles = kSystem.Record();
    for (std::uint8_t uc : NifWriteGeometry(kSystem, "Sparks", NifGeometryFields())) {
        kParticles.U8(uc);
    }
    kParticles.U8(1).U32(1).U32(uiNode);
    kSystem.AddTopObject(kSystem.AddObject(kSystem.AddClass("NiParticleSystem"), kParticles.Data()));
    EXPECT_FALSE(LoadBytes(kSystem.Build()));

    // Particle data with room for particles but no positions.
    NifFixtureWriter kData;
    NifGeometryDataFields kFields;
    kFields.m_usVertices = 1;
    NifRecordWriter kDataRecord = kData.Record();
    NifWriteGeometryDataFields(kDataRecord, kData, kFields);
    kDataRecord.U8(0).U16(0).U8(0).U8(0).U8(0).U8(0);
    kDataRecord.F32(0).F32(0).F32(0).F32(0).F32(1).F32(0).U16(0).U16(0).U8(0).U16(0).U16(0);
    kData.AddTopObject(kData.AddObject(kData.AddClass("NiPSysData"), kDataRecord.Data()));
    EXPECT_FALSE(LoadBytes(kData.Build()));
    EXPECT_NE(std::string(m_pkStream->GetLastErrorMessage()).find("without positions"), std::string::npos);
}

// ---- links that would dangle or loop

class PSysBadLinkTest : public PSysStreamTest {
protected:
    // Saves the objects as top-level objects; with bDropLast the last one
    // stays in the file but is no longer a top-level object.
    bool SaveAndLoadAll(const std::vector<NiObject*>& kObjects, bool bDropLast = false) {
        NiStream kSave;
        for (NiObject* pkObject : kObjects) {
            kSave.InsertObject(pkObject);
        }
        std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
        if (bDropLast) {
            kBytes.resize(kBytes.size() - 4);
            const std::uint32_t uiCount = static_cast<std::uint32_t>(kObjects.size() - 1);
            std::memcpy(&kBytes[kBytes.size() - 4 * kObjects.size()], &uiCount, 4);
        }
        NiQuietEngineLog kQuiet;
        return LoadBytes(kBytes);
    }
};

TEST_F(PSysBadLinkTest, AModifierOfTwoSystemsFailsTheLoad) {
    NiParticleSystemPtr spA = NiMakeTestSystem(1);
    NiParticleSystemPtr spB = NiMakeTestSystem(1);
    NiRefPtr<NiPSysPositionModifier> spShared = new NiPSysPositionModifier;
    spA->AddModifier(spShared);
    spB->AddModifier(spShared);
    EXPECT_FALSE(SaveAndLoadAll({spA, spB}));
    EXPECT_TRUE(SaveAndLoadAll({spA}));
}

TEST_F(PSysBadLinkTest, AFieldObjectTheFileDoesNotHoldFailsTheLoad) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(1);
    NiNodePtr spLoose = new NiNode;
    auto* pkField = new NiPSysGravityFieldModifier;
    pkField->SetFieldObj(spLoose);
    spSystem->AddModifier(pkField);
    EXPECT_TRUE(SaveAndLoadAll({spSystem, spLoose}));
    EXPECT_FALSE(SaveAndLoadAll({spSystem, spLoose}, true));
}

TEST_F(PSysBadLinkTest, AColliderWhoseManagerDoesNotHoldItFailsTheLoad) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(1);
    auto* pkHolder = new NiPSysColliderManager;
    auto* pkOther = new NiPSysColliderManager;
    auto* pkCollider = new NiPSysSphericalCollider;
    pkHolder->SetColliders(pkCollider);
    pkCollider->SetManager(pkHolder);
    spSystem->AddModifier(pkHolder);
    spSystem->AddModifier(pkOther);
    EXPECT_TRUE(SaveAndLoadAll({spSystem}));
    pkCollider->SetManager(pkOther);
    EXPECT_FALSE(SaveAndLoadAll({spSystem}));
}

// A sphere that can close a loop (which SetNext refuses) and saves as a
// plain sphere.
class NiLoopingSphere : public NiPSysSphericalCollider {
    NiDeclareRTTI;

public:
    void ForceNext(NiPSysCollider* pkNext) { m_spNext = pkNext; }
    const NiRTTI* GetSaveClassRecord() override { return &NiPSysSphericalCollider::ms_RTTI; }
};
NiImplementRTTI(NiLoopingSphere, NiPSysSphericalCollider);

TEST_F(PSysBadLinkTest, ACyclicColliderChainFailsTheLoadAndSetNextRefusesIt) {
    NiRefPtr<NiLoopingSphere> spFirst = new NiLoopingSphere;
    NiRefPtr<NiLoopingSphere> spSecond = new NiLoopingSphere;
    EXPECT_TRUE(spFirst->SetNext(spSecond));
    EXPECT_FALSE(spSecond->SetNext(spFirst));
    EXPECT_FALSE(spFirst->SetNext(spFirst));
    EXPECT_EQ(spSecond->GetNext(), nullptr);

    NiRefPtr<NiPSysColliderManager> spManager = new NiPSysColliderManager;
    spManager->SetColliders(spFirst);
    spSecond->ForceNext(spFirst);
    EXPECT_FALSE(SaveAndLoadAll({spManager}));
    spSecond->ForceNext(nullptr);
    EXPECT_TRUE(SaveAndLoadAll({spManager}));
}

}  // namespace psys_stream_test
