#include "engine/particles/psys_collider_manager.h"

#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/particle_system.h"

NiImplementRTTI(NiPSysColliderManager, NiPSysModifier);
NiImplementCreateObject(NiPSysColliderManager);

bool NiPSysColliderManager::HoldsCollider(const NiPSysCollider* pkCollider) const {
    for (const NiPSysCollider* pk = m_spColliders; pk; pk = pk->GetNext()) {
        if (pk == pkCollider) {
            return true;
        }
    }
    return false;
}

void NiPSysColliderManager::Update(float fTime, NiPSysData* pkData) {
    if (!pkData || !pkData->GetParticleInfo()) {
        return;
    }
    if (m_spColliders && pkData->GetActiveVertexCount() > 0) {
        m_spColliders->UpdatePlacement();
    }
    const float fLastUpdate = m_pkTarget ? m_pkTarget->GetLastUpdateTime() : fTime;
    NiParticleInfo* pkInfo = pkData->GetParticleInfo();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        float fEnd = fTime;
        NiPSysCollider* pkHit = m_spColliders ? m_spColliders->Test(fLastUpdate, fEnd, pkData, i) : nullptr;
        if (pkHit) {
            pkHit->Resolve(fTime, pkData, i);
            pkInfo[i].m_fLastUpdate = fEnd;
        } else {
            pkInfo[i].m_fLastUpdate = fLastUpdate;
        }
    }
}

NiObject* NiPSysColliderManager::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysColliderManager;
    CopyMembers(pkClone, kCloning);
    if (m_spColliders) {
        pkClone->m_spColliders = NiDynamicCast<NiPSysCollider>(m_spColliders->CreateClone(kCloning));
    }
    return pkClone;
}

void NiPSysColliderManager::ProcessClone(NiCloningProcess& kCloning) {
    NiPSysModifier::ProcessClone(kCloning);
    if (m_spColliders) {
        m_spColliders->ProcessClone(kCloning);
    }
}

void NiPSysColliderManager::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    kStream.ReadLinkID();
}

void NiPSysColliderManager::LinkObject(NiStream& kStream) {
    NiPSysModifier::LinkObject(kStream);
    m_spColliders = kStream.GetLinkedObject<NiPSysCollider>();
}

bool NiPSysColliderManager::RegisterStreamables(NiStream& kStream) {
    if (!NiPSysModifier::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spColliders) {
        m_spColliders->RegisterStreamables(kStream);
    }
    return true;
}

void NiPSysColliderManager::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    kStream.SaveLinkID(m_spColliders);
}

bool NiPSysColliderManager::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysColliderManager>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysColliderManager*>(pkObject);
    if (!m_spColliders || !pkOther->m_spColliders) {
        return !m_spColliders && !pkOther->m_spColliders;
    }
    return m_spColliders->IsEqual(pkOther->m_spColliders);
}

void NiPSysColliderManager::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysColliderManager::ms_RTTI.GetName()));
    if (m_spColliders) {
        m_spColliders->GetViewerStrings(pkStrings);
    }
}
