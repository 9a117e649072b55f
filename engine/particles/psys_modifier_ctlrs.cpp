#include "engine/particles/psys_modifier_ctlrs.h"

#include "engine/animation/bool_timeline_interpolator.h"
#include "engine/animation/key_interpolators.h"
#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/psys_emitter.h"
#include "engine/particles/psys_fields.h"
#include "engine/particles/psys_force_modifiers.h"
#include "engine/particles/psys_life_modifiers.h"

NiImplementRTTI(NiPSysModifierBoolCtlr, NiPSysModifierCtlr);
NiImplementRTTI(NiPSysModifierFloatCtlr, NiPSysModifierCtlr);
NiImplementRTTI(NiPSysModifierActiveCtlr, NiPSysModifierBoolCtlr);
NiImplementCreateObject(NiPSysModifierActiveCtlr);

namespace ni_psys_modifier_ctlrs {

float Unit(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

}  // namespace ni_psys_modifier_ctlrs

// ---- bool

void NiPSysModifierBoolCtlr::Update(float fTime) {
    if (!BeginUpdate(fTime) || !m_pkModifier) {
        return;
    }
    bool bValue = false;
    if (m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, bValue)) {
        SetModifierValue(bValue);
    }
}

NiInterpolator* NiPSysModifierBoolCtlr::MakePoseInterpolator(std::uint16_t) {
    bool bValue = false;
    GetModifierValue(bValue);
    return new NiBoolInterpolator(bValue);
}

void NiPSysModifierBoolCtlr::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    if (auto* pkPose = NiDynamicCast<NiBoolInterpolator>(pkInterpolator)) {
        bool bValue = false;
        GetModifierValue(bValue);
        pkPose->SetPoseValue(bValue);
    }
}

NiBlendInterpolator* NiPSysModifierBoolCtlr::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                   bool, float fWeightThreshold,
                                                                   std::uint8_t ucArraySize) {
    return new NiBlendBoolInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiPSysModifierBoolCtlr::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsBoolValueSupported();
}

void NiPSysModifierBoolCtlr::LoadBinary(NiStream& kStream) {
    NiPSysModifierCtlr::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiPSysModifierBoolCtlr::LinkObject(NiStream& kStream) {
    NiPSysModifierCtlr::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiBoolTimelineInterpolator(kStream.GetLinkedObject<NiBoolData>()));
    }
}

void NiPSysModifierBoolCtlr::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifierCtlr::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysModifierBoolCtlr::ms_RTTI.GetName()));
}

// ---- float

void NiPSysModifierFloatCtlr::Update(float fTime) {
    if (!BeginUpdate(fTime) || !m_pkModifier) {
        return;
    }
    float fValue = 0.0f;
    if (m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
        SetModifierValue(fValue);
    }
}

NiInterpolator* NiPSysModifierFloatCtlr::MakePoseInterpolator(std::uint16_t) {
    float fValue = 0.0f;
    GetModifierValue(fValue);
    return new NiFloatInterpolator(fValue);
}

void NiPSysModifierFloatCtlr::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    if (auto* pkPose = NiDynamicCast<NiFloatInterpolator>(pkInterpolator)) {
        float fValue = 0.0f;
        GetModifierValue(fValue);
        pkPose->SetPoseValue(fValue);
    }
}

NiBlendInterpolator* NiPSysModifierFloatCtlr::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                    bool, float fWeightThreshold,
                                                                    std::uint8_t ucArraySize) {
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiPSysModifierFloatCtlr::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsFloatValueSupported();
}

void NiPSysModifierFloatCtlr::LoadBinary(NiStream& kStream) {
    NiPSysModifierCtlr::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiPSysModifierFloatCtlr::LinkObject(NiStream& kStream) {
    NiPSysModifierCtlr::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiFloatInterpolator(kStream.GetLinkedObject<NiFloatData>()));
    }
}

void NiPSysModifierFloatCtlr::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifierCtlr::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysModifierFloatCtlr::ms_RTTI.GetName()));
}

// ---- active flag

void NiPSysModifierActiveCtlr::GetModifierValue(bool& bValue) {
    if (m_pkModifier) {
        bValue = m_pkModifier->GetActive();
    }
}

void NiPSysModifierActiveCtlr::SetModifierValue(bool bValue) {
    if (m_pkModifier && m_pkModifier->GetActive() != bValue) {
        m_pkModifier->SetActive(bValue);
    }
}

NiObject* NiPSysModifierActiveCtlr::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysModifierActiveCtlr;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiPSysModifierActiveCtlr::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifierBoolCtlr::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysModifierActiveCtlr::ms_RTTI.GetName()));
}

// ---- the float controllers: class, modifier class, field getter and setter,
// and the value's clamp to [0, 1].

