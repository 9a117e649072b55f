#include "engine/animation/extra_data_controllers.h"

#include "engine/main/cloning_process.h"
#include "engine/main/extra_data_arrays.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <cstdio>
#include <cstring>
#include <vector>

NiImplementRTTI(NiFloatExtraDataController, NiExtraDataController);
NiImplementCreateObject(NiFloatExtraDataController);
NiImplementRTTI(NiFloatsExtraDataController, NiExtraDataController);
NiImplementCreateObject(NiFloatsExtraDataController);
NiImplementRTTI(NiFloatsExtraDataPoint3Controller, NiExtraDataController);
NiImplementCreateObject(NiFloatsExtraDataPoint3Controller);
NiImplementRTTI(NiColorExtraDataController, NiExtraDataController);
NiImplementCreateObject(NiColorExtraDataController);

// ---- NiFloatExtraDataController

float NiFloatExtraDataController::CurrentValue() const {
    auto* pkData = NiDynamicCast<NiFloatExtraData>(m_spExtraData.Get());
    return pkData ? pkData->GetValue() : 0.0f;
}

void NiFloatExtraDataController::Update(float fTime) {
    float fValue = 0.0f;
    if (BeginUpdate(fTime) && m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
        if (auto* pkData = NiDynamicCast<NiFloatExtraData>(m_spExtraData.Get())) {
            pkData->SetValue(fValue);
        }
    }
}

NiInterpolator* NiFloatExtraDataController::MakePoseInterpolator(std::uint16_t) {
    return new NiFloatInterpolator(CurrentValue());
}

void NiFloatExtraDataController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    if (auto* pkFloat = NiDynamicCast<NiFloatInterpolator>(pkInterpolator)) {
        pkFloat->SetPoseValue(CurrentValue());
    }
}

NiBlendInterpolator* NiFloatExtraDataController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                       bool, float fWeightThreshold,
                                                                       std::uint8_t ucArraySize) {
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatExtraDataController::IsInterpolatorSupported(NiInterpolator* pkInterpolator,
                                                         std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsFloatValueSupported();
}

NiObject* NiFloatExtraDataController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFloatExtraDataController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiFloatExtraDataController::LoadBinary(NiStream& kStream) {
    NiExtraDataController::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiFloatExtraDataController::LinkObject(NiStream& kStream) {
    NiExtraDataController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiFloatInterpolator(kStream.GetLinkedObject<NiFloatData>()));
    }
}

void NiFloatExtraDataController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraDataController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiFloatExtraDataController::ms_RTTI.GetName()));
}

// ---- the array controllers' shared part

const char* NiFloatsExtraDataIndexed::GetControllerID() const {
    if (!m_bIDMade) {
        m_bIDMade = true;
        m_kIDText.clear();
        if (const char* pcName = m_kExtraDataName.c_str()) {
            std::vector<char> kBuffer(std::strlen(pcName) + 15);
            std::snprintf(kBuffer.data(), kBuffer.size(), "%s[%d]", pcName, m_iFloatsExtraDataIndex);
            m_kIDText = kBuffer.data();
        }
    }
    return m_kIDText.empty() ? nullptr : m_kIDText.c_str();
}

float NiFloatsExtraDataIndexed::ElementAt(std::uint32_t uiOffset) const {
    auto* pkData = NiDynamicCast<NiFloatsExtraData>(m_spExtraData.Get());
    std::uint64_t uiIndex = static_cast<std::uint32_t>(m_iFloatsExtraDataIndex) + std::uint64_t{uiOffset};
    return pkData && uiIndex < pkData->GetSize() ? pkData->GetValue(static_cast<std::uint32_t>(uiIndex))
                                                 : 0.0f;
}

void NiFloatsExtraDataIndexed::WriteElement(std::uint32_t uiOffset, float fValue) const {
    auto* pkData = NiDynamicCast<NiFloatsExtraData>(m_spExtraData.Get());
    std::uint64_t uiIndex = static_cast<std::uint32_t>(m_iFloatsExtraDataIndex) + std::uint64_t{uiOffset};
    if (pkData && uiIndex < pkData->GetSize()) {
        pkData->SetValue(static_cast<std::uint32_t>(uiIndex), fValue);
    }
}

void NiFloatsExtraDataIndexed::LoadBinary(NiStream& kStream) {
    NiExtraDataController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_iFloatsExtraDataIndex);
}

void NiFloatsExtraDataIndexed::SaveBinary(NiStream& kStream) {
    NiExtraDataController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_iFloatsExtraDataIndex);
}

bool NiFloatsExtraDataIndexed::IsEqual(NiObject* pkObject) {
    return NiExtraDataController::IsEqual(pkObject) &&
           m_iFloatsExtraDataIndex ==
               static_cast<NiFloatsExtraDataIndexed*>(pkObject)->m_iFloatsExtraDataIndex;
}

void NiFloatsExtraDataIndexed::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraDataController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(GetRTTI()->GetName()));
    pkStrings->Add(NiGetViewerStringSigned("m_iFloatsExtraDataIndex", m_iFloatsExtraDataIndex));
}

void NiFloatsExtraDataIndexed::CopyMembers(NiFloatsExtraDataIndexed* pkDest, NiCloningProcess& kCloning) {
    NiExtraDataController::CopyMembers(pkDest, kCloning);
    pkDest->m_iFloatsExtraDataIndex = m_iFloatsExtraDataIndex;
}

// ---- NiFloatsExtraDataController

void NiFloatsExtraDataController::Update(float fTime) {
    float fValue = 0.0f;
    if (BeginUpdate(fTime) && m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, fValue)) {
        WriteElement(0, fValue);
    }
}

