#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/particles/mesh_psys_data.h"
#include "engine/particles/psys_modifier.h"

#include <algorithm>

NiImplementRTTI(NiPSysBoundUpdateModifier, NiPSysModifier);
NiImplementCreateObject(NiPSysBoundUpdateModifier);

std::uint32_t NiPSysBoundUpdateModifier::SlotsInUse(std::uint32_t uiActive, std::uint32_t uiPerSlot) const {
    const std::int32_t iSkip = m_sUpdateSkip;
    const std::int32_t k = std::min(static_cast<std::int32_t>(uiActive / uiPerSlot + 1), iSkip);
    return k < 2 ? 1u : static_cast<std::uint32_t>(k);
}

NiBound NiPSysBoundUpdateModifier::MergeSlots(std::uint32_t k) {
    for (std::uint32_t i = k; i < m_uiEntries; ++i) {
        m_pkEntries[i] = Entry{NiPoint3(0.0f, 0.0f, 0.0f), 0.0f};
    }
    const Entry& kCurrent = m_pkEntries[m_usCurrentSlot];
    NiBound kBound;
    kBound.SetCenterAndRadius(kCurrent.m_kPoint, kCurrent.m_fValue);
    // Every slot in use takes part, the first one too.
    for (std::uint32_t i = 0; i < k; ++i) {
        if (i != m_usCurrentSlot && m_pkEntries[i].m_fValue != 0.0f) {
            NiBound kPartial;
            kPartial.SetCenterAndRadius(m_pkEntries[i].m_kPoint, m_pkEntries[i].m_fValue);
            kBound.Merge(kPartial);
        }
    }
    ++m_usCurrentSlot;
    if (m_usCurrentSlot >= k) {
        m_usCurrentSlot = 0;
    }
    return kBound;
}

void NiPSysBoundUpdateModifier::Update(float, NiPSysData* pkData) {
    if (!pkData) {
        return;
    }
    const std::uint16_t usActive = pkData->GetActiveVertexCount();
    NiBound kZero;
    kZero.SetCenterAndRadius(NiPoint3(0.0f, 0.0f, 0.0f), 0.0f);
    if (usActive == 0 || !pkData->GetVertices()) {
        pkData->SetBound(kZero);
        m_usCurrentSlot = 0;
        return;
    }
    const float* pfRadii = pkData->GetRadii();
    const float* pfSizes = pkData->GetSizes();
    // Missing radii count as 0, missing sizes as 1.
    const float fFirstExtent = (pfRadii ? pfRadii[0] : 0.0f) * (pfSizes ? pfSizes[0] : 1.0f);
    auto* pkMeshData = NiDynamicCast<NiMeshPSysData>(pkData);
    const bool bMesh = pkMeshData != nullptr;
    const std::uint32_t uiPerSlot = bMesh ? 20u : 50u;
    if (m_sUpdateSkip == -1 || m_uiEntries == 0) {
        SetUpdateSkip(m_sUpdateSkip == -1
                          ? static_cast<std::int16_t>(pkData->GetVertexCount() / uiPerSlot + 1)
                          : m_sUpdateSkip);
    }
    const std::uint32_t k = std::min(SlotsInUse(usActive, uiPerSlot), m_uiEntries);
    if (m_usCurrentSlot >= k) {
        m_usCurrentSlot = 0;  // the number of slots shrank
    }
    Entry& kSlot = m_pkEntries[m_usCurrentSlot];
    if (bMesh) {
        NiNode* pkNode = pkMeshData->GetParticleMeshes();
        if (!pkNode) {
            return;
        }
        NiBound kAcc;
        bool bAny = false;
        const std::uint32_t uiChildren = pkNode->GetArrayCount();
        const std::uint32_t uiEnd = std::min<std::uint32_t>(usActive, uiChildren);
        if (uiChildren > 0 && pkNode->GetAt(0)) {
            kAcc = pkNode->GetAt(0)->GetWorldBound();
            bAny = true;
        }
        for (std::uint32_t i = m_usCurrentSlot; i < uiEnd; i += k) {
            NiAVObject* pkChild = pkNode->GetAt(static_cast<std::uint16_t>(i));
            if (!pkChild) {
                continue;  // a missing mesh is skipped
            }
            if (bAny) {
                kAcc.Merge(pkChild->GetWorldBound());
            } else {
                kAcc = pkChild->GetWorldBound();
                bAny = true;
            }
        }
        kSlot.m_kPoint = bAny ? kAcc.GetCenter() : NiPoint3(0.0f, 0.0f, 0.0f);
        kSlot.m_fValue = bAny ? kAcc.GetRadius() : 0.0f;
        NiBound kBound = MergeSlots(k);
        if (kBound.GetRadius() == 0.0f) {
            kBound.SetRadius(fFirstExtent);
        }
        pkNode->SetWorldBound(kBound);
        return;
    }
    const NiPoint3* pkPositions = pkData->GetVertices();
    NiPoint3 kMin = pkPositions[0];
    NiPoint3 kMax = pkPositions[0];
    for (std::uint32_t i = m_usCurrentSlot; i < usActive; i += k) {
        const float fExtent = (pfRadii ? pfRadii[i] : 0.0f) * (pfSizes ? pfSizes[i] : 1.0f);
        const NiPoint3& kPoint = pkPositions[i];
        kMin.x = std::min(kMin.x, kPoint.x - fExtent);
        kMin.y = std::min(kMin.y, kPoint.y - fExtent);
        kMin.z = std::min(kMin.z, kPoint.z - fExtent);
        kMax.x = std::max(kMax.x, kPoint.x + fExtent);
        kMax.y = std::max(kMax.y, kPoint.y + fExtent);
        kMax.z = std::max(kMax.z, kPoint.z + fExtent);
    }
    kSlot.m_kPoint = (kMax + kMin) * 0.5f;
    kSlot.m_fValue = 0.5f * (kMax - kMin).Length();
    NiBound kBound = MergeSlots(k);
    if (kBound.GetRadius() == 0.0f) {
        kBound.SetRadius(fFirstExtent);
    }
    pkData->SetBound(kBound);
}

NiObject* NiPSysBoundUpdateModifier::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiPSysBoundUpdateModifier;
    CopyMembers(pkClone, kCloning);
    pkClone->SetUpdateSkip(m_sUpdateSkip);
    return pkClone;
}

void NiPSysBoundUpdateModifier::LoadBinary(NiStream& kStream) {
    NiPSysModifier::LoadBinary(kStream);
    std::uint16_t usSkip = 0;
    NiStreamLoadBinary(kStream, usSkip);
    SetUpdateSkip(static_cast<std::int16_t>(usSkip));
}

void NiPSysBoundUpdateModifier::SaveBinary(NiStream& kStream) {
    NiPSysModifier::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, static_cast<std::uint16_t>(m_sUpdateSkip));
}

bool NiPSysBoundUpdateModifier::IsEqual(NiObject* pkObject) {
    return NiPSysModifier::IsEqual(pkObject) && NiIsKindOf<NiPSysBoundUpdateModifier>(pkObject) &&
           static_cast<NiPSysBoundUpdateModifier*>(pkObject)->m_sUpdateSkip == m_sUpdateSkip;
}

void NiPSysBoundUpdateModifier::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiPSysModifier::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiPSysBoundUpdateModifier::ms_RTTI.GetName()));
    pkStrings->Add(NiAllocFormat("%s = %hd", "Update Skip", m_sUpdateSkip));
}
