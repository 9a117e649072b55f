#include "engine/main/effect_state.h"

#include "engine/main/texture_effect.h"

NiEffectState::~NiEffectState() {
    m_kLights.RemoveAll();
    m_kProjLights.RemoveAll();
    m_kProjShadows.RemoveAll();
}

void NiEffectState::AddSorted(NiDynamicEffectList& kList, NiDynamicEffect* pkEffect) {
    NiTListIterator kPos = kList.GetHeadPos();
    while (kPos && kList.Get(kPos)->GetIndex() < pkEffect->GetIndex()) {
        kPos = kList.GetNextPos(kPos);
    }
    if (kPos && kList.Get(kPos)->GetIndex() == pkEffect->GetIndex()) {
        return;
    }
    kList.InsertBefore(kPos, pkEffect);
}

void NiEffectState::AddEffect(NiDynamicEffect* pkEffect) {
    if (!pkEffect) {
        return;
    }
    if (pkEffect->GetEffectType() < NiDynamicEffect::TEXTURE_EFFECT) {
        AddSorted(m_kLights, pkEffect);
        return;
    }
    auto* pkTexture = NiDynamicCast<NiTextureEffect>(pkEffect);
    if (!pkTexture) {
        return;
    }
    switch (pkTexture->GetTextureType()) {
        case NiTextureEffect::PROJECTED_LIGHT:
            AddSorted(m_kProjLights, pkEffect);
            break;
        case NiTextureEffect::PROJECTED_SHADOW:
            AddSorted(m_kProjShadows, pkEffect);
            break;
        case NiTextureEffect::ENVIRONMENT_MAP:
            m_spEnvMap = pkEffect;
            break;
        case NiTextureEffect::FOG_MAP:
            m_spFogMap = pkEffect;
            break;
        default:
            return;
    }
    m_bTextureEffects = true;
}

void NiEffectState::RemoveEffect(NiDynamicEffect* pkEffect) {
    if (!pkEffect) {
        return;
    }
    NiDynamicEffectPtr spHold = pkEffect;
    m_kLights.Remove(pkEffect);
    m_kProjLights.Remove(pkEffect);
    m_kProjShadows.Remove(pkEffect);
    if (m_spEnvMap == pkEffect) {
        m_spEnvMap = nullptr;
    }
    if (m_spFogMap == pkEffect) {
        m_spFogMap = nullptr;
    }
    UpdateTextureEffectsFlag();
}

void NiEffectState::UpdateTextureEffectsFlag() {
    m_bTextureEffects = !m_kProjLights.IsEmpty() || !m_kProjShadows.IsEmpty() || m_spEnvMap || m_spFogMap;
}

NiEffectState* NiEffectState::Copy() const {
    auto* pkCopy = new NiEffectState;
    pkCopy->m_bTextureEffects = m_bTextureEffects;
    const NiDynamicEffectList* apkFrom[] = {&m_kLights, &m_kProjLights, &m_kProjShadows};
    NiDynamicEffectList* apkTo[] = {&pkCopy->m_kLights, &pkCopy->m_kProjLights, &pkCopy->m_kProjShadows};
    for (int i = 0; i < 3; ++i) {
        for (NiTListIterator kPos = apkFrom[i]->GetHeadPos(); kPos; kPos = apkFrom[i]->GetNextPos(kPos)) {
            apkTo[i]->AddTail(apkFrom[i]->Get(kPos));
        }
    }
    pkCopy->m_spEnvMap = m_spEnvMap;
    pkCopy->m_spFogMap = m_spFogMap;
    return pkCopy;
}

NiEffectStatePtr NiLightsOnlyEffectState(NiEffectState* pkParentState) {
    if (!pkParentState) {
        return nullptr;
    }
    if (pkParentState->GetProjectedLights().IsEmpty() && pkParentState->GetProjectedShadows().IsEmpty() &&
        !pkParentState->GetEnvironmentMap() && !pkParentState->GetFogMap()) {
        return pkParentState;
    }
    NiEffectStatePtr spState = new NiEffectState;
    const NiDynamicEffectList& kLights = pkParentState->GetLights();
    for (NiTListIterator kPos = kLights.GetHeadPos(); kPos; kPos = kLights.GetNextPos(kPos)) {
        spState->AddEffect(kLights.Get(kPos));
    }
    return spState;
}
