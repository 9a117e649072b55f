#include "engine/main/shadow_manager.h"

#include "engine/main/dynamic_effect.h"
#include "engine/main/shadow/shadow_click_generator.h"
#include "engine/main/shadow_generator.h"

NiShadowManager* NiShadowManager::ms_pkManager = nullptr;

// -------------------------------------------------------- NiShadowTechnique

NiShadowTechnique::NiShadowTechnique(const NiSharedString& kName, const float afBackFaceBias[LIGHT_KINDS],
                                     const float afFrontFaceBias[LIGHT_KINDS])
    : m_kName(kName) {
    for (std::uint32_t i = 0; i < LIGHT_KINDS; ++i) {
        m_afDefaultDepthBias[i] = afBackFaceBias[i];
        m_afDefaultDepthBias[LIGHT_KINDS + i] = afFrontFaceBias[i];
    }
}

float NiShadowTechnique::GetDefaultDepthBias(std::uint32_t uiLightKind, bool bRenderBackfaces) const {
    if (uiLightKind >= LIGHT_KINDS) {
        return 0.0f;
    }
    return m_afDefaultDepthBias[(bRenderBackfaces ? 0 : LIGHT_KINDS) + uiLightKind];
}

// ------------------------------------------------------------- shadow maps

NiShadowMap::NiShadowMap() : m_usFlags(SINGLE), m_spRenderClick(new NiShadowRenderClick) {}

NiShadowCubeMap::NiShadowCubeMap() : NiShadowMap(CUBE) {
    for (auto& spClick : m_aspFaceClicks) {
        spClick = new NiShadowRenderClick;
    }
}

// ---------------------------------------------------------- NiShadowManager

void NiShadowManager::Initialize() {
    if (!ms_pkManager) {
        ms_pkManager = new NiShadowManager;
    }
}

void NiShadowManager::Shutdown() {
    NiShadowManager* pkManager = ms_pkManager;
    // Generators released from here on find no manager to give maps back to.
    ms_pkManager = nullptr;
    delete pkManager;
}

NiShadowManager::~NiShadowManager() {
    m_spActiveClickGenerator = nullptr;
    m_kGenerators.RemoveAll();
    m_kAvailableMaps.RemoveAll();
    m_kAvailableCubeMaps.RemoveAll();
}

void NiShadowManager::SetKnownShadowTechnique(std::uint32_t uiIndex, NiShadowTechnique* pkTechnique) {
    if (uiIndex < MAX_KNOWN_SHADOWTECHNIQUES) {
        m_aspTechniques[uiIndex] = pkTechnique;
    }
}

bool NiShadowManager::IsListed(const NiShadowGenerator* pkGenerator) const {
    return m_kGenerators.FindPos(pkGenerator) != nullptr;
}

std::uint32_t NiShadowManager::GetActiveGeneratorCount() const {
    std::uint32_t uiCount = 0;
    for (NiTListIterator kPos = m_kGenerators.GetHeadPos(); kPos; kPos = m_kGenerators.GetNextPos(kPos)) {
        if (m_kGenerators.Get(kPos)->GetActive()) {
            ++uiCount;
        }
    }
    return uiCount;
}

void NiShadowManager::SetActiveShadowClickGenerator(NiShadowClickGenerator* pkGenerator) {
    m_spActiveClickGenerator = pkGenerator;
}

NiShadowClickGenerator* NiShadowManager::GetActiveShadowClickGenerator() const {
    return m_spActiveClickGenerator;
}

bool NiShadowManager::AddShadowGenerator(NiShadowGenerator* pkGenerator) {
    NiDynamicEffect* pkEffect = pkGenerator ? pkGenerator->GetAssignedDynamicEffect() : nullptr;
    if (!pkEffect) {
        return false;
    }
    if (IsListed(pkGenerator)) {
        return true;
    }
    pkEffect->SetShadowGenerator(pkGenerator);
    const bool bActivate = pkEffect->GetSwitch() && GetActiveGeneratorCount() < m_uiMaxActiveGenerators;
    m_kGenerators.AddTail(pkGenerator);
    pkGenerator->SetActive(bActivate, false);
    if (m_spActiveClickGenerator) {
        m_spActiveClickGenerator->DispatchShadowGenerator(pkGenerator);
    }
    return true;
}

void NiShadowManager::RemoveShadowGenerator(NiShadowGenerator* pkGenerator) {
    if (NiTListIterator kPos = m_kGenerators.FindPos(pkGenerator)) {
        // The list's reference may be the last one.
        m_kGenerators.RemovePos(kPos);
    }
}

bool NiShadowManager::ActivationChanged(NiShadowGenerator* pkGenerator, bool bActive) {
    if (!bActive) {
        return true;
    }
    std::uint32_t uiActive = GetActiveGeneratorCount();
    if (pkGenerator && pkGenerator->GetActive() && IsListed(pkGenerator)) {
        --uiActive;
    }
    return uiActive < m_uiMaxActiveGenerators;
}

void NiShadowManager::ReturnShadowMap(NiShadowMap* pkMap) {
    if (!pkMap) {
        return;
    }
    NiShadowMapList& kList = pkMap->GetKind() == NiShadowMap::CUBE ? m_kAvailableCubeMaps : m_kAvailableMaps;
    if (!kList.FindPos(pkMap)) {
        kList.AddTail(pkMap);
    }
}

bool NiShadowManager::TakeShadowMap(NiShadowMap* pkMap, NiTListIterator kPos) {
    if (!pkMap) {
        return false;
    }
    NiShadowMapList& kList = pkMap->GetKind() == NiShadowMap::CUBE ? m_kAvailableCubeMaps : m_kAvailableMaps;
    if (!kPos || kList.Get(kPos) != pkMap) {
        kPos = kList.FindPos(pkMap);
    }
    if (!kPos) {
        return false;
    }
    kList.RemovePos(kPos);
    return true;
}
