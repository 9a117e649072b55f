#include "engine/animation/controller_manager.h"

#include "engine/main/av_object.h"
#include "engine/main/cloning_process.h"
#include "engine/main/stream.h"

NiImplementRTTI(NiControllerManager, NiTimeController);
NiImplementCreateObject(NiControllerManager);

NiControllerManager::NiControllerManager(NiAVObject* pkTarget, bool bCumulative)
    : m_bCumulative(bCumulative) {
    NiTimeController::SetTarget(pkTarget);
    m_spObjectPalette = new NiDefaultAVObjectPalette(pkTarget);
}

NiControllerManager::~NiControllerManager() {
    for (auto& spSequence : m_kSequences) {
        if (spSequence) {
            spSequence->Unbind();
            spSequence->SetOwner(nullptr);
        }
    }
}

NiAVObject* NiControllerManager::GetTargetObject() const { return NiDynamicCast<NiAVObject>(m_pkTarget); }

void NiControllerManager::SetTarget(NiObjectNET*) {}

bool NiControllerManager::IsTargetTypeSupported() const { return NiIsKindOf<NiAVObject>(m_pkTarget); }

std::uint32_t NiControllerManager::GetSequenceCount() const {
    std::uint32_t uiCount = 0;
    for (const auto& spSequence : m_kSequences) {
        uiCount += spSequence ? 1u : 0u;
    }
    return uiCount;
}

bool NiControllerManager::AddSequence(NiControllerSequence* pkSequence, bool bBindNow) {
    if (!pkSequence || pkSequence->GetOwner()) {
        return false;
    }
    if (m_kSequences.size() >= MAX_SEQUENCES && GetSequenceCount() >= MAX_SEQUENCES) {
        return false;
    }
    pkSequence->SetOwner(this);
    if (!pkSequence->GetAccumRootName().Exists() && m_pkTarget) {
        pkSequence->SetAccumRootName(m_pkTarget->GetName());
    }
    if (bBindNow && !pkSequence->Bind(GetTargetObject())) {
        pkSequence->SetOwner(nullptr);
        return false;
    }
    std::uint32_t uiSlot = 0;
    while (uiSlot < m_kSequences.size() && m_kSequences[uiSlot]) {
        ++uiSlot;
    }
    if (uiSlot == m_kSequences.size()) {
        m_kSequences.emplace_back();
    }
    m_kSequences[uiSlot] = pkSequence;
    if (pkSequence->GetName().Exists()) {
        m_kIndexMap.SetAt(pkSequence->GetName().c_str(), uiSlot);
    }
    return true;
}

NiControllerSequencePtr NiControllerManager::RemoveSequence(NiControllerSequence* pkSequence) {
    if (!pkSequence) {
        return nullptr;
    }
    std::uint32_t uiSlot = 0;
    while (uiSlot < m_kSequences.size() && m_kSequences[uiSlot] != pkSequence) {
        ++uiSlot;
    }
    if (uiSlot == m_kSequences.size()) {
        return nullptr;
    }
    NiControllerSequencePtr spSequence = pkSequence;
    m_kSequences[uiSlot] = nullptr;
    while (!m_kSequences.empty() && !m_kSequences.back()) {
        m_kSequences.pop_back();
    }
    std::uint32_t uiMapped = 0;
    if (pkSequence->GetName().Exists() && m_kIndexMap.GetAt(pkSequence->GetName().c_str(), uiMapped) &&
        uiMapped == uiSlot) {
        m_kIndexMap.RemoveAt(pkSequence->GetName().c_str());
    }
    pkSequence->Unbind();
    pkSequence->SetOwner(nullptr);
    return spSequence;
}

NiControllerSequence* NiControllerManager::FindSequenceByName(const char* pcName) const {
    std::uint32_t uiSlot = 0;
    if (!pcName || !m_kIndexMap.GetAt(pcName, uiSlot)) {
        return nullptr;
    }
    return GetSequenceAt(uiSlot);
}

bool NiControllerManager::CrossFadeSequences(NiControllerSequence* pkSource,
                                             NiControllerSequence* pkDestination, float fDuration,
                                             float fDestinationWeight) {
    if (!pkSource || !pkDestination || pkDestination->GetState() != NiControllerSequence::STOPPED) {
        return false;
    }
    pkSource->Deactivate(fDuration, true);
    return pkDestination->Activate(0, true, fDestinationWeight, fDuration, nullptr, true);
}

bool NiControllerManager::MorphSequences(NiControllerSequence* pkSource, NiControllerSequence* pkDestination,
                                         float fDuration, float fSourceWeight, float fDestinationWeight) {
    if (!pkDestination) {
        return false;
    }
    return pkDestination->BeginMorph(pkSource, fDuration, fSourceWeight, fDestinationWeight);
}

void NiControllerManager::Update(float fTime) {
    if (!GetActive()) {
        return;
    }
    // Indexed: a sequence's listener may add or remove sequences.
    for (std::size_t i = 0; i < m_kSequences.size(); ++i) {
        if (NiControllerSequence* pkSequence = m_kSequences[i]) {
            pkSequence->Update(fTime, true);
        }
    }
}

// ---------------------------------------------------------------- records

