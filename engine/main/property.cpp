#include "engine/main/property.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

NiImplementRTTI(NiProperty, NiObjectNET);

void NiProperty::Update(float fTime) {
    for (NiTimeController* pkController = GetControllers(); pkController;
         pkController = pkController->GetNext()) {
        pkController->Update(fTime);
    }
}

void NiProperty::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObjectNET::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiProperty::ms_RTTI.GetName()));
}

void NiProperty::LoadFlags(NiStream& kStream) { NiStreamLoadBinary(kStream, m_usFlags); }

void NiProperty::SaveFlags(NiStream& kStream) { NiStreamSaveBinary(kStream, m_usFlags); }

void NiProperty::CopyMembers(NiProperty* pkDest, NiCloningProcess& kCloning) {
    NiObjectNET::CopyMembers(pkDest, kCloning);
    pkDest->m_usFlags = m_usFlags;
}

NiPropertyState::NiPropertyState(const NiPropertyState& kOther) : NiRefObject() {
    for (std::uint32_t i = 0; i < NiProperty::MAX_TYPES; ++i) {
        m_aspProps[i] = kOther.m_aspProps[i];
    }
}

NiPropertyState::~NiPropertyState() {
    for (std::uint32_t i = NiProperty::MAX_TYPES; i-- > 0;) {
        m_aspProps[i] = nullptr;
    }
}

void NiPropertyState::SetProperty(NiProperty* pkProperty) {
    if (!pkProperty) {
        return;
    }
    std::uint32_t uiType = pkProperty->Type();
    if (uiType < NiProperty::MAX_TYPES) {
        m_aspProps[uiType] = pkProperty;
    }
}
