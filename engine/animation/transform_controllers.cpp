#include "engine/animation/transform_controllers.h"

#include "engine/animation/blend_accum_transform.h"
#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cstdio>
#include <cstring>

NiImplementRTTI(NiTransformController, NiSingleInterpController);
NiImplementCreateObject(NiTransformController);
NiImplementRTTI(NiMultiTargetTransformController, NiInterpController);
NiImplementCreateObject(NiMultiTargetTransformController);

namespace ni_transform_controllers {

// The valid parts become the object's local transform.
void WriteLocalTransform(NiAVObject* pkObject, const NiQuatTransform& kValue, bool bAbsoluteScale) {
    if (kValue.IsTranslateValid()) {
        pkObject->SetTranslate(kValue.GetTranslate());
    }
    if (kValue.IsRotateValid()) {
        pkObject->SetRotate(kValue.GetRotate());
    }
    if (kValue.IsScaleValid()) {
        float fScale = kValue.GetScale();
        // Negative and NaN scales are 0 unless the absolute value is asked for.
        pkObject->SetScale(bAbsoluteScale ? fScale : (fScale > 0.0f ? fScale : 0.0f));
    }
}

}  // namespace ni_transform_controllers

NiQuatTransform NiGetLocalQuatTransform(const NiAVObject* pkObject) {
    NiQuaternion kRotate;
    kRotate.FromRotation(pkObject->GetRotate());
    return NiQuatTransform(pkObject->GetTranslate(), kRotate, pkObject->GetScale());
}

// ---- NiTransformController

void NiTransformController::Update(float fTime) {
    if (!BeginUpdate(fTime)) {
        return;
    }
    NiQuatTransform kValue;
    auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget);
    if (m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, kValue) && pkObject) {
        ni_transform_controllers::WriteLocalTransform(pkObject, kValue, false);
    }
}

NiInterpolator* NiTransformController::MakePoseInterpolator(std::uint16_t) {
    auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget);
    return pkObject ? new NiTransformInterpolator(NiGetLocalQuatTransform(pkObject))
                    : new NiTransformInterpolator;
}

void NiTransformController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    auto* pkTransform = NiDynamicCast<NiTransformInterpolator>(pkInterpolator);
    auto* pkObject = NiDynamicCast<NiAVObject>(m_pkTarget);
    if (pkTransform && pkObject) {
        pkTransform->SetPoseValue(NiGetLocalQuatTransform(pkObject));
    }
}

NiBlendInterpolator* NiTransformController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                  bool bAccumulate, float fWeightThreshold,
                                                                  std::uint8_t ucArraySize) {
    if (bAccumulate) {
        return new NiBlendAccumTransformInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
    }
    return new NiBlendTransformInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiTransformController::IsInterpolatorSupported(NiInterpolator* pkInterpolator, std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsTransformValueSupported();
}

bool NiTransformController::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return NiIsKindOf(&NiAVObject::ms_RTTI, pkTarget);
}

NiObject* NiTransformController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiTransformController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiTransformController::LoadBinary(NiStream& kStream) {
    NiSingleInterpController::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiTransformController::LinkObject(NiStream& kStream) {
    NiSingleInterpController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiTransformInterpolator(kStream.GetLinkedObject<NiTransformData>()));
    }
}

void NiTransformController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSingleInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiTransformController::ms_RTTI.GetName()));
}

// ---- NiMultiTargetTransformController

void NiMultiTargetTransformController::AllocateSlots(std::uint16_t usCount) {
    if (!m_kSlotInterps.empty()) {
        return;
    }
    m_kSlotInterps.resize(usCount);
    for (auto& spInterp : m_kSlotInterps) {
        spInterp = new NiBlendTransformInterpolator;
    }
    m_kSlotTargets.assign(usCount, nullptr);
    m_kSlotHolds.resize(usCount);
}

void NiMultiTargetTransformController::SetSlotTarget(std::uint16_t usIndex, NiAVObject* pkTarget) {
    m_kSlotTargets[usIndex] = pkTarget;
    m_kSlotHolds[usIndex] = pkTarget != m_pkTarget ? pkTarget : nullptr;
}

