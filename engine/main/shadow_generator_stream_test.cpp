#include "engine/main/shadow_generator.h"

#include "engine/main/lights.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/scene_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace shadow_generator_stream_test {

class ShadowGeneratorStreamTest : public NiStreamTest {
protected:
    void SetUp() override {
        NiStreamTest::SetUp();
        MakeManager();
    }
    void TearDown() override {
        NiShadowManager::Shutdown();
        NiStreamTest::TearDown();
    }

    // A manager whose first technique ("Standard") sits in slot 1.
    static void MakeManager() {
        NiShadowManager::Initialize();
        const float afBias[3] = {0.1f, 0.2f, 0.3f};
        NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
        pkManager->SetKnownShadowTechnique(1, new NiShadowTechnique("Standard", afBias, afBias));
        pkManager->SetKnownShadowTechnique(2, new NiShadowTechnique("Blurred", afBias, afBias));
    }
};

// A generator record: technique, flags, node links, effect link, bias, size
// hint and (from 20.3.0.7) the three parameters.
struct GeneratorRecord {
    std::uint32_t m_uiTechnique = NIF_NULL_LINK;
    std::uint16_t m_usFlags = 0x03DB;
    std::vector<std::uint32_t> m_kCasters;
    std::vector<std::uint32_t> m_kReceivers;
    std::uint32_t m_uiEffect = NIF_NULL_LINK;
    float m_fBias = 0.125f;
    std::uint16_t m_usSizeHint = 512;
    float m_afParameters[3] = {1.0f, 2.0f, 3.0f};

    std::vector<std::uint8_t> Write(const NifFixtureWriter& kFile) const {
        NifRecordWriter kRecord = kFile.Record();
        kRecord.U32(m_uiTechnique).U16(m_usFlags);
        kRecord.U32(static_cast<std::uint32_t>(m_kCasters.size()));
        for (std::uint32_t ui : m_kCasters) {
            kRecord.U32(ui);
        }
        kRecord.U32(static_cast<std::uint32_t>(m_kReceivers.size()));
        for (std::uint32_t ui : m_kReceivers) {
            kRecord.U32(ui);
        }
        kRecord.U32(m_uiEffect).F32(m_fBias).U16(m_usSizeHint);
        if (kFile.GetVersion() >= NifVersion(20, 3, 0, 7)) {
            kRecord.F32(m_afParameters[0]).F32(m_afParameters[1]).F32(m_afParameters[2]);
        }
        return kRecord.Data();
    }
};

std::vector<std::uint8_t> DirectionalLightRecord(NifFixtureWriter& kFile) {
    NifRecordWriter kRecord = NifNamedRecord(kFile, "sun");
    NifWriteAVObjectFields(kRecord, {});
    NifWriteDynamicEffectFields(kRecord, kFile, true, {});
    for (int i = 0; i < 10; ++i) {
        kRecord.F32(1.0f);  // dimmer and three colours
    }
    return kRecord.Data();
}

// A file of a node (0), a directional light (1) and the generator (2), whose
// effect link defaults to the light.
struct GeneratorFile {
    explicit GeneratorFile(std::uint32_t uiVersion = NifVersion(20, 3, 0, 9)) : m_kFile(uiVersion) {
        m_kRecord.m_uiTechnique = m_kFile.AddString("Standard");
        m_kRecord.m_uiEffect = 1;
        m_kRecord.m_kCasters = {0};
    }
    std::vector<std::uint8_t> Build() {
        const std::uint16_t usNode = m_kFile.AddClass("NiNode");
        const std::uint16_t usLight = m_kFile.AddClass("NiDirectionalLight");
        const std::uint16_t usGenerator = m_kFile.AddClass("NiShadowGenerator");
        m_kFile.AddObject(usNode, NifWriteNode(m_kFile, "caster", {}));
        m_kFile.AddObject(usLight, DirectionalLightRecord(m_kFile));
        m_kFile.AddObject(usGenerator, m_kRecord.Write(m_kFile));
        m_kFile.AddTopObject(0);
        m_kFile.AddTopObject(1);
        m_kFile.AddTopObject(2);
        return m_kFile.Build();
    }
    NifFixtureWriter m_kFile;
    GeneratorRecord m_kRecord;
};

