#include "engine/main/dynamic_effect.h"

#include "engine/main/cloned_node_list.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/shadow_generator.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"

#include <atomic>
#include <cstdio>

NiImplementRTTI(NiDynamicEffect, NiAVObject);

namespace ni_dynamic_effect {
std::atomic<std::uint32_t> g_uiNextIndex{0};
}  // namespace ni_dynamic_effect

NiDynamicEffect::NiDynamicEffect() : m_uiIndex(ni_dynamic_effect::g_uiNextIndex.fetch_add(1) + 1) {}

NiDynamicEffect::~NiDynamicEffect() {
    DetachAllAffectedNodes();
    m_kUnaffectedNodeList.RemoveAll();
    if (NiShadowGenerator* pkGenerator = m_pkShadowGenerator) {
        // The generator forgets the effect before the manager lets go of it,
        // so that its own end does not reach back into this one.
        m_pkShadowGenerator = nullptr;
        pkGenerator->SetAssignedDynamicEffect(nullptr);
        if (NiShadowManager* pkManager = NiShadowManager::GetShadowManager()) {
            pkManager->RemoveShadowGenerator(pkGenerator);
        }
    }
}

std::uint32_t NiDynamicEffect::GetLightKindIndex(std::uint8_t ucEffectType) {
    switch (ucEffectType) {
        case POINT_LIGHT:
        case SHADOWPOINT_LIGHT:
            return 1;
        case DIR_LIGHT:
        case SHADOWDIR_LIGHT:
            return 0;
        case SPOT_LIGHT:
        case SHADOWSPOT_LIGHT:
            return 2;
        default:
            return 3;
    }
}

void NiDynamicEffect::SetShadowGenerator(NiShadowGenerator* pkGenerator) {
    // Only the lights that have a shadowed variant move between the two
    // ranges; other types keep their code.
    if (pkGenerator && !m_pkShadowGenerator && m_ucEffectType >= POINT_LIGHT &&
        m_ucEffectType <= SPOT_LIGHT) {
        m_ucEffectType += SHADOW_TYPE_OFFSET;
    } else if (!pkGenerator && m_pkShadowGenerator && m_ucEffectType >= SHADOWPOINT_LIGHT &&
               m_ucEffectType <= SHADOWSPOT_LIGHT) {
        m_ucEffectType -= SHADOW_TYPE_OFFSET;
    }
    m_pkShadowGenerator = pkGenerator;
}

void NiDynamicEffect::SetShadowTypeActive(bool bActive) {
    if (bActive && m_ucEffectType >= POINT_LIGHT && m_ucEffectType <= SPOT_LIGHT) {
        m_ucEffectType += SHADOW_TYPE_OFFSET;
    } else if (!bActive && m_ucEffectType >= SHADOWPOINT_LIGHT && m_ucEffectType <= SHADOWSPOT_LIGHT) {
        m_ucEffectType -= SHADOW_TYPE_OFFSET;
    }
}

// ---------------------------------------------------------------- node lists

void NiDynamicEffect::AttachAffectedNode(NiNode* pkNode) {
    if (!pkNode) {
        return;
    }
    for (NiTListIterator kPos = m_kAffectedNodeList.GetHeadPos(); kPos;
         kPos = m_kAffectedNodeList.GetNextPos(kPos)) {
        if (m_kAffectedNodeList.Get(kPos) == pkNode) {
            return;
        }
    }
    m_kAffectedNodeList.AddHead(pkNode);
    pkNode->AttachEffect(this);
}

void NiDynamicEffect::DetachAffectedNode(NiNode* pkNode) {
    for (NiTListIterator kPos = m_kAffectedNodeList.GetHeadPos(); kPos;
         kPos = m_kAffectedNodeList.GetNextPos(kPos)) {
        if (m_kAffectedNodeList.Get(kPos) == pkNode) {
            m_kAffectedNodeList.RemovePos(kPos);
            pkNode->DetachEffect(this);
            return;
        }
    }
}

void NiDynamicEffect::DetachAllAffectedNodes() {
    while (!m_kAffectedNodeList.IsEmpty()) {
        NiNode* pkNode = m_kAffectedNodeList.RemovePos(m_kAffectedNodeList.GetHeadPos());
        pkNode->DetachEffect(this);
    }
}

void NiDynamicEffect::AttachUnaffectedNode(NiNode* pkNode) {
    if (pkNode && !IsUnaffectedNode(pkNode)) {
        m_kUnaffectedNodeList.AddHead(pkNode);
    }
}

void NiDynamicEffect::DetachUnaffectedNode(NiNode* pkNode) { m_kUnaffectedNodeList.Remove(pkNode); }

bool NiDynamicEffect::IsUnaffectedNode(const NiNode* pkNode) const {
    for (NiTListIterator kPos = m_kUnaffectedNodeList.GetHeadPos(); kPos;
         kPos = m_kUnaffectedNodeList.GetNextPos(kPos)) {
        if (m_kUnaffectedNodeList.Get(kPos) == pkNode) {
            return true;
        }
    }
    return false;
}

// --------------------------------------------------------------- streaming

void NiDynamicEffect::LoadBinary(NiStream& kStream) {
    NiAVObject::LoadBinary(kStream);
    m_bOn = true;
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 102)) {
        std::uint8_t ucSwitch = 1;
        NiStreamLoadBinary(kStream, ucSwitch);
        m_bOn = ucSwitch != 0;
    }
    kStream.ReadMultipleLinkIDs();
}

