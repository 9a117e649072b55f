#include "engine/particles/psys_modifier.h"

#include "engine/main/cloning_process.h"
#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"
#include "engine/system/raw_alloc.h"

NiImplementRTTI(NiPSysModifier, NiObject);

void NiPSysModifier::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 1, 0, 1)) {
        kStream.LoadSharedString(m_kName);
    } else {
        kStream.LoadCString(m_kName);
    }
    NiStreamLoadBinary(kStream, m_uiOrder);
    kStream.ReadLinkID();  // the system
    NiStreamLoadBinary(kStream, m_bActive);
}

void NiPSysModifier::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    kStream.GetObjectFromLinkID();  // the system sets its own pointer
}

bool NiPSysModifier::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    kStream.RegisterSaveString(m_kName);
    return true;
}

void NiPSysModifier::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    kStream.SaveSharedString(m_kName);
    NiStreamSaveBinary(kStream, m_uiOrder);
    kStream.SaveLinkID(m_pkTarget);
    NiStreamSaveBinary(kStream, m_bActive);
}

bool NiPSysModifier::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject) || !NiIsKindOf<NiPSysModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysModifier*>(pkObject);
    return m_kName == pkOther->m_kName && m_uiOrder == pkOther->m_uiOrder && m_bActive == pkOther->m_bActive;
}

void NiPSysModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringText("Name", m_kName.Exists() ? m_kName.c_str() : ""));
    pkStrings->Add(NiGetViewerStringUnsigned("Order", m_uiOrder));
    pkStrings->Add(NiGetViewerStringBool("Active", m_bActive));
}

void NiPSysModifier::CopyMembers(NiPSysModifier* pkDest, NiCloningProcess& kCloning) {
    RegisterClone(kCloning, pkDest);
    pkDest->m_kName = m_kName;
    pkDest->m_uiOrder = m_uiOrder;
    pkDest->m_pkTarget = m_pkTarget;
    pkDest->m_bActive = m_bActive;
}

void NiPSysModifier::ProcessClone(NiCloningProcess& kCloning) {
    NiObject::ProcessClone(kCloning);
    NiObject* pkClone = nullptr;
    NiObject* pkSystemClone = nullptr;
    if (m_pkTarget && kCloning.m_pkCloneMap->GetAt(this, pkClone) && pkClone != this &&
        kCloning.m_pkCloneMap->GetAt(m_pkTarget, pkSystemClone)) {
        static_cast<NiPSysModifier*>(pkClone)->m_pkTarget = static_cast<NiParticleSystem*>(pkSystemClone);
    }
}

NiPSysBoundUpdateModifier::~NiPSysBoundUpdateModifier() { NiFree(m_pkEntries); }

void NiPSysBoundUpdateModifier::SetUpdateSkip(std::int16_t sSkip) {
    m_sUpdateSkip = sSkip;
    // Freed first so every entry of the new block starts at zero bytes (a
    // zero point and value), whatever the old count was.
    ni_engine_arrays::ResizeArray(m_pkEntries, m_uiEntries, 0);
    ni_engine_arrays::ResizeArray(m_pkEntries, m_uiEntries,
                                  sSkip > 1 ? static_cast<std::uint32_t>(sSkip) : 1u);
}

void NiPSysBoundUpdateModifier::SetSystemPointer(NiParticleSystem* pkTarget) {
    if (m_pkTarget) {
        m_pkTarget->SetDynamicBounds(false);
    }
    if (pkTarget) {
        pkTarget->SetDynamicBounds(true);
    }
    NiPSysModifier::SetSystemPointer(pkTarget);
}
