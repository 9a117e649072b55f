#include "engine/particles/psys_modifier_kinds.h"

#include "engine/main/cloning_process.h"
#include "engine/main/geometry.h"
#include "engine/main/stream.h"
#include "engine/main/time_controller.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/mesh_psys_data.h"
#include "engine/particles/particle_system.h"

#include <cmath>

NiImplementRTTI(NiPSysMeshEmitter, NiPSysEmitter);
NiImplementRTTI(NiPSysMeshUpdateModifier, NiPSysModifier);
NiImplementCreateObject(NiPSysMeshUpdateModifier);

void NiPSysMeshUpdateModifier::InitializeParticle(NiPSysData* pkData, std::uint16_t usIndex) {
    auto* pkMeshData = NiDynamicCast<NiMeshPSysData>(pkData);
    NiNode* pkContainer = pkMeshData ? pkMeshData->GetParticleMeshes() : nullptr;
    const std::uint16_t usMeshes = m_kMeshes.GetSize();
    if (!pkContainer || usMeshes == 0 || !pkData->GetParticleInfo()) {
        return;
    }
    std::uint16_t usGeneration = pkData->GetParticleInfo()[usIndex].m_usGeneration;
    if (usGeneration >= usMeshes) {
        usGeneration = static_cast<std::uint16_t>(usMeshes - 1);
    }
    NiAVObject* pkMesh = m_kMeshes.GetAt(usGeneration);
    if (!pkMesh) {
        return;
    }
    NiAVObjectPtr spClone;
    if (NiTObjectArray<NiAVObject>* pkPool = pkMeshData->GetPool(usGeneration)) {
        for (std::uint16_t i = pkPool->GetSize(); i-- > 0 && !spClone;) {
            if (pkPool->GetAt(i)) {
                spClone = pkPool->GetAt(i);
                pkPool->SetAt(i, nullptr);
            }
        }
    }
    if (!spClone) {
        spClone = static_cast<NiAVObject*>(pkMesh->Clone());
    }
    spClone->SetAppCulled(true);
    NiTimeController::StartAnimations(spClone, 0.0f);
    pkContainer->SetAt(usIndex, spClone);
    if (m_pkTarget) {
        spClone->UpdatePropertiesDownward(m_pkTarget->GetPropertyState());
        spClone->UpdateEffectsDownward(m_pkTarget->GetEffectState());
    }
}

void NiPSysMeshUpdateModifier::Update(float, NiPSysData* pkData) {
    auto* pkMeshData = NiDynamicCast<NiMeshPSysData>(pkData);
    NiNode* pkContainer = pkMeshData ? pkMeshData->GetParticleMeshes() : nullptr;
    if (!pkContainer || !pkData->GetParticleInfo() || !pkData->GetVertices()) {
        return;
    }
    const NiPoint3* pkPositions = pkData->GetVertices();
    const float* pfAngles = pkData->GetRotationAngles();
    const NiPoint3* pkAxes = pkData->GetRotationAxes();
    const float* pfSizes = pkData->GetSizes();
    const float* pfRadii = pkData->GetRadii();
    for (std::uint16_t i = 0; i < pkData->GetActiveVertexCount(); ++i) {
        NiAVObject* pkChild = pkContainer->GetAt(i);
        if (!pkChild) {
            continue;
        }
        pkChild->SetTranslate(pkPositions[i]);
        if (pfAngles && pkAxes) {
            NiMatrix3 kRotation;
            kRotation.MakeRotation(pfAngles[i], pkAxes[i]);
            pkChild->SetRotate(kRotation);
        }
        const float fSize = pfSizes ? pfSizes[i] : 1.0f;
        const float fRadius = pfRadii ? pfRadii[i] : 1.0f;
        pkChild->SetScale(std::fabs(fSize * fRadius));
        pkChild->UpdateDownwardPass(pkData->GetParticleInfo()[i].m_fAge, true);
    }
}

NiObject* NiPSysMeshUpdateModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysMeshUpdateModifier;
    CopyMembers(pkClone, kCloning);
    for (std::uint16_t i = 0; i < m_kMeshes.GetSize(); ++i) {
        NiAVObject* pkMesh = m_kMeshes.GetAt(i);
        pkClone->m_kMeshes.SetAtGrow(
            i, pkMesh ? static_cast<NiAVObject*>(pkMesh->CreateClone(kCloning)) : nullptr);
    }
    return pkClone;
}

void NiPSysMeshUpdateModifier::ProcessClone(NiCloningProcess& kCloning) {
    NiPSysModifier::ProcessClone(kCloning);
    for (std::uint16_t i = 0; i < m_kMeshes.GetSize(); ++i) {
        if (NiAVObject* pkMesh = m_kMeshes.GetAt(i)) {
            pkMesh->ProcessClone(kCloning);
        }
    }
}

void NiPSysMeshUpdateModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    m_uiOrder = ORDER;
    kStream.ReadMultipleLinkIDs();
}

void NiPSysMeshUpdateModifier::LinkObject(NiStream& kStream) {
    NiPSysModifier::LinkObject(kStream);
    const std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    if (uiCount > 0xFFFE) {
        kStream.SetLoadFailed("mesh update modifier: %u meshes", uiCount);
        return;
    }
    m_kMeshes.RemoveAll();
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        m_kMeshes.SetAtGrow(static_cast<std::uint16_t>(i), kStream.GetLinkedObject<NiAVObject>());
    }
}

bool NiPSysMeshUpdateModifier::RegisterStreamables(NiStream& kStream) {
    if (!NiPSysModifier::RegisterStreamables(kStream)) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_kMeshes.GetSize(); ++i) {
        if (NiAVObject* pkMesh = m_kMeshes.GetAt(i)) {
            pkMesh->RegisterStreamables(kStream);
        }
    }
    return true;
}

void NiPSysMeshUpdateModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_kMeshes.GetSize()));
    for (std::uint16_t i = 0; i < m_kMeshes.GetSize(); ++i) {
        kStream.SaveLinkID(m_kMeshes.GetAt(i));
    }
}

bool NiPSysMeshUpdateModifier::IsEqual(NiObject* pkObject) {
    if (!NiPSysModifier::IsEqual(pkObject) || !NiIsKindOf<NiPSysMeshUpdateModifier>(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiPSysMeshUpdateModifier*>(pkObject);
    if (m_kMeshes.GetSize() != pkOther->m_kMeshes.GetSize()) {
        return false;
    }
    for (std::uint16_t i = 0; i < m_kMeshes.GetSize(); ++i) {
        NiAVObject* pkMine = m_kMeshes.GetAt(i);
        NiAVObject* pkTheirs = pkOther->m_kMeshes.GetAt(i);
        if ((pkMine == nullptr) != (pkTheirs == nullptr) || (pkMine && !pkMine->IsEqual(pkTheirs))) {
            return false;
        }
    }
    return true;
}

void NiPSysMeshUpdateModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysMeshUpdateModifier::ms_RTTI.GetName()));
}
