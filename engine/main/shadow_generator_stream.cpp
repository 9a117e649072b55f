// The shadow generator's file record, cloning and equality.
#include "engine/main/cloned_node_list.h"
#include "engine/main/cloning_process.h"
#include "engine/main/dynamic_effect.h"
#include "engine/main/node.h"
#include "engine/main/shadow_generator.h"
#include "engine/main/stream.h"
#include "engine/system/engine_log.h"

namespace ni_shadow_generator_stream {

// The technique of the manager's table whose name is the same handle, else
// the first one the table has; null without a manager or techniques.
NiShadowTechnique* FindTechnique(const NiSharedString& kName) {
    NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
    if (!pkManager) {
        return nullptr;
    }
    NiShadowTechnique* pkFirst = nullptr;
    for (std::uint32_t i = 0; i < NiShadowManager::MAX_KNOWN_SHADOWTECHNIQUES; ++i) {
        NiShadowTechnique* pkTechnique = pkManager->GetKnownShadowTechnique(i);
        if (!pkTechnique) {
            continue;
        }
        if (kName.Exists() && pkTechnique->GetName() == kName) {
            return pkTechnique;
        }
        if (!pkFirst) {
            pkFirst = pkTechnique;
        }
    }
    return pkFirst;
}

void LinkNodes(NiStream& kStream, NiShadowNodeList& kList) {
    const std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        // A link to anything but a node fails the load.
        if (NiNode* pkNode = kStream.GetLinkedObject<NiNode>()) {
            kList.AddTail(pkNode);
        }
    }
}

void SaveNodes(NiStream& kStream, const NiShadowNodeList& kList) {
    NiStreamSaveBinary(kStream, kList.GetSize());
    for (NiTListIterator kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos)) {
        kStream.SaveLinkID(kList.Get(kPos));
    }
}

bool SameNodes(const NiShadowNodeList& kA, const NiShadowNodeList& kB) {
    if (kA.GetSize() != kB.GetSize()) {
        return false;
    }
    for (NiTListIterator kPosA = kA.GetHeadPos(), kPosB = kB.GetHeadPos(); kPosA && kPosB;
         kPosA = kA.GetNextPos(kPosA), kPosB = kB.GetNextPos(kPosB)) {
        if (kA.Get(kPosA) != kB.Get(kPosB)) {
            return false;
        }
    }
    return true;
}

}  // namespace ni_shadow_generator_stream

// -------------------------------------------------------------- streaming

void NiShadowGenerator::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    NiSharedString kTechniqueName;
    kStream.LoadSharedString(kTechniqueName);
    m_spTechnique = ni_shadow_generator_stream::FindTechnique(kTechniqueName);
    NiStreamLoadBinary(kStream, m_usFlags);
    kStream.ReadMultipleLinkIDs();  // unaffected casters
    kStream.ReadMultipleLinkIDs();  // unaffected receivers
    kStream.ReadLinkID();           // dynamic effect
    NiStreamLoadBinary(kStream, m_fDepthBias);
    NiStreamLoadBinary(kStream, m_usSizeHint);
    if (kStream.GetFileVersion() >= NiStream::GetVersion(20, 3, 0, 7)) {
        NiStreamLoadBinary(kStream, m_afParameters, 3);
    }
}

void NiShadowGenerator::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    ni_shadow_generator_stream::LinkNodes(kStream, m_kUnaffectedCasters);
    ni_shadow_generator_stream::LinkNodes(kStream, m_kUnaffectedReceivers);
    auto* pkEffect = kStream.GetLinkedObject<NiDynamicEffect>();
    if (kStream.HasLoadFailed()) {
        return;
    }
    // The effect is linked only together with the hand-off to the shadow
    // manager, which needs an effect, a manager and a technique: a generator
    // that nobody keeps must not stay in an effect it cannot follow.
    NiShadowManager* pkManager = NiShadowManager::GetShadowManager();
    if (!pkEffect) {
        NiEngineLog("NiShadowGenerator: no dynamic effect; the generator is left unused\n");
    } else if (!pkManager) {
        NiEngineLog("NiShadowGenerator: no shadow manager; the generator is left unused\n");
    } else if (!m_spTechnique) {
        NiEngineLog(
            "NiShadowGenerator: the shadow manager has no shadow technique; the generator is left unused\n");
    } else {
        m_pkDynEffect = pkEffect;
        pkManager->AddShadowGenerator(this);
    }
}

bool NiShadowGenerator::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spTechnique) {
        kStream.RegisterSaveString(m_spTechnique->GetName());
    }
    return true;
}

void NiShadowGenerator::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    kStream.SaveSharedString(m_spTechnique ? m_spTechnique->GetName() : NiSharedString());
    NiStreamSaveBinary(kStream, m_usFlags);
    ni_shadow_generator_stream::SaveNodes(kStream, m_kUnaffectedCasters);
    ni_shadow_generator_stream::SaveNodes(kStream, m_kUnaffectedReceivers);
    kStream.SaveLinkID(m_pkDynEffect);
    NiStreamSaveBinary(kStream, m_fDepthBias);
    NiStreamSaveBinary(kStream, m_usSizeHint);
    NiStreamSaveBinary(kStream, m_afParameters, 3);
}

bool NiShadowGenerator::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiShadowGenerator*>(pkObject);
    return m_pkDynEffect == pkOther->m_pkDynEffect && m_spTechnique == pkOther->m_spTechnique &&
           ni_shadow_generator_stream::SameNodes(m_kUnaffectedCasters, pkOther->m_kUnaffectedCasters) &&
           ni_shadow_generator_stream::SameNodes(m_kUnaffectedReceivers, pkOther->m_kUnaffectedReceivers);
}

// ----------------------------------------------------------------- clones

NiObject* NiShadowGenerator::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiShadowGenerator;
    RegisterClone(kCloning, pkClone);
    pkClone->m_spTechnique = m_spTechnique;
    pkClone->m_usFlags = m_usFlags;
    pkClone->m_fDepthBias = m_fDepthBias;
    for (std::uint32_t i = 0; i < 3; ++i) {
        pkClone->m_afParameters[i] = m_afParameters[i];
    }
    pkClone->m_usSizeHint = m_usSizeHint;
    return pkClone;
}

void NiShadowGenerator::ProcessClone(NiCloningProcess& kCloning) {
    NiObject::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    if (kCloning.m_eCopyType == NiCloningProcess::COPY_NONE ||
        !kCloning.m_pkCloneMap->GetAt(this, pkCloneObject) || !NiIsKindOf<NiShadowGenerator>(pkCloneObject) ||
        pkCloneObject == this) {
        return;
    }
    auto* pkClone = static_cast<NiShadowGenerator*>(pkCloneObject);
    AttachClonedNodes(m_kUnaffectedCasters, kCloning,
                      [pkClone](NiNode* pk) { pkClone->AttachUnaffectedCasterNode(pk); });
    AttachClonedNodes(m_kUnaffectedReceivers, kCloning,
                      [pkClone](NiNode* pk) { pkClone->AttachUnaffectedReceiverNode(pk); });
}
