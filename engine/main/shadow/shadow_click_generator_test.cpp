#include "engine/main/shadow/shadow_click_generator.h"

#include "engine/engine_testutil.h"
#include "engine/main/lights.h"
#include "engine/main/shadow_generator.h"
#include "engine/main/shadow_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace shadow_click_generator_test {

// Records which handler ran.
class RecordingClickGenerator : public NiShadowClickGenerator {
public:
    bool HandleSpotLight(NiShadowGenerator*) override { return Record("spot"); }
    bool HandlePointLight(NiShadowGenerator*) override { return Record("point"); }
    bool HandleDirectionalLight(NiShadowGenerator*) override { return Record("directional"); }
    bool Record(const char* pcKind) {
        m_kCalls += pcKind;
        m_kCalls += ";";
        return false;
    }
    std::string m_kCalls;
};

// A light of any effect type.
class TypedLight : public NiPointLight {
public:
    explicit TypedLight(std::uint8_t ucType) { m_ucEffectType = ucType; }
};

using ShadowClickGeneratorTest = NiEngineTest;

TEST_F(ShadowClickGeneratorTest, DispatchByEffectType) {
    struct Case {
        std::uint8_t ucType;
        const char* pcCalls;
    };
    const Case akCases[] = {
        {0, ""},      {1, ""},       {2, "point;"},       {3, "directional;"},
        {4, "spot;"}, {5, "point;"}, {6, "directional;"}, {7, "spot;"},
        {8, ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(int(kCase.ucType));
        NiRefPtr<TypedLight> spLight = new TypedLight(kCase.ucType);
        NiShadowGeneratorPtr spGenerator = new NiShadowGenerator(spLight);
        NiRefPtr<RecordingClickGenerator> spClicks = new RecordingClickGenerator;
        spClicks->DispatchShadowGenerator(spGenerator);
        EXPECT_EQ(spClicks->m_kCalls, kCase.pcCalls);
    }
    NiRefPtr<RecordingClickGenerator> spClicks = new RecordingClickGenerator;
    NiShadowGeneratorPtr spLoose = new NiShadowGenerator;
    spClicks->DispatchShadowGenerator(spLoose);
    spClicks->DispatchShadowGenerator(nullptr);
    EXPECT_EQ(spClicks->m_kCalls, "");
}

TEST_F(ShadowClickGeneratorTest, TheManagerHandsEachNewGeneratorToItsClickGenerator) {
    NiShadowManager::Initialize();
    NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
    NiRefPtr<NiSpotLight> spSpot = new NiSpotLight;
    NiRefPtr<NiDirectionalLight> spSun = new NiDirectionalLight;
    EXPECT_TRUE(pkManager->AddShadowGenerator(new NiShadowGenerator(spSpot)));  // no click generator yet

    NiRefPtr<RecordingClickGenerator> spClicks = new RecordingClickGenerator;
    pkManager->SetActiveShadowClickGenerator(spClicks);
    EXPECT_EQ(pkManager->GetActiveShadowClickGenerator(), spClicks.Get());
    EXPECT_TRUE(pkManager->AddShadowGenerator(new NiShadowGenerator(spSun)));
    EXPECT_EQ(spClicks->m_kCalls, "directional;");
    NiShadowManager::Shutdown();
    EXPECT_EQ(spClicks->GetRefCount(), 1u);
}

}  // namespace shadow_click_generator_test