void NiMultiTargetTransformController::RefreshHolds() {
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        NiAVObject* pkTarget = m_kSlotTargets[i];
        if (pkTarget != m_pkTarget) {
            m_kSlotHolds[i] = pkTarget;
        }
    }
    // Dropped last: the own target holds this controller.
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        if (m_kSlotTargets[i] == m_pkTarget) {
            m_kSlotHolds[i] = nullptr;
        }
    }
}

std::uint16_t NiMultiTargetTransformController::AddSlotTarget(NiAVObject* pkTarget) {
    if (!pkTarget) {
        return INVALID_SLOT;
    }
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        if (!m_kSlotTargets[i]) {
            SetSlotTarget(static_cast<std::uint16_t>(i), pkTarget);
            pkTarget->SetFlags(
                static_cast<std::uint16_t>(pkTarget->GetFlags() | NiAVObject::EXTERNAL_TRANSFORM_MASK));
            return static_cast<std::uint16_t>(i);
        }
    }
    return INVALID_SLOT;
}

NiAVObject* NiMultiTargetTransformController::GetSlotTarget(std::uint16_t usIndex) const {
    return usIndex < m_kSlotTargets.size() ? m_kSlotTargets[usIndex] : nullptr;
}

void NiMultiTargetTransformController::ClearSlotTarget(std::uint16_t usIndex) {
    if (usIndex < m_kSlotTargets.size()) {
        m_kSlotTargets[usIndex] = nullptr;
        m_kSlotHolds[usIndex] = nullptr;
    }
}

void NiMultiTargetTransformController::Update(float fTime) {
    NiQuatTransform kValue;
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        NiAVObject* pkTarget = m_kSlotTargets[i];
        if (pkTarget && pkTarget->GetSelectiveUpdate() &&
            m_kSlotInterps[i]->Update(fTime, pkTarget, kValue)) {
            ni_transform_controllers::WriteLocalTransform(pkTarget, kValue, true);
        }
    }
}

void NiMultiTargetTransformController::SetTarget(NiObjectNET* pkTarget) {
    NiRefPtr<NiTimeController> spKeep = this;
    NiInterpController::SetTarget(pkTarget);
    RefreshHolds();
}

bool NiMultiTargetTransformController::IsTargetTypeSupported() const {
    return NiIsKindOf(&NiAVObject::ms_RTTI, m_pkTarget);
}

const char* NiMultiTargetTransformController::GetSlotName(std::uint16_t usIndex) const {
    NiAVObject* pkTarget = GetSlotTarget(usIndex);
    return pkTarget ? pkTarget->GetName().c_str() : nullptr;
}

std::uint16_t NiMultiTargetTransformController::FindSlotByName(const char* pcName) const {
    if (!pcName) {
        return INVALID_SLOT;
    }
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        const char* pcSlot = m_kSlotTargets[i] ? m_kSlotTargets[i]->GetName().c_str() : nullptr;
        if (pcSlot && std::strcmp(pcSlot, pcName) == 0) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return INVALID_SLOT;
}

NiInterpolator* NiMultiTargetTransformController::GetSlotInterpolator(std::uint16_t usIndex) const {
    return usIndex < m_kSlotInterps.size() ? m_kSlotInterps[usIndex].Get() : nullptr;
}

void NiMultiTargetTransformController::UpdateKeyTimeRange() {
    if (GetManagerControlled()) {
        return;
    }
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    for (const auto& spInterp : m_kSlotInterps) {
        float fBegin = 0.0f;
        float fEnd = 0.0f;
        spInterp->GetActiveTimeRange(fBegin, fEnd);
        if (fBegin < m_fLoKeyTime) {
            m_fLoKeyTime = fBegin;
        }
        if (fEnd > m_fHiKeyTime) {
            m_fHiKeyTime = fEnd;
        }
    }
    if (m_fLoKeyTime == FLT_MAX && m_fHiKeyTime == -FLT_MAX) {
        m_fLoKeyTime = 0.0f;
        m_fHiKeyTime = 0.0f;
    }
}

NiInterpolator* NiMultiTargetTransformController::MakePoseInterpolator(std::uint16_t usIndex) {
    NiAVObject* pkTarget = GetSlotTarget(usIndex);
    return pkTarget ? new NiTransformInterpolator(NiGetLocalQuatTransform(pkTarget))
                    : new NiTransformInterpolator;
}

