#include "engine/main/shadow/shadow_click_generator.h"

#include "engine/main/dynamic_effect.h"
#include "engine/main/shadow_generator.h"

NiShadowClickGenerator::~NiShadowClickGenerator() { m_kRenderClicks.RemoveAll(); }

void NiShadowClickGenerator::AddShadowRenderClick(NiShadowRenderClick* pkClick) {
    if (pkClick) {
        m_kRenderClicks.Add(pkClick);
    }
}

void NiShadowClickGenerator::DispatchShadowGenerator(NiShadowGenerator* pkGenerator) {
    NiDynamicEffect* pkEffect = pkGenerator ? pkGenerator->GetAssignedDynamicEffect() : nullptr;
    if (!pkEffect) {
        return;
    }
    switch (pkEffect->GetEffectType()) {
        case NiDynamicEffect::POINT_LIGHT:
        case NiDynamicEffect::SHADOWPOINT_LIGHT:
            HandlePointLight(pkGenerator);
            break;
        case NiDynamicEffect::DIR_LIGHT:
        case NiDynamicEffect::SHADOWDIR_LIGHT:
            HandleDirectionalLight(pkGenerator);
            break;
        case NiDynamicEffect::SPOT_LIGHT:
        case NiDynamicEffect::SHADOWSPOT_LIGHT:
            HandleSpotLight(pkGenerator);
            break;
        default:
            break;
    }
}
