#include "engine/particles/psys_controllers.h"

#include "engine/animation/interpolators.h"
#include "engine/main/object_net.h"
#include "engine/particles/particle_system.h"

NiImplementRTTI(NiPSysModifierCtlr, NiSingleInterpController);
NiImplementRTTI(NiPSysEmitterCtlr, NiPSysModifierCtlr);
NiImplementRTTI(NiPSysEmitterCtlrData, NiObject);

void NiPSysModifierCtlr::GetModifierPointerByName() {
    auto* pkSystem = NiDynamicCast<NiParticleSystem>(static_cast<NiObject*>(m_pkTarget));
    m_pkModifier = pkSystem ? pkSystem->GetModifierByName(m_kModifierName) : nullptr;
}

bool NiPSysModifierCtlr::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiParticleSystem::ms_RTTI, static_cast<NiObject*>(pkTarget));
}

namespace psys_controllers_detail {

// The interpolator itself when it is of the plain kind; the highest-weighted
// item of the highest normalised weight when it is the matching blend.
template <typename Plain, typename Blend>
Plain* EffectiveInterpolator(NiInterpolator* pkInterpolator) {
    if (auto* pkPlain = NiDynamicCast<Plain>(pkInterpolator)) {
        return pkPlain;
    }
    if (auto* pkBlend = NiDynamicCast<Blend>(pkInterpolator)) {
        pkBlend->NormalizeWeights();
        return NiDynamicCast<Plain>(pkBlend->GetInterpolator(pkBlend->GetTopWeightIndex()));
    }
    return nullptr;
}

}  // namespace psys_controllers_detail

NiFloatInterpolator* NiPSysEmitterCtlr::GetEffectiveBirthRateInterpolator() const {
    return psys_controllers_detail::EffectiveInterpolator<NiFloatInterpolator, NiBlendFloatInterpolator>(
        m_spSlotInterp);
}

NiBoolInterpolator* NiPSysEmitterCtlr::GetEffectiveVisibilityInterpolator() const {
    return psys_controllers_detail::EffectiveInterpolator<NiBoolInterpolator, NiBlendBoolInterpolator>(
        m_spVisibilityInterpolator);
}
