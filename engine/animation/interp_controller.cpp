#include "engine/animation/interp_controller.h"

#include "engine/main/cloning_process.h"
#include "engine/main/extra_data.h"
#include "engine/main/object_net.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cfloat>

NiImplementRTTI(NiInterpController, NiTimeController);
NiImplementRTTI(NiSingleInterpController, NiInterpController);
NiImplementRTTI(NiFloatInterpController, NiSingleInterpController);
NiImplementRTTI(NiBoolInterpController, NiSingleInterpController);
NiImplementRTTI(NiPoint3InterpController, NiSingleInterpController);
NiImplementRTTI(NiExtraDataController, NiSingleInterpController);

// ---- NiInterpController

NiInterpController::NiInterpController() { SetManagerControlled(false); }

bool NiInterpController::PrepareUpdate(float fTime, NiInterpolator* pkInterpolator) {
    if (GetManagerControlled()) {
        m_fScaledTime = -FLT_MAX;
        return true;
    }
    if (SkipUpdate(fTime)) {
        return pkInterpolator && pkInterpolator->AlwaysUpdate();
    }
    return true;
}

void NiInterpController::UpdateKeyTimeRange() {
    if (!GetManagerControlled()) {
        m_fLoKeyTime = 0.0f;
        m_fHiKeyTime = 0.0f;
    }
}

void NiInterpController::LoadBinary(NiStream& kStream) {
    NiTimeController::LoadBinary(kStream);
    std::uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion >= NiStream::GetVersion(10, 1, 0, 104) && uiVersion < NiStream::GetVersion(10, 1, 0, 109)) {
        bool bManager = false;
        NiStreamLoadBinary(kStream, bManager);
        SetManagerControlled(bManager);
    }
}

void NiInterpController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTimeController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiInterpController::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringBool("IsManagerControlled", GetManagerControlled()));
}

// ---- NiSingleInterpController

bool NiSingleInterpController::IsTargetTypeSupported() const { return IsInterpTargetSupported(m_pkTarget); }

bool NiSingleInterpController::HasLegacyDataLink(const NiStream& kStream) {
    return kStream.GetFileVersion() < NiStream::GetVersion(10, 1, 0, 104);
}

void NiSingleInterpController::AdoptLegacyInterpolator(NiInterpolator* pkInterpolator) {
    m_spSlotInterp = pkInterpolator;
    if (pkInterpolator) {
        pkInterpolator->Collapse();
    }
}

void NiSingleInterpController::UpdateKeyTimeRange() {
    if (GetManagerControlled()) {
        return;
    }
    m_fLoKeyTime = 0.0f;
    m_fHiKeyTime = 0.0f;
    if (m_spSlotInterp) {
        m_spSlotInterp->GetActiveTimeRange(m_fLoKeyTime, m_fHiKeyTime);
    }
}

void NiSingleInterpController::GuaranteeTimeRange(float fStart, float fEnd) {
    if (m_spSlotInterp) {
        m_spSlotInterp->GuaranteeTimeRange(fStart, fEnd);
    }
}

void NiSingleInterpController::LoadBinary(NiStream& kStream) {
    NiInterpController::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 104)) {
        m_spSlotInterp = NiReadLinkOfKind<NiInterpolator>(kStream);
    }
}

bool NiSingleInterpController::RegisterStreamables(NiStream& kStream) {
    if (!NiInterpController::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spSlotInterp) {
        m_spSlotInterp->RegisterStreamables(kStream);
    }
    return true;
}

void NiSingleInterpController::SaveBinary(NiStream& kStream) {
    NiInterpController::SaveBinary(kStream);
    kStream.SaveLinkID(m_spSlotInterp);
}

bool NiSingleInterpController::IsEqual(NiObject* pkObject) {
    if (!NiInterpController::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiSingleInterpController*>(pkObject);
    if (!m_spSlotInterp || !pkOther->m_spSlotInterp) {
        return !m_spSlotInterp && !pkOther->m_spSlotInterp;
    }
    return m_spSlotInterp->IsEqual(pkOther->m_spSlotInterp);
}

void NiSingleInterpController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiSingleInterpController::ms_RTTI.GetName()));
    if (m_spSlotInterp) {
        m_spSlotInterp->GetViewerStrings(pkStrings);
    }
}

void NiSingleInterpController::ProcessClone(NiCloningProcess& kCloning) {
    NiInterpController::ProcessClone(kCloning);
    if (m_spSlotInterp) {
        m_spSlotInterp->ProcessClone(kCloning);
    }
}

void NiSingleInterpController::CopyMembers(NiSingleInterpController* pkDest, NiCloningProcess& kCloning) {
    NiInterpController::CopyMembers(pkDest, kCloning);
    if (m_spSlotInterp) {
        pkDest->m_spSlotInterp = static_cast<NiInterpolator*>(m_spSlotInterp->CreateSharedClone(kCloning));
    }
}

// ---- value kinds: one body for the three bases, by interpolator class

namespace ni_interp_controller_kinds {

// The target's value as the pose of a new interpolator of the kind.
template <class Interp, class Value, class Controller>
NiInterpolator* MakePose(Controller* pkController, void (Controller::*pfnGet)(Value&), Value kValue) {
    (pkController->*pfnGet)(kValue);
    return new Interp(kValue);
}

// The target's value into an interpolator of the kind (others: nothing).
template <class Interp, class Value, class Controller>
void CopyPose(NiInterpolator* pkInterpolator, Controller* pkController, void (Controller::*pfnGet)(Value&),
              Value kValue) {
    if (auto* pkPose = NiDynamicCast<Interp>(pkInterpolator)) {
        (pkController->*pfnGet)(kValue);
        pkPose->SetPoseValue(kValue);
    }
}

bool Supports(NiInterpolator* pkInterpolator, bool (NiInterpolator::*pfnKind)() const) {
    return pkInterpolator && (pkInterpolator->*pfnKind)();
}

}  // namespace ni_interp_controller_kinds

