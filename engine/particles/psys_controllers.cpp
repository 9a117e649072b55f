#include "engine/particles/psys_controllers.h"

#include "engine/animation/interpolators.h"
#include "engine/main/object_net.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"

NiImplementRTTI(NiPSysModifierCtlr, NiSingleInterpController);
NiImplementRTTI(NiPSysEmitterCtlr, NiPSysModifierCtlr);
NiImplementRTTI(NiPSysEmitterCtlrData, NiObject);
NiImplementCreateObject(NiPSysEmitterCtlrData);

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

void NiPSysEmitterCtlrData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    m_kBirthRateKeys.Load(kStream, true);
    const bool bTypeInFile = kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 104);
    m_kVisibilityKeys.Load(kStream, true, bTypeInFile, NiAnimationKey::HOLDKEY);
}

void NiPSysEmitterCtlrData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    m_kBirthRateKeys.Save(kStream);
    m_kVisibilityKeys.Save(kStream);
}

bool NiPSysEmitterCtlrData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject) || !NiIsKindOf<NiPSysEmitterCtlrData>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysEmitterCtlrData*>(pkObject);
    return m_kBirthRateKeys.IsEqual(pkOther->m_kBirthRateKeys) &&
           m_kVisibilityKeys.IsEqual(pkOther->m_kVisibilityKeys);
}

void NiPSysEmitterCtlrData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    static const char* const s_apcKeyTypes[] = {"LINKEY", "BEZKEY", "TCBKEY"};
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysEmitterCtlrData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("Num Birth Rate Keys", GetNumBirthRateKeys()));
    const std::uint32_t uiType = GetBirthRateKeyType();
    pkStrings->Add(NiGetViewerStringText("Birth Rate Key Type",
                                         uiType >= 1 && uiType <= 3 ? s_apcKeyTypes[uiType - 1] : "Unknown"));
    pkStrings->Add(NiGetViewerStringUnsigned("Num Emitter Active Keys", GetNumVisibilityKeys()));
}