TEST_F(ShadowGeneratorStreamTest, RoundTrip) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiNode> spCaster = new NiNode;
    NiRefPtr<NiNode> spReceiver = new NiNode;
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    spRoot->AttachChild(spCaster);
    spRoot->AttachChild(spReceiver);
    spRoot->AttachChild(spSpot);
    auto* pkGenerator = new NiShadowGenerator(spSpot);
    pkGenerator->SetShadowTechnique(NiShadowManager::GetShadowManager()->GetKnownShadowTechnique(2));
    ASSERT_TRUE(NiShadowManager::GetShadowManager()->AddShadowGenerator(pkGenerator));
    pkGenerator->AttachUnaffectedCasterNode(spCaster);
    pkGenerator->AttachUnaffectedCasterNode(spReceiver);
    pkGenerator->AttachUnaffectedReceiverNode(spReceiver);
    pkGenerator->SetDepthBias(0.75f);
    pkGenerator->SetSizeHint(2048);
    for (std::uint32_t i = 0; i < 3; ++i) {
        pkGenerator->SetShadowParameter(i, 0.5f * static_cast<float>(i + 1));
    }
    pkGenerator->SetFlags(pkGenerator->GetFlags() | NiShadowGenerator::SIZE_HINT_BIT);

    NiObjectPtr spLoaded = SaveAndLoad(spRoot);
    auto* pkRoot = NiDynamicCast<NiNode>(spLoaded);
    ASSERT_NE(pkRoot, nullptr) << m_pkStream->GetLastErrorMessage();
    auto* pkSpot = NiDynamicCast<NiSpotLight>(pkRoot->GetAt(2));
    ASSERT_NE(pkSpot, nullptr);
    NiShadowGenerator* pkLoaded = pkSpot->GetShadowGenerator();
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_NE(pkLoaded, pkGenerator);
    EXPECT_EQ(pkLoaded->GetAssignedDynamicEffect(), pkSpot);
    EXPECT_TRUE(NiShadowManager::GetShadowManager()->IsListed(pkLoaded));
    EXPECT_EQ(pkSpot->GetEffectType(), 7);
    EXPECT_EQ(pkLoaded->GetShadowTechnique(), pkGenerator->GetShadowTechnique());
    EXPECT_EQ(pkLoaded->GetFlags(), pkGenerator->GetFlags());
    EXPECT_EQ(pkLoaded->GetDepthBias(), 0.75f);
    EXPECT_EQ(pkLoaded->GetSizeHint(), 2048);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pkLoaded->GetShadowParameter(i), 0.5f * static_cast<float>(i + 1));
    }
    // The lists keep their order.
    const NiShadowNodeList& kCasters = pkLoaded->GetUnaffectedCasterNodeList();
    ASSERT_EQ(kCasters.GetSize(), 2u);
    EXPECT_EQ(kCasters.GetHead(), pkRoot->GetAt(1));
    EXPECT_EQ(kCasters.GetTail(), pkRoot->GetAt(0));
    ASSERT_EQ(pkLoaded->GetUnaffectedReceiverNodeList().GetSize(), 1u);
    EXPECT_EQ(pkLoaded->GetUnaffectedReceiverNodeList().GetHead(), pkRoot->GetAt(1));
}

TEST_F(ShadowGeneratorStreamTest, TechniqueByNameHandleElseTheFirst) {
    struct Case {
        const char* m_pcName;
        const char* m_pcExpected;
    };
    for (Case k : {Case{"Blurred", "Blurred"}, Case{"Standard", "Standard"}, Case{"Unknown", "Standard"}}) {
        GeneratorFile kFile;
        kFile.m_kRecord.m_uiTechnique = kFile.m_kFile.AddString(k.m_pcName);
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        auto* pkGenerator = NiDynamicCast<NiShadowGenerator>(m_pkStream->GetObjectAt(2));
        ASSERT_NE(pkGenerator, nullptr);
        ASSERT_NE(pkGenerator->GetShadowTechnique(), nullptr);
        EXPECT_STREQ(pkGenerator->GetShadowTechnique()->GetName(), k.m_pcExpected) << k.m_pcName;
        EXPECT_EQ(pkGenerator->GetUnaffectedCasterNodeList().GetHead(), m_pkStream->GetObjectAt(0));
        auto* pkLight = NiDynamicCast<NiDirectionalLight>(m_pkStream->GetObjectAt(1));
        EXPECT_EQ(pkLight->GetShadowGenerator(), pkGenerator);
        EXPECT_EQ(pkLight->GetEffectType(), 6);
    }
}