#define NiImplementPSysFloatCtlr(classname, modifierclass, getter, setter, clamp)      \
    NiImplementRTTI(classname, NiPSysModifierFloatCtlr);                               \
    NiImplementCreateObject(classname);                                                \
    void classname::GetModifierValue(float& fValue) {                                  \
        if (auto* pkModifier = NiDynamicCast<modifierclass>(m_pkModifier)) {           \
            fValue = pkModifier->getter();                                             \
        }                                                                              \
    }                                                                                  \
    void classname::SetModifierValue(float fValue) {                                   \
        if (auto* pkModifier = NiDynamicCast<modifierclass>(m_pkModifier)) {           \
            pkModifier->setter(clamp ? ni_psys_modifier_ctlrs::Unit(fValue) : fValue); \
        }                                                                              \
    }                                                                                  \
    bool classname::IsInterpTargetSupported(NiObjectNET* pkTarget) const {             \
        return NiPSysModifierFloatCtlr::IsInterpTargetSupported(pkTarget) &&           \
               NiIsKindOf<modifierclass>(FindTargetModifier(pkTarget));                \
    }                                                                                  \
    NiObject* classname::CreateClone(NiCloningProcess& kCloning) {                     \
        auto* pkClone = new classname;                                                 \
        CopyMembers(pkClone, kCloning);                                                \
        return pkClone;                                                                \
    }                                                                                  \
    void classname::GetViewerStrings(NiViewerStringsArray* pkStrings) {                \
        NiPSysModifierFloatCtlr::GetViewerStrings(pkStrings);                          \
        pkStrings->Add(NiGetViewerStringHeader(classname::ms_RTTI.GetName()));         \
    }

NiImplementPSysFloatCtlr(NiPSysInitialRotSpeedVarCtlr, NiPSysRotationModifier, GetInitialRotSpeedVar,
                         SetInitialRotSpeedVar,
                         false) NiImplementPSysFloatCtlr(NiPSysInitialRotSpeedCtlr, NiPSysRotationModifier,
                                                         GetInitialRotSpeed, SetInitialRotSpeed, false)
    NiImplementPSysFloatCtlr(NiPSysInitialRotAngleVarCtlr, NiPSysRotationModifier, GetInitialRotAngleVar,
                             SetInitialRotAngleVar, false) NiImplementPSysFloatCtlr(NiPSysInitialRotAngleCtlr,
                                                                                    NiPSysRotationModifier,
                                                                                    GetInitialRotAngle,
                                                                                    SetInitialRotAngle, false)
        NiImplementPSysFloatCtlr(NiPSysGravityStrengthCtlr, NiPSysGravityModifier, GetStrength, SetStrength,
                                 false) NiImplementPSysFloatCtlr(NiPSysFieldMaxDistanceCtlr,
                                                                 NiPSysFieldModifier, GetMaxDistance,
                                                                 SetMaxDistance, false)
            NiImplementPSysFloatCtlr(NiPSysFieldMagnitudeCtlr, NiPSysFieldModifier, GetMagnitude,
                                     SetMagnitude, false) NiImplementPSysFloatCtlr(NiPSysFieldAttenuationCtlr,
                                                                                   NiPSysFieldModifier,
                                                                                   GetAttenuation,
                                                                                   SetAttenuation, false)
                NiImplementPSysFloatCtlr(NiPSysEmitterSpeedCtlr, NiPSysEmitter, GetSpeed, SetSpeed, false)
                    NiImplementPSysFloatCtlr(NiPSysEmitterPlanarAngleVarCtlr, NiPSysEmitter,
                                             GetPlanarAngleVar, SetPlanarAngleVar, false)
                        NiImplementPSysFloatCtlr(NiPSysEmitterPlanarAngleCtlr, NiPSysEmitter, GetPlanarAngle,
                                                 SetPlanarAngle, false)
                            NiImplementPSysFloatCtlr(NiPSysEmitterLifeSpanCtlr, NiPSysEmitter, GetLifeSpan,
                                                     SetLifeSpan, false)
                                NiImplementPSysFloatCtlr(NiPSysEmitterInitialRadiusCtlr, NiPSysEmitter,
                                                         GetInitialRadius, SetInitialRadius, false)
                                    NiImplementPSysFloatCtlr(NiPSysEmitterDeclinationVarCtlr, NiPSysEmitter,
                                                             GetDeclinationVar, SetDeclinationVar, false)
                                        NiImplementPSysFloatCtlr(NiPSysEmitterDeclinationCtlr, NiPSysEmitter,
                                                                 GetDeclination, SetDeclination, false)
                                            NiImplementPSysFloatCtlr(NiPSysAirFieldSpreadCtlr,
                                                                     NiPSysAirFieldModifier, GetSpread,
                                                                     SetSpread, true)
                                                NiImplementPSysFloatCtlr(NiPSysAirFieldInheritVelocityCtlr,
                                                                         NiPSysAirFieldModifier,
                                                                         GetInheritVelocity,
                                                                         SetInheritVelocity, true)
                                                    NiImplementPSysFloatCtlr(NiPSysAirFieldAirFrictionCtlr,
                                                                             NiPSysAirFieldModifier,
                                                                             GetAirFriction, SetAirFriction,
                                                                             true)

#undef NiImplementPSysFloatCtlr