NiBlendInterpolator* NiMultiTargetTransformController::MakeBlendInterpolator(std::uint16_t usIndex, bool,
                                                                             bool, float, std::uint8_t) {
    return usIndex < m_kSlotInterps.size() ? m_kSlotInterps[usIndex].Get() : nullptr;
}

void NiMultiTargetTransformController::GuaranteeTimeRange(float fStart, float fEnd) {
    for (const auto& spInterp : m_kSlotInterps) {
        spInterp->GuaranteeTimeRange(fStart, fEnd);
    }
}

bool NiMultiTargetTransformController::IsInterpolatorSupported(NiInterpolator* pkInterpolator,
                                                               std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsTransformValueSupported();
}

NiObject* NiMultiTargetTransformController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiMultiTargetTransformController;
    CopyMembers(pkClone, kCloning);
    pkClone->AllocateSlots(GetSlotCount());
    for (std::size_t i = 0; i < m_kSlotInterps.size(); ++i) {
        m_kSlotInterps[i]->CopyInto(pkClone->m_kSlotInterps[i], kCloning);
    }
    return pkClone;
}

void NiMultiTargetTransformController::ProcessClone(NiCloningProcess& kCloning) {
    NiInterpController::ProcessClone(kCloning);
    NiObject* pkObject = nullptr;
    if (!kCloning.m_pkCloneMap->GetAt(this, pkObject) || !pkObject) {
        return;
    }
    auto* pkClone = static_cast<NiMultiTargetTransformController*>(pkObject);
    for (const auto& spInterp : m_kSlotInterps) {
        spInterp->ProcessClone(kCloning);
    }
    for (std::size_t i = 0; i < m_kSlotTargets.size() && i < pkClone->m_kSlotTargets.size(); ++i) {
        NiObject* pkTargetClone = nullptr;
        if (m_kSlotTargets[i] && kCloning.m_pkCloneMap->GetAt(m_kSlotTargets[i], pkTargetClone)) {
            pkClone->SetSlotTarget(static_cast<std::uint16_t>(i), NiDynamicCast<NiAVObject>(pkTargetClone));
        }
    }
}

void NiMultiTargetTransformController::LoadBinary(NiStream& kStream) {
    NiInterpController::LoadBinary(kStream);
    std::uint16_t usCount = 0;
    NiStreamLoadBinary(kStream, usCount);
    if (!kStream.CheckBytesLeft(4ull * usCount)) {
        return;
    }
    AllocateSlots(usCount);
    for (std::uint16_t i = 0; i < usCount; ++i) {
        NiObject* pkObject = kStream.ReadOptionalObjectLink();
        if (pkObject && !NiIsKindOf(&NiAVObject::ms_RTTI, pkObject)) {
            kStream.SetLoadFailed("slot target is a %s", pkObject->GetRTTI()->GetName());
            return;
        }
        // Held once the link step knows the controller's own target.
        m_kSlotTargets[i] = static_cast<NiAVObject*>(pkObject);
    }
}

void NiMultiTargetTransformController::LinkObject(NiStream& kStream) {
    NiInterpController::LinkObject(kStream);
    RefreshHolds();
}

void NiMultiTargetTransformController::SaveBinary(NiStream& kStream) {
    NiInterpController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, GetSlotCount());
    for (NiAVObject* pkTarget : m_kSlotTargets) {
        kStream.SaveLinkID(pkTarget);
    }
}

bool NiMultiTargetTransformController::IsEqual(NiObject* pkObject) {
    if (!NiInterpController::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiMultiTargetTransformController*>(pkObject);
    if (m_kSlotTargets.size() != pkOther->m_kSlotTargets.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        NiAVObject* pkA = m_kSlotTargets[i];
        NiAVObject* pkB = pkOther->m_kSlotTargets[i];
        if ((pkA == nullptr) != (pkB == nullptr) || (pkA && !pkB->IsEqual(pkA))) {
            return false;
        }
    }
    return true;
}

void NiMultiTargetTransformController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiMultiTargetTransformController::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usNumInterps", GetSlotCount()));
    for (std::size_t i = 0; i < m_kSlotTargets.size(); ++i) {
        if (m_kSlotTargets[i]) {
            char acName[1024];
            std::snprintf(acName, sizeof(acName), "Target%d", static_cast<int>(i));
            pkStrings->Add(NiGetViewerStringPointer(acName, m_kSlotTargets[i]));
        }
    }
}