void NiControllerManager::LoadBinary(NiStream& kStream) {
    NiTimeController::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_bCumulative);
    kStream.ReadMultipleLinkIDs();
    if (kStream.GetFileVersion() >= NiStream::GetVersion(10, 1, 0, 104)) {
        m_spObjectPalette = NiDynamicCast<NiDefaultAVObjectPalette>(kStream.ReadObjectLink());
    }
}

void NiControllerManager::LinkObject(NiStream& kStream) {
    NiTimeController::LinkObject(kStream);
    std::uint32_t uiCount = kStream.GetNumberOfLinkIDs();
    if (uiCount > MAX_SEQUENCES) {
        kStream.SetLoadFailed("controller manager with %u sequences", uiCount);
        return;
    }
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        auto* pkSequence = kStream.GetLinkedObject<NiControllerSequence>();
        if (!pkSequence) {
            continue;
        }
        // A file may name a sequence twice, or name one whose record
        // already linked another manager.
        if (pkSequence->GetOwner() == this) {
            pkSequence->SetOwner(nullptr);
        }
        bool bHeld = false;
        for (const auto& spHeld : m_kSequences) {
            bHeld = bHeld || spHeld == pkSequence;
        }
        if (!bHeld) {
            AddSequence(pkSequence, false);
        }
    }
}

void NiControllerManager::AfterLink(NiStream& kStream) {
    NiTimeController::AfterLink(kStream);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (m_spObjectPalette && !m_spObjectPalette->GetSceneRoot()) {
        m_spObjectPalette->SetSceneRoot(GetTargetObject());
    }
    for (auto& spSequence : m_kSequences) {
        if (spSequence) {
            // The sequence may come later in the file: its own completion
            // (palette strings, older forms) runs first; it runs only once.
            spSequence->AfterLink(kStream);
            spSequence->Bind(GetTargetObject());
        }
    }
}

bool NiControllerManager::RegisterStreamables(NiStream& kStream) {
    if (!NiTimeController::RegisterStreamables(kStream)) {
        return false;
    }
    for (auto& spSequence : m_kSequences) {
        if (spSequence) {
            spSequence->RegisterStreamables(kStream);
        }
    }
    if (m_spObjectPalette) {
        m_spObjectPalette->RegisterStreamables(kStream);
    }
    return true;
}

void NiControllerManager::SaveBinary(NiStream& kStream) {
    NiTimeController::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_bCumulative);
    auto uiCount = static_cast<std::uint32_t>(m_kSequences.size());
    NiStreamSaveBinary(kStream, uiCount);
    for (auto& spSequence : m_kSequences) {
        kStream.SaveLinkID(spSequence);
    }
    kStream.SaveLinkID(m_spObjectPalette);
}

bool NiControllerManager::IsEqual(NiObject* pkObject) {
    if (!NiTimeController::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiControllerManager*>(pkObject);
    if (m_bCumulative != pkOther->m_bCumulative || m_kSequences.size() != pkOther->m_kSequences.size() ||
        m_kIndexMap.GetCount() != pkOther->m_kIndexMap.GetCount()) {
        return false;
    }
    NiTMapIterator kPos = m_kIndexMap.GetFirstPos();
    while (kPos) {
        const char* pcName = nullptr;
        std::uint32_t uiSlot = 0;
        std::uint32_t uiOther = 0;
        m_kIndexMap.GetNext(kPos, pcName, uiSlot);
        if (!pkOther->m_kIndexMap.GetAt(pcName, uiOther)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < m_kSequences.size(); ++i) {
        NiControllerSequence* pkA = m_kSequences[i];
        NiControllerSequence* pkB = pkOther->m_kSequences[i];
        if ((pkA == nullptr) != (pkB == nullptr) || (pkA && !pkA->IsEqual(pkB))) {
            return false;
        }
    }
    return true;
}

NiObject* NiControllerManager::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiControllerManager;
    CopyMembers(pkClone, kCloning);
    pkClone->m_bCumulative = m_bCumulative;
    for (auto& spSequence : m_kSequences) {
        if (spSequence) {
            auto* pkSequenceClone =
                static_cast<NiControllerSequence*>(spSequence->CreateSharedClone(kCloning));
            pkClone->AddSequence(pkSequenceClone, false);
        }
    }
    if (m_spObjectPalette) {
        pkClone->m_spObjectPalette =
            static_cast<NiDefaultAVObjectPalette*>(m_spObjectPalette->CreateSharedClone(kCloning));
    }
    return pkClone;
}

void NiControllerManager::ProcessClone(NiCloningProcess& kCloning) {
    NiTimeController::ProcessClone(kCloning);
    NiObject* pkCloneObject = nullptr;
    kCloning.m_pkCloneMap->GetAt(this, pkCloneObject);
    auto* pkClone = NiDynamicCast<NiControllerManager>(pkCloneObject);
    if (m_spObjectPalette) {
        m_spObjectPalette->ProcessClone(kCloning);
    }
    for (auto& spSequence : m_kSequences) {
        if (spSequence) {
            spSequence->ProcessClone(kCloning);
        }
    }
    if (pkClone && pkClone != this) {
        for (auto& spSequence : pkClone->m_kSequences) {
            if (spSequence) {
                spSequence->Bind(pkClone->GetTargetObject());
            }
        }
    }
}