TEST_F(ShadowGeneratorStreamTest, OlderFilesHaveNoShadowParameters) {
    for (std::uint32_t uiVersion : {NifVersion(20, 2, 0, 7), NifVersion(20, 3, 0, 7)}) {
        GeneratorFile kFile(uiVersion);
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        auto* pkGenerator = NiDynamicCast<NiShadowGenerator>(m_pkStream->GetObjectAt(2));
        ASSERT_NE(pkGenerator, nullptr);
        const float fExpected = uiVersion >= NifVersion(20, 3, 0, 7) ? 3.0f : 0.0f;
        EXPECT_EQ(pkGenerator->GetShadowParameter(2), fExpected);
        EXPECT_EQ(pkGenerator->GetDepthBias(), 0.125f);
        EXPECT_EQ(pkGenerator->GetSizeHint(), 512);
    }
}

TEST_F(ShadowGeneratorStreamTest, LinksThatAreNotNodesOrEffectsFailTheLoad) {
    struct Case {
        const char* m_pcName;
        std::vector<std::uint32_t> m_kCasters;
        std::vector<std::uint32_t> m_kReceivers;
        std::uint32_t m_uiEffect;
    };
    const Case akCases[] = {
        {"caster is a light", {1}, {}, 1},
        {"receiver is the generator", {0}, {2}, 1},
        {"effect is a node", {0}, {0}, 0},
    };
    for (const Case& kCase : akCases) {
        NiQuietEngineLog kQuiet;
        GeneratorFile kFile;
        kFile.m_kRecord.m_kCasters = kCase.m_kCasters;
        kFile.m_kRecord.m_kReceivers = kCase.m_kReceivers;
        kFile.m_kRecord.m_uiEffect = kCase.m_uiEffect;
        EXPECT_FALSE(LoadBytes(kFile.Build())) << kCase.m_pcName;
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u) << kCase.m_pcName;
    }
    // Null links are skipped; a cut record fails.
    {
        GeneratorFile kFile;
        kFile.m_kRecord.m_kCasters = {NIF_NULL_LINK, 0};
        ASSERT_TRUE(LoadBytes(kFile.Build()));
        auto* pkGenerator = NiDynamicCast<NiShadowGenerator>(m_pkStream->GetObjectAt(2));
        EXPECT_EQ(pkGenerator->GetUnaffectedCasterNodeList().GetSize(), 1u);
    }
    {
        NiQuietEngineLog kQuiet;
        NifFixtureWriter kFile;
        const std::uint16_t usGenerator = kFile.AddClass("NiShadowGenerator");
        NifRecordWriter kRecord = kFile.Record();
        kRecord.U32(NIF_NULL_LINK).U16(0x03DB).U32(0x40000000u);  // caster count beyond the record
        kFile.AddObject(usGenerator, kRecord.Data());
        kFile.AddTopObject(0);
        EXPECT_FALSE(LoadBytes(kFile.Build()));
    }
}

TEST_F(ShadowGeneratorStreamTest, HandOffNeedsEffectManagerAndTechnique) {
    enum class Missing { Effect, Manager, Technique };
    for (Missing eMissing : {Missing::Effect, Missing::Manager, Missing::Technique}) {
        NiShadowManager::Shutdown();
        if (eMissing == Missing::Technique) {
            NiShadowManager::Initialize();
        } else if (eMissing != Missing::Manager) {
            MakeManager();
        }
        NiQuietEngineLog kQuiet;
        GeneratorFile kFile;
        if (eMissing == Missing::Effect) {
            kFile.m_kRecord.m_uiEffect = NIF_NULL_LINK;
        }
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        EXPECT_EQ(NiQuietEngineLog::GetCount(), 1) << static_cast<int>(eMissing);
        auto* pkGenerator = NiDynamicCast<NiShadowGenerator>(m_pkStream->GetObjectAt(2));
        ASSERT_NE(pkGenerator, nullptr);
        EXPECT_EQ(pkGenerator->GetAssignedDynamicEffect(), nullptr);
        auto* pkLight = NiDynamicCast<NiDirectionalLight>(m_pkStream->GetObjectAt(1));
        EXPECT_EQ(pkLight->GetShadowGenerator(), nullptr);
        EXPECT_EQ(pkLight->GetEffectType(), 3);
        if (NiShadowManager* pkManager = NiShadowManager::GetShadowManager()) {
            EXPECT_FALSE(pkManager->IsListed(pkGenerator));
        }
        // Releasing the stream's objects leaves nothing behind.
        delete m_pkStream;
        m_pkStream = nullptr;
    }
}

}  // namespace shadow_generator_stream_test
