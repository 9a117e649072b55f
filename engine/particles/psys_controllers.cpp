#include "engine/particles/psys_controllers.h"

#include "engine/animation/interpolators.h"
#include "engine/main/object_net.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_helpers.h"

NiImplementRTTI(NiPSysModifierCtlr, NiSingleInterpController);
NiImplementRTTI(NiPSysEmitterCtlrData, NiObject);
NiImplementCreateObject(NiPSysEmitterCtlrData);

void NiPSysModifierCtlr::GetModifierPointerByName() { m_pkModifier = FindTargetModifier(m_pkTarget); }

NiPSysModifier* NiPSysModifierCtlr::FindTargetModifier(NiObjectNET* pkTarget) const {
    auto* pkSystem = NiDynamicCast<NiParticleSystem>(static_cast<NiObject*>(pkTarget));
    return pkSystem && m_kModifierName.Exists() ? pkSystem->GetModifierByName(m_kModifierName) : nullptr;
}

void NiPSysModifierCtlr::SetTarget(NiObjectNET* pkTarget) {
    m_pkModifier = nullptr;
    NiSingleInterpController::SetTarget(pkTarget);
    if (m_pkTarget) {
        GetModifierPointerByName();
    }
}

bool NiPSysModifierCtlr::IsInterpTargetSupported(NiObjectNET* pkTarget) const {
    return m_pkTarget && FindTargetModifier(pkTarget) != nullptr;
}

void NiPSysModifierCtlr::LoadBinary(NiStream& kStream) {
    NiSingleInterpController::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 1)) {
        kStream.LoadSharedString(m_kModifierName);
    } else {
        kStream.LoadCString(m_kModifierName);
    }
}

void NiPSysModifierCtlr::AfterLink(NiStream& kStream) {
    NiSingleInterpController::AfterLink(kStream);
    if (m_pkTarget) {
        GetModifierPointerByName();
    }
}

bool NiPSysModifierCtlr::RegisterStreamables(NiStream& kStream) {
    if (!NiSingleInterpController::RegisterStreamables(kStream)) {
        return false;
    }
    kStream.RegisterSaveString(m_kModifierName);
    return true;
}

void NiPSysModifierCtlr::SaveBinary(NiStream& kStream) {
    NiSingleInterpController::SaveBinary(kStream);
    kStream.SaveSharedString(m_kModifierName);
}

bool NiPSysModifierCtlr::IsEqual(NiObject* pkObject) {
    if (!NiSingleInterpController::IsEqual(pkObject) || !NiIsKindOf<NiPSysModifierCtlr>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysModifierCtlr*>(pkObject);
    if ((m_pkModifier == nullptr) != (pkOther->m_pkModifier == nullptr)) {
        return false;
    }
    if (m_pkModifier && !m_pkModifier->IsEqual(pkOther->m_pkModifier)) {
        return false;
    }
    return m_kModifierName == pkOther->m_kModifierName;
}

void NiPSysModifierCtlr::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiSingleInterpController::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysModifierCtlr::ms_RTTI.GetName()));
    pkStrings->Add(
        NiGetViewerStringText("Modifier Name", m_kModifierName.Exists() ? m_kModifierName.c_str() : ""));
}

void NiPSysModifierCtlr::CopyMembers(NiPSysModifierCtlr* pkDest, NiCloningProcess& kCloning) {
    NiSingleInterpController::CopyMembers(pkDest, kCloning);
    pkDest->m_kModifierName = m_kModifierName;
}

void NiPSysModifierCtlr::ProcessClone(NiCloningProcess& kCloning) {
    NiSingleInterpController::ProcessClone(kCloning);
    auto* pkClone = static_cast<NiPSysModifierCtlr*>(NiPSysCloneOf(kCloning, this));
    if (pkClone && pkClone != this && m_pkTarget && pkClone->m_pkTarget && m_pkModifier) {
        pkClone->m_pkModifier = static_cast<NiPSysModifier*>(NiPSysClonedOrSame(kCloning, m_pkModifier));
    }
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

NiFloatData* NiPSysEmitterCtlrData::TakeBirthRateKeys() {
    NiFloatData* pkData = nullptr;
    if (m_kBirthRateKeys.GetNumKeys() > 0) {
        pkData = new NiFloatData;
        pkData->SetKeys(GetBirthRateKeys(), GetNumBirthRateKeys(), GetBirthRateKeyType());
    }
    m_kBirthRateKeys.Set(nullptr, 0, NiAnimationKey::NULLKEY);
    return pkData;
}

NiBoolData* NiPSysEmitterCtlrData::TakeVisibilityKeys() {
    NiBoolData* pkData = nullptr;
    if (m_kVisibilityKeys.GetNumKeys() > 0) {
        pkData = new NiBoolData;
        pkData->SetKeys(GetVisibilityKeys(), GetNumVisibilityKeys(), GetVisibilityKeyType());
    }
    m_kVisibilityKeys.Set(nullptr, 0, NiAnimationKey::NULLKEY);
    return pkData;
}