NiInterpolator* NiFloatsExtraDataController::MakePoseInterpolator(std::uint16_t) {
    return new NiFloatInterpolator(ElementAt(0));
}

void NiFloatsExtraDataController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    if (auto* pkFloat = NiDynamicCast<NiFloatInterpolator>(pkInterpolator)) {
        pkFloat->SetPoseValue(ElementAt(0));
    }
}

NiBlendInterpolator* NiFloatsExtraDataController::MakeBlendInterpolator(std::uint16_t,
                                                                        bool bManagerControlled, bool,
                                                                        float fWeightThreshold,
                                                                        std::uint8_t ucArraySize) {
    return new NiBlendFloatInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatsExtraDataController::IsInterpolatorSupported(NiInterpolator* pkInterpolator,
                                                          std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsFloatValueSupported();
}

NiObject* NiFloatsExtraDataController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFloatsExtraDataController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiFloatsExtraDataController::LoadBinary(NiStream& kStream) {
    NiFloatsExtraDataIndexed::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiFloatsExtraDataController::LinkObject(NiStream& kStream) {
    NiFloatsExtraDataIndexed::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiFloatInterpolator(kStream.GetLinkedObject<NiFloatData>()));
    }
}

void NiFloatsExtraDataController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiFloatsExtraDataIndexed::GetViewerStrings(pkStrings);
}

// ---- NiFloatsExtraDataPoint3Controller

NiPoint3 NiFloatsExtraDataPoint3Controller::CurrentValue() const {
    return NiPoint3(ElementAt(0), ElementAt(1), ElementAt(2));
}

void NiFloatsExtraDataPoint3Controller::Update(float fTime) {
    NiPoint3 kValue(0.0f, 0.0f, 0.0f);
    if (BeginUpdate(fTime) && m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, kValue)) {
        WriteElement(0, kValue.x);
        WriteElement(1, kValue.y);
        WriteElement(2, kValue.z);
    }
}

NiInterpolator* NiFloatsExtraDataPoint3Controller::MakePoseInterpolator(std::uint16_t) {
    return new NiPoint3Interpolator(CurrentValue());
}

void NiFloatsExtraDataPoint3Controller::CopyPoseToInterpolator(NiInterpolator* pkInterpolator,
                                                               std::uint16_t) {
    if (auto* pkPoint = NiDynamicCast<NiPoint3Interpolator>(pkInterpolator)) {
        pkPoint->SetPoseValue(CurrentValue());
    }
}

NiBlendInterpolator* NiFloatsExtraDataPoint3Controller::MakeBlendInterpolator(std::uint16_t,
                                                                              bool bManagerControlled, bool,
                                                                              float fWeightThreshold,
                                                                              std::uint8_t ucArraySize) {
    return new NiBlendPoint3Interpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiFloatsExtraDataPoint3Controller::IsInterpolatorSupported(NiInterpolator* pkInterpolator,
                                                                std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsPoint3ValueSupported();
}

NiObject* NiFloatsExtraDataPoint3Controller::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiFloatsExtraDataPoint3Controller;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiFloatsExtraDataPoint3Controller::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiFloatsExtraDataIndexed::GetViewerStrings(pkStrings);
}

// ---- NiColorExtraDataController

NiColorA NiColorExtraDataController::CurrentValue() const {
    auto* pkData = NiDynamicCast<NiColorExtraData>(m_spExtraData.Get());
    return pkData ? pkData->GetColorA() : NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
}

void NiColorExtraDataController::Update(float fTime) {
    NiColorA kValue(0.0f, 0.0f, 0.0f, 0.0f);
    if (BeginUpdate(fTime) && m_spSlotInterp->Update(m_fScaledTime, m_pkTarget, kValue)) {
        if (auto* pkData = NiDynamicCast<NiColorExtraData>(m_spExtraData.Get())) {
            pkData->SetColorA(kValue.r, kValue.g, kValue.b, kValue.a);
        }
    }
}

NiInterpolator* NiColorExtraDataController::MakePoseInterpolator(std::uint16_t) {
    return new NiColorInterpolator(CurrentValue());
}

void NiColorExtraDataController::CopyPoseToInterpolator(NiInterpolator* pkInterpolator, std::uint16_t) {
    if (auto* pkColor = NiDynamicCast<NiColorInterpolator>(pkInterpolator)) {
        pkColor->SetPoseValue(CurrentValue());
    }
}

NiBlendInterpolator* NiColorExtraDataController::MakeBlendInterpolator(std::uint16_t, bool bManagerControlled,
                                                                       bool, float fWeightThreshold,
                                                                       std::uint8_t ucArraySize) {
    return new NiBlendColorInterpolator(bManagerControlled, fWeightThreshold, ucArraySize);
}

bool NiColorExtraDataController::IsInterpolatorSupported(NiInterpolator* pkInterpolator,
                                                         std::uint16_t) const {
    return pkInterpolator && pkInterpolator->IsColorAValueSupported();
}

NiObject* NiColorExtraDataController::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiColorExtraDataController;
    CopyMembers(pkClone, kCloning);
    return pkClone;
}

void NiColorExtraDataController::LoadBinary(NiStream& kStream) {
    NiExtraDataController::LoadBinary(kStream);
    if (HasLegacyDataLink(kStream)) {
        kStream.ReadLinkID();
    }
}

void NiColorExtraDataController::LinkObject(NiStream& kStream) {
    NiExtraDataController::LinkObject(kStream);
    if (HasLegacyDataLink(kStream)) {
        AdoptLegacyInterpolator(new NiColorInterpolator(kStream.GetLinkedObject<NiColorData>()));
    }
}

void NiColorExtraDataController::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiExtraDataController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiColorExtraDataController::ms_RTTI.GetName()));
}