NiInterpolator* NiFloatInterpController::MakePoseInterpolator(std::uint16_t) {
    return ni_interp_controller_kinds::MakePose<NiFloatInterpolator>(
        this, &NiFloatInterpController::GetTargetFloatValue, 0.0f);
}

void NiFloatInterpController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    ni_interp_controller_kinds::CopyPose<NiFloatInterpolator>(
        pkInterpolator, this, &NiFloatInterpController::GetTargetFloatValue, 0.0f);
}

NiBlendInterpolator* NiFloatInterpController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                    bool, float fWeightThreshold,
                                                                    std::uint8_t ucArraySize) {
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatInterpController::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return ni_interp_controller_kinds::Supports(pkInterpolator, &NiInterpolator::IsFloatValueSupported);
}

void NiFloatInterpController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSingleInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFloatInterpController::ms_RTTI.GetName()));
}

NiInterpolator* NiBoolInterpController::MakePoseInterpolator(std::uint16_t) {
    return ni_interp_controller_kinds::MakePose<NiBoolInterpolator>(
        this, &NiBoolInterpController::GetTargetBoolValue, false);
}

void NiBoolInterpController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    ni_interp_controller_kinds::CopyPose<NiBoolInterpolator>(
        pkInterpolator, this, &NiBoolInterpController::GetTargetBoolValue, false);
}

NiBlendInterpolator* NiBoolInterpController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                   bool, float fWeightThreshold,
                                                                   std::uint8_t ucArraySize) {
    return new NiBlendBoolInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiBoolInterpController::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return ni_interp_controller_kinds::Supports(pkInterpolator, &NiInterpolator::IsBoolValueSupported);
}

void NiBoolInterpController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSingleInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiBoolInterpController::ms_RTTI.GetName()));
}

NiInterpolator* NiPoint3InterpController::MakePoseInterpolator(std::uint16_t) {
    return ni_interp_controller_kinds::MakePose<NiPoint3Interpolator>(
        this, &NiPoint3InterpController::GetTargetPoint3Value, NiPoint3(0.0f, 0.0f, 0.0f));
}

void NiPoint3InterpController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    ni_interp_controller_kinds::CopyPose<NiPoint3Interpolator>(
        pkInterpolator, this, &NiPoint3InterpController::GetTargetPoint3Value, NiPoint3(0.0f, 0.0f, 0.0f));
}

NiBlendInterpolator* NiPoint3InterpController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                     bool, float fWeightThreshold,
                                                                     std::uint8_t ucArraySize) {
    return new NiBlendPoint3Interpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiPoint3InterpController::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return ni_interp_controller_kinds::Supports(pkInterpolator, &NiInterpolator::IsPoint3ValueSupported);
}

void NiPoint3InterpController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSingleInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPoint3InterpController::ms_RTTI.GetName()));
}

// ---- NiExtraDataController

void NiExtraDataController::FindExtraData() {
    m_spExtraData = nullptr;
    if (m_pkTarget && m_kExtraDataName.c_str()) {
        m_spExtraData = m_pkTarget->GetExtraData(m_kExtraDataName);
    }
}

void NiExtraDataController::SetExtraDataName(const NiSharedString& kName) {
    m_kExtraDataName = kName;
    FindExtraData();
}

void NiExtraDataController::SetTarget(NiObjectNET* pkTarget) {
    NiSingleInterpController::SetTarget(pkTarget);
    FindExtraData();
}

bool NiExtraDataController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    if (!pkTarget) {
        return false;
    }
    return !m_kExtraDataName.c_str() || pkTarget->GetExtraData(m_kExtraDataName) != nullptr;
}

void NiExtraDataController::LoadBinary(NiStream& kStream) {
    NiSingleInterpController::LoadBinary(kStream);
    kStream.LoadSharedString(m_kExtraDataName);
}

void NiExtraDataController::LinkObject(NiStream& kStream) {
    NiSingleInterpController::LinkObject(kStream);
    FindExtraData();
}

bool NiExtraDataController::RegisterStreamables(NiStream& kStream) {
    if (!NiSingleInterpController::RegisterStreamables(kStream)) {
        return false;
    }
    kStream.RegisterSaveString(m_kExtraDataName);
    return true;
}

void NiExtraDataController::SaveBinary(NiStream& kStream) {
    NiSingleInterpController::SaveBinary(kStream);
    kStream.SaveSharedString(m_kExtraDataName);
}

bool NiExtraDataController::IsEqual(NiObject* pkObject) {
    return NiSingleInterpController::IsEqual(pkObject) &&
           m_kExtraDataName == static_cast<NiExtraDataController*>(pkObject)->m_kExtraDataName;
}

void NiExtraDataController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSingleInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiExtraDataController::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Extra Data Name", m_kExtraDataName.c_str()));
}

void NiExtraDataController::CopyMembers(NiExtraDataController* pkDest, NiCloningProcess& kCloning) {
    NiSingleInterpController::CopyMembers(pkDest, kCloning);
    pkDest->m_kExtraDataName = m_kExtraDataName;
}