void NiDynamicEffect::LinkObject(NiStream& kStream) {
    NiAVObject::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        NiNode* pkNode = kStream.GetLinkedObject<NiNode>();
        if (pkNode) {
            m_kUnaffectedNodeList.AddHead(pkNode);
        }
    }
}

bool NiDynamicEffect::RegisterStreamables(NiStream& kStream) {
    if (!NiAVObject::RegisterStreamables(kStream)) {
        return false;
    }
    // The effect's record does not name the generator; the generator's names
    // the effect and hands itself to the shadow manager when loaded.
    if (m_pkShadowGenerator) {
        m_pkShadowGenerator->RegisterStreamables(kStream);
    }
    return true;
}

void NiDynamicEffect::SaveBinary(NiStream& kStream) {
    NiAVObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, static_cast<std::uint8_t>(m_bOn ? 1 : 0));
    // The list is not counted and not registered by the effect: only the
    // nodes that are saved anyway are written, so that the file reads back
    // to the same list.
    std::uint32_t uiCount = 0;
    for (NiTListIterator kPos = m_kUnaffectedNodeList.GetHeadPos(); kPos;
         kPos = m_kUnaffectedNodeList.GetNextPos(kPos)) {
        if (kStream.GetLinkIDFromObject(m_kUnaffectedNodeList.Get(kPos)) != NiStream::NULL_LINKID) {
            ++uiCount;
        }
    }
    NiStreamSaveBinary(kStream, uiCount);
    for (NiTListIterator kPos = m_kUnaffectedNodeList.GetTailPos(); kPos;
         kPos = m_kUnaffectedNodeList.GetPrevPos(kPos)) {
        std::uint32_t uiLink = kStream.GetLinkIDFromObject(m_kUnaffectedNodeList.Get(kPos));
        if (uiLink != NiStream::NULL_LINKID) {
            NiStreamSaveBinary(kStream, uiLink);
        }
    }
}

// ------------------------------------------------------ equality and views

bool NiDynamicEffect::IsEqual(NiObject* pkObject) {
    if (!NiAVObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiDynamicEffect*>(pkObject);
    // The node pointers are never null, so equal counts are what remains.
    return m_kAffectedNodeList.GetSize() == pkOther->m_kAffectedNodeList.GetSize() &&
           m_kUnaffectedNodeList.GetSize() == pkOther->m_kUnaffectedNodeList.GetSize();
}

void NiDynamicEffect::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiAVObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiDynamicEffect::ms_RTTI.GetName()));
    std::uint32_t uiIndex = 0;
    char acName[32];
    for (NiTListIterator kPos = m_kAffectedNodeList.GetHeadPos(); kPos;
         kPos = m_kAffectedNodeList.GetNextPos(kPos)) {
        std::snprintf(acName, sizeof(acName), "affected node[%u]", uiIndex++);
        pkStrings->Add(NiGetViewerStringPointer(acName, m_kAffectedNodeList.Get(kPos)));
    }
    for (NiTListIterator kPos = m_kUnaffectedNodeList.GetHeadPos(); kPos;
         kPos = m_kUnaffectedNodeList.GetNextPos(kPos)) {
        std::snprintf(acName, sizeof(acName), "unaffected node[%u]", uiIndex++);
        pkStrings->Add(NiGetViewerStringPointer(acName, m_kUnaffectedNodeList.Get(kPos)));
    }
}

// ------------------------------------------------------------------ clones

void NiDynamicEffect::CopyMembers(NiDynamicEffect* pkDest, NiCloningProcess& kCloning) {
    NiAVObject::CopyMembers(pkDest, kCloning);
    pkDest->m_uiPushCount = m_uiPushCount;
    pkDest->m_uiRevID = m_uiRevID;
    pkDest->m_bOn = m_bOn;
    // Only the shadow manager can keep a generator alive: without one the
    // clone gets none rather than one that nobody owns.
    NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
    if (m_pkShadowGenerator && pkManager) {
        auto* pkGenerator = static_cast<NiShadowGenerator*>(m_pkShadowGenerator->CreateClone(kCloning));
        pkGenerator->SetAssignedDynamicEffect(pkDest);
        if (!pkDest->m_bOn) {
            pkGenerator->SetActive(false, false);
        }
        pkManager->AddShadowGenerator(pkGenerator);
    }
}

void NiDynamicEffect::ProcessClone(NiCloningProcess& kCloning) {
    if (m_pkShadowGenerator) {
        m_pkShadowGenerator->ProcessClone(kCloning);
    }
    NiAVObject::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    if (kCloning.m_eCopyType == NiCloningProcess::COPY_NONE ||
        !kCloning.m_pkCloneMap->GetAt(this, pkCloneObject) || !NiIsKindOf<NiDynamicEffect>(pkCloneObject) ||
        pkCloneObject == this) {
        return;
    }
    auto* pkClone = static_cast<NiDynamicEffect*>(pkCloneObject);
    AttachClonedNodes(m_kAffectedNodeList, kCloning,
                      [pkClone](NiNode* pk) { pkClone->AttachAffectedNode(pk); });
    AttachClonedNodes(m_kUnaffectedNodeList, kCloning,
                      [pkClone](NiNode* pk) { pkClone->AttachUnaffectedNode(pk); });
}
