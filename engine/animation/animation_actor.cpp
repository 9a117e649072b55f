#include "engine/animation/animation_actor.h"

#include "engine/animation/legacy_controllers.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream.h"
#include "engine/system/engine_log.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace ni_animation_actor {

NiSharedString* g_pkEndText = nullptr;
NiSharedString* g_pkStartText = nullptr;
const NiSharedString g_kNoText;

template <class T>
T* FindDepthFirst(NiAVObject* pkObject, std::uint32_t uiDepth = 0) {
    if (!pkObject || uiDepth > 512) {
        return nullptr;
    }
    for (NiTimeController* pk = pkObject->GetControllers(); pk; pk = pk->GetNext()) {
        if (T* pkFound = NiDynamicCast<T>(pk)) {
            return pkFound;
        }
    }
    if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
            if (T* pkFound = FindDepthFirst<T>(pkNode->GetAt(i), uiDepth + 1)) {
                return pkFound;
            }
        }
    }
    return nullptr;
}

}  // namespace ni_animation_actor

void NiAnimationActor::CreateSharedTexts() {
    if (!ni_animation_actor::g_pkEndText) {
        ni_animation_actor::g_pkEndText = new NiSharedString("end");
        ni_animation_actor::g_pkStartText = new NiSharedString("start");
    }
}

void NiAnimationActor::ReleaseSharedTexts() {
    delete ni_animation_actor::g_pkEndText;
    delete ni_animation_actor::g_pkStartText;
    ni_animation_actor::g_pkEndText = nullptr;
    ni_animation_actor::g_pkStartText = nullptr;
}

const NiSharedString& NiAnimationActor::GetEndText() {
    return ni_animation_actor::g_pkEndText ? *ni_animation_actor::g_pkEndText : ni_animation_actor::g_kNoText;
}

const NiSharedString& NiAnimationActor::GetStartText() {
    return ni_animation_actor::g_pkStartText ? *ni_animation_actor::g_pkStartText
                                             : ni_animation_actor::g_kNoText;
}

// ---------------------------------------------------------------- creation

NiAnimationActor::NiAnimationActor(NiKFMModel* pkModel, bool bCumulative)
    : m_spModel(pkModel), m_bCumulative(bCumulative), m_spEndFilter(new NiTextKeyFilter(GetEndText())) {}

NiAnimationActor::~NiAnimationActor() = default;

NiAnimationActor* NiAnimationActor::Create(const char* pcKfmPath, bool bCumulative, bool bLoadFilesNow,
                                           NiStream* pkStream) {
    NiKFMModelPtr spModel = new NiKFMModel;
    std::uint32_t uiResult = spModel->LoadKfmFile(pcKfmPath);
    if (uiResult != NiKFMModel::KFM_SUCCESS) {
        NiEngineLog("KFM file %s not read (code %u)", pcKfmPath ? pcKfmPath : "(none)", uiResult);
        return nullptr;
    }
    return CreateFromModel(spModel, pcKfmPath, bCumulative, bLoadFilesNow, pkStream);
}

NiAnimationActor* NiAnimationActor::CreateFromModel(NiKFMModel* pkModel, const char* pcKfmPath,
                                                    bool bCumulative, bool bLoadFilesNow,
                                                    NiStream* pkStream) {
    if (!pkModel) {
        return nullptr;
    }
    return FinishCreate(new NiAnimationActor(pkModel, bCumulative), pcKfmPath, bLoadFilesNow, pkStream);
}

NiAnimationActor* NiAnimationActor::FinishCreate(NiAnimationActor* pkActor, const char* pcKfmPath,
                                                 bool bLoadFilesNow, NiStream* pkStream) {
    if (!pkActor) {
        return nullptr;
    }
    if (pcKfmPath && pkActor->m_spModel) {
        std::string kPath(pcKfmPath);
        std::replace(kPath.begin(), kPath.end(), '/', '\\');
        std::size_t stLast = kPath.rfind('\\');
        pkActor->m_spModel->SetBaseFolder(stLast == std::string::npos
                                              ? NiSharedString()
                                              : NiSharedString(kPath.substr(0, stLast + 1).c_str()));
    }
    if (bLoadFilesNow) {
        std::unique_ptr<NiStream> pkOwn;
        if (!pkStream) {
            pkOwn = std::make_unique<NiStream>();
            pkStream = pkOwn.get();
        }
        if (!pkActor->LoadSceneFile(pkStream)) {
            NiAnimationActorPtr spDrop = pkActor;
            return nullptr;
        }
        pkActor->LoadSequences(pkStream);
    }
    return pkActor;
}

bool NiAnimationActor::LoadSceneFile(NiStream* pkStream) {
    NiSharedString kPath = m_spModel->GetFullModelPath();
    if (!kPath.Exists() || !pkStream) {
        return false;
    }
    pkStream->RemoveAllObjects();
    if (!pkStream->Load(kPath.c_str()) || pkStream->GetObjectCount() == 0) {
        NiEngineLog("actor scene file %s not loaded", kPath.c_str());
        return false;
    }
    auto* pkRoot = NiDynamicCast<NiAVObject>(pkStream->GetObjectAt(0));
    return pkRoot && ReplaceSceneRoot(pkRoot);
}

bool NiAnimationActor::LoadAll(NiStream* pkStream) {
    if (!LoadSceneFile(pkStream)) {
        return false;
    }
    LoadSequences(pkStream);
    return true;
}

bool NiAnimationActor::ReplaceSceneRoot(NiAVObject* pkRoot) {
    if (!pkRoot || !m_spModel->GetRootName().Exists()) {
        return false;
    }
    NiAVObject* pkModelRoot = pkRoot->GetObjectByName(m_spModel->GetRootName());
    if (!pkModelRoot) {
        return false;
    }
    NiRefPtr<NiAVObject> spHoldRoot = pkRoot;
    Reset();
    NiControllerManagerPtr spNew = new NiControllerManager(pkModelRoot, m_bCumulative);
    if (NiControllerManager* pkOld = m_spCtrlManager) {
        for (std::uint32_t i = 0; i < pkOld->GetSequenceArraySize(); ++i) {
            NiControllerSequencePtr spSequence = pkOld->GetSequenceAt(i);
            if (!spSequence) {
                continue;
            }
            std::vector<NiRefPtr<NiInterpController>> kControllers;
            for (std::uint32_t j = 0; j < spSequence->GetItemCapacity(); ++j) {
                kControllers.emplace_back(spSequence->GetItem(j)->m_spController);
            }
            pkOld->RemoveSequence(spSequence);
            spSequence->RestoreControllers(kControllers);
            spNew->AddSequence(spSequence, true);
        }
    }
    m_spSceneRoot = pkRoot;
    m_spCtrlManager = spNew;
    m_pkLODController = ni_animation_actor::FindDepthFirst<NiBoneLODController>(pkRoot);
    m_spLODController = m_pkLODController;
    return true;
}

bool NiAnimationActor::AddSequence(std::int32_t iID, NiControllerSequence* pkSequence) {
    DropSequence(iID);
    if (!m_spCtrlManager || !pkSequence || pkSequence->GetOwner()) {
        return false;
    }
    if (!m_spCtrlManager->AddSequence(pkSequence, true)) {
        return false;
    }
    m_kSequencesByID[iID] = pkSequence;
    return true;
}

void NiAnimationActor::DropSequence(std::int32_t iID) {
    auto it = m_kSequencesByID.find(iID);
    if (it == m_kSequencesByID.end()) {
        return;
    }
    if (iID == m_iPlayingID || iID == m_iIncomingID || iID == m_iRequestedID || IsLayerID(iID)) {
        Reset();
    }
    NiControllerSequence* pkSequence = it->second;
    m_kSequencesByID.erase(it);
    if (m_spCtrlManager && pkSequence) {
        m_spCtrlManager->RemoveSequence(pkSequence);
    }
}

bool NiAnimationActor::LoadOneSequence(std::int32_t iID, bool bLoadFile, NiStream& kStream) {
    const NiKFMModel::KFMSequence* pkInfo = m_spModel->GetSequence(static_cast<std::uint32_t>(iID));
    if (!m_spCtrlManager || !pkInfo) {
        return false;
    }
    if (bLoadFile) {
        NiSharedString kPath = m_spModel->GetFullKFPath(static_cast<std::uint32_t>(iID));
        kStream.RemoveAllObjects();
        if (!kPath.Exists() || !kStream.Load(kPath.c_str())) {
            NiEngineLog("KF file for sequence %d not loaded", iID);
            return false;
        }
    }
    if (pkInfo->m_uiKfIndex >= kStream.GetObjectCount()) {
        return false;
    }
    auto* pkSequence = NiDynamicCast<NiControllerSequence>(kStream.GetObjectAt(pkInfo->m_uiKfIndex));
    return pkSequence && AddSequence(iID, pkSequence);
}

bool NiAnimationActor::LoadSequences(NiStream* pkStream) {
    std::unique_ptr<NiStream> pkOwn;
    if (!pkStream) {
        pkOwn = std::make_unique<NiStream>();
        pkStream = pkOwn.get();
    }
    std::string kPrevious;
    bool bLoaded = false;
    for (std::uint32_t uiId : m_spModel->GetSequenceIDList()) {
        NiSharedString kPath = m_spModel->GetFullKFPath(uiId);
        std::string kCurrent = kPath.Exists() ? kPath.c_str() : "";
        bool bLoadFile = !bLoaded || kCurrent != kPrevious;
        bLoaded = LoadOneSequence(static_cast<std::int32_t>(uiId), bLoadFile, *pkStream) || !bLoadFile;
        kPrevious = kCurrent;
    }
    return true;
}

std::int32_t NiAnimationActor::FindSequenceID(const char* pcName) const {
    if (!pcName) {
        return NO_SEQUENCE;
    }
    for (const auto& [iID, pkSequence] : m_kSequencesByID) {
        if (pkSequence && pkSequence->GetName().Exists() &&
            std::strcmp(pkSequence->GetName().c_str(), pcName) == 0) {
            return iID;
        }
    }
    return FindSequenceByName(pcName);
}

std::int32_t NiAnimationActor::FindSequenceByName(const char*) const { return NO_SEQUENCE; }

NiControllerSequence* NiAnimationActor::GetSequence(std::int32_t iID) const {
    auto it = m_kSequencesByID.find(iID);
    return it == m_kSequencesByID.end() ? nullptr : it->second;
}

// ------------------------------------------------------------------- play

bool NiAnimationActor::RequestSequence(std::int32_t iID) {
    if (iID == m_iRequestedID) {
        return true;
    }
    if (iID != NO_SEQUENCE && !GetSequence(iID)) {
        return false;
    }
    m_iRequestedID = iID;
    m_bQueueStale = true;
    return true;
}

void NiAnimationActor::ResetState() {
    m_iRequestedID = NO_SEQUENCE;
    m_fTime = -FLT_MAX;
    m_fQueueEndTime = FLT_MAX;
    m_bQueueStale = false;
    m_bBlendWaiting = false;
    m_eTransition = TRANS_NONE;
    m_fTransitionStart = FLT_MAX;
    m_fTransitionEnd = -FLT_MAX;
    m_fSourceKeyTime = -FLT_MAX;
    m_kDestTextKey = nullptr;
    m_iPlayingID = NO_SEQUENCE;
    m_pkPlayingSequence = nullptr;
    m_iIncomingID = NO_SEQUENCE;
    m_pkIncomingSequence = nullptr;
    m_fChainStepTime = -FLT_MAX;
    m_kChainSteps.clear();
    m_kChainStepLengths.clear();
    m_bChaining = false;
    m_kEventQueue.clear();
    ++m_uiQueueGeneration;
    m_kLayerIDs.clear();
}

void NiAnimationActor::Reset() {
    if (m_spCtrlManager) {
        for (std::uint32_t i = 0; i < m_spCtrlManager->GetSequenceArraySize(); ++i) {
            if (NiControllerSequence* pkSequence = m_spCtrlManager->GetSequenceAt(i)) {
                pkSequence->Deactivate(0.0f, false);
            }
        }
    }
    ResetState();
}

void NiAnimationActor::StartTransition(std::int32_t iWanted, NiControllerSequence* pkWanted, float fTime) {
    NiKFMModel::KFMTransition* pkTransition = m_spModel->GetTransition(
        static_cast<std::uint32_t>(m_iPlayingID), static_cast<std::uint32_t>(iWanted));
    if (!pkTransition) {
        return;
    }
    std::int32_t iNext = iWanted;
    NiControllerSequence* pkNext = pkWanted;
    if (pkTransition->m_eTransType == NiKFMModel::TYPE_CHAIN) {
        if (pkTransition->m_kStepList.empty()) {
            return;
        }
        m_kChainSteps.clear();
        m_kChainStepLengths.clear();
        for (const auto& kStep : pkTransition->m_kStepList) {
            m_kChainSteps.push_back(static_cast<std::int32_t>(kStep.m_uiSequenceID));
            m_kChainStepLengths.push_back(kStep.m_fDuration);
        }
        m_kChainSteps.push_back(iWanted);
        m_kChainStepLengths.push_back(-1.0f);
        iNext = m_kChainSteps.front();
        pkNext = GetSequence(iNext);
        pkTransition = m_spModel->GetTransition(static_cast<std::uint32_t>(m_iPlayingID),
                                                static_cast<std::uint32_t>(iNext));
        m_fChainStepTime = -FLT_MAX;
        m_bChaining = true;
        if (!pkNext || !pkTransition) {
            return;
        }
    }
    NiControllerSequence* pkCurrent = m_pkPlayingSequence;
    float fDuration = pkTransition->m_fTransDuration;
    m_fTransitionStart = fTime;
    m_kDestTextKey = nullptr;
    if (pkTransition->m_eTransType == NiKFMModel::TYPE_BLEND && !pkTransition->m_kTextKeyPairs.empty()) {
        pkCurrent->Update(fTime, false);
        m_fTransitionStart = FLT_MAX;
        for (const auto& kPair : pkTransition->m_kTextKeyPairs) {
            if (!kPair.m_kFirst.Exists()) {
                m_fTransitionStart = fTime;
                m_kDestTextKey = kPair.m_kSecond;
                break;
            }
            float fKeyTime = pkCurrent->FindTimeForKeyText(kPair.m_kFirst, fTime);
            if (fKeyTime != -FLT_MAX && fKeyTime >= fTime && fKeyTime < m_fTransitionStart) {
                m_fTransitionStart = fKeyTime;
                m_kDestTextKey = kPair.m_kSecond;
            }
        }
        // No pair can be reached: waiting for ever would leave the request
        // unanswered, so the blend starts at once into key 0.
        if (m_fTransitionStart == FLT_MAX) {
            m_fTransitionStart = fTime;
            m_kDestTextKey = nullptr;
        }
    }
    m_fTransitionEnd = m_fTransitionStart + fDuration;
    pkNext->Update(fTime, false);
    switch (pkTransition->m_eTransType) {
        case NiKFMModel::TYPE_BLEND:
            m_fSourceKeyTime = pkCurrent->GetLastKeyTime();
            if (m_fTransitionStart == fTime) {
                NiControllerSequence::BeginBlendAtKey(pkCurrent, pkNext, m_kDestTextKey, fDuration, 1.0f,
                                                      1.0f);
            } else {
                m_bBlendWaiting = true;
                m_fSourceKeyTime += pkCurrent->ComputeKeyTime(m_fTransitionStart - fTime, false);
            }
            m_eTransition = TRANS_BLEND;
            break;
        case NiKFMModel::TYPE_MORPH:
            m_fSourceKeyTime = pkCurrent->GetLastKeyTime();
            m_spCtrlManager->MorphSequences(pkCurrent, pkNext, fDuration, 1.0f, 1.0f);
            m_eTransition = TRANS_MORPH;
            break;
        case NiKFMModel::TYPE_CROSSFADE:
            m_fSourceKeyTime = pkCurrent->GetLastKeyTime();
            if (pkCurrent->GetState() != NiControllerSequence::STOPPED &&
                pkNext->GetState() == NiControllerSequence::STOPPED) {
                pkCurrent->Deactivate(fDuration, true);
                pkNext->Activate(0, true, 1.0f, fDuration, nullptr, true);
            }
            m_eTransition = TRANS_CROSSFADE;
            break;
        default:
            break;
    }
    m_iIncomingID = iNext;
    m_pkIncomingSequence = pkNext;
    m_bQueueStale = true;
}

void NiAnimationActor::Update(float fTime) {
    // A callback may release the actor's last outside reference.
    NiAnimationActorPtr spSelf = this;
    if (m_bQueueStale && m_fTime != -FLT_MAX) {
        m_bQueueStale = false;
        RebuildEventQueue();
    }
    if (fTime != m_fTime) {
        m_fTime = fTime;
        DispatchEvents();
    }
    if (m_eTransition != TRANS_NONE) {
        if (m_bBlendWaiting && m_fTransitionStart <= fTime) {
            if (m_eTransition == TRANS_BLEND && m_pkPlayingSequence && m_pkIncomingSequence) {
                float fDuration = m_fTransitionEnd - m_fTransitionStart;
                NiControllerSequence::BeginBlendAtKey(m_pkPlayingSequence, m_pkIncomingSequence,
                                                      m_kDestTextKey, fDuration, 1.0f, 1.0f);
                m_fTransitionStart = fTime;
                m_fTransitionEnd = fTime + fDuration;
            }
            m_bBlendWaiting = false;
        }
        if (m_fTransitionEnd < fTime) {
            m_eTransition = TRANS_NONE;
            m_iPlayingID = m_iIncomingID;
            m_pkPlayingSequence = m_pkIncomingSequence;
            m_iIncomingID = NO_SEQUENCE;
            m_pkIncomingSequence = nullptr;
            m_bQueueStale = true;
        }
        return;
    }
    if (m_fQueueEndTime < fTime) {
        m_bQueueStale = false;
        RebuildEventQueue();
    }

    std::int32_t iWanted = m_iRequestedID;
    if (m_bChaining) {
        if (m_fChainStepTime == -FLT_MAX) {
            if (m_kChainSteps.empty()) {
                m_bChaining = false;
            } else {
                std::int32_t iRemoved = m_kChainSteps.front();
                float fLength = m_kChainStepLengths.front();
                m_kChainSteps.pop_front();
                m_kChainStepLengths.pop_front();
                if (!m_kChainSteps.empty()) {
                    float fWait = fLength;
                    if (fLength == -1.0f) {
                        fWait = 0.0f;
                        NiControllerSequence* pkStep = GetSequence(iRemoved);
                        float fEnd = pkStep ? pkStep->FindTimeForKeyText(GetEndText(), fTime) : -FLT_MAX;
                        if (fEnd != -FLT_MAX) {
                            fWait = std::max(0.0f, fEnd - fTime - CHAIN_END_LEAD);
                        }
                    }
                    m_fChainStepTime = fTime + fWait;
                    return;
                }
                m_bChaining = false;
                m_fChainStepTime = -FLT_MAX;
                iWanted = iRemoved;
            }
        } else {
            if (fTime <= m_fChainStepTime) {
                return;
            }
            iWanted = m_kChainSteps.front();
            m_fChainStepTime = -FLT_MAX;
        }
    }

    if (iWanted != m_iPlayingID) {
        if (iWanted == NO_SEQUENCE) {
            std::int32_t iOld = m_iPlayingID;
            m_iPlayingID = NO_SEQUENCE;
            NiControllerSequence* pkOld = m_pkPlayingSequence;
            m_pkPlayingSequence = nullptr;
            RaiseDeactivated(iOld);
            if (pkOld) {
                pkOld->Deactivate(0.0f, false);
            }
            return;
        }
        NiControllerSequence* pkWanted = GetSequence(iWanted);
        if (m_iPlayingID == NO_SEQUENCE) {
            if (pkWanted) {
                if (pkWanted->GetState() == NiControllerSequence::STOPPED) {
                    pkWanted->Activate(0, true, 1.0f, 0.0f, nullptr, false);
                }
                m_iPlayingID = iWanted;
                m_pkPlayingSequence = pkWanted;
                RaiseActivated(iWanted);
                if (m_spCtrlManager) {
                    m_spCtrlManager->Update(fTime);
                }
                m_bQueueStale = false;
                RebuildEventQueue();
                DispatchEvents();
                return;
            }
        } else if (pkWanted && m_pkPlayingSequence) {
            StartTransition(iWanted, pkWanted, fTime);
        }
    }
    if (m_bQueueStale) {
        m_bQueueStale = false;
        RebuildEventQueue();
    }
}

// ----------------------------------------------------------------- layers

bool NiAnimationActor::IsLayerID(std::int32_t iID) const {
    return std::find(m_kLayerIDs.begin(), m_kLayerIDs.end(), iID) != m_kLayerIDs.end();
}

void NiAnimationActor::RemoveLayerID(std::int32_t iID) {
    auto it = std::find(m_kLayerIDs.begin(), m_kLayerIDs.end(), iID);
    if (it != m_kLayerIDs.end()) {
        *it = m_kLayerIDs.back();
        m_kLayerIDs.pop_back();
    }
}

bool NiAnimationActor::ActivateLayer(std::int32_t iID, std::int8_t cPriority, bool bStartOver, float fWeight,
                                     float fEaseInTime) {
    NiControllerSequence* pkSequence = GetSequence(iID);
    if (!pkSequence) {
        return false;
    }
    if (m_fTime != -FLT_MAX) {
        pkSequence->Update(m_fTime, false);
    }
    if (!pkSequence->Activate(cPriority, bStartOver, fWeight, fEaseInTime, nullptr, false)) {
        return false;
    }
    m_bQueueStale = true;
    if (m_fTime != -FLT_MAX) {
        pkSequence->Update(m_fTime, false);
    }
    m_kLayerIDs.push_back(iID);
    if (fEaseInTime == 0.0f) {
        RaiseActivated(iID);
    }
    return true;
}

bool NiAnimationActor::DeactivateLayer(std::int32_t iID, float fEaseOutTime) {
    NiControllerSequence* pkSequence = GetSequence(iID);
    if (!pkSequence || pkSequence->GetState() == NiControllerSequence::FADING_IN ||
        pkSequence->GetState() == NiControllerSequence::FADING_OUT) {
        return false;
    }
    if (m_fTime != -FLT_MAX) {
        pkSequence->Update(m_fTime, false);
    }
    if (!pkSequence->Deactivate(fEaseOutTime, false)) {
        return false;
    }
    m_bQueueStale = true;
    if (m_fTime != -FLT_MAX) {
        pkSequence->Update(m_fTime, false);
    }
    if (fEaseOutTime == 0.0f) {
        RemoveLayerID(iID);
        RaiseDeactivated(iID);
    }
    return true;
}

// ------------------------------------------------------------------ clone

NiAnimationActor* NiAnimationActor::NewActorForClone() const {
    return new NiAnimationActor(m_spModel, m_bCumulative);
}

NiAnimationActor* NiAnimationActor::Clone() {
    NiAnimationActor* pkActor = NewActorForClone();
    if (!CloneInto(*pkActor)) {
        NiAnimationActorPtr spDrop = pkActor;
        return nullptr;
    }
    return pkActor;
}

bool NiAnimationActor::CloneInto(NiAnimationActor& kTarget) const {
    if (!m_spSceneRoot) {
        return false;
    }
    NiCloningProcess kCloning;
    kCloning.m_eCopyType = NiCloningProcess::COPY_EXACT;
    NiRefPtr<NiObject> spRootClone = m_spSceneRoot->Clone(kCloning);
    auto* pkRoot = NiDynamicCast<NiAVObject>(spRootClone);
    if (!pkRoot) {
        return false;
    }
    NiAnimationActor* pkActor = &kTarget;
    pkActor->m_spSceneRoot = pkRoot;
    pkActor->m_spCtrlManager = ni_animation_actor::FindDepthFirst<NiControllerManager>(pkRoot);
    pkActor->m_pkLODController = ni_animation_actor::FindDepthFirst<NiBoneLODController>(pkRoot);
    pkActor->m_spLODController = pkActor->m_pkLODController;
    pkActor->m_pkListener = m_pkListener;
    for (const auto& [iID, pkSequence] : m_kSequencesByID) {
        NiControllerSequence* pkFound = nullptr;
        if (pkActor->m_spCtrlManager && pkSequence) {
            pkFound = pkActor->m_spCtrlManager->FindSequenceByName(pkSequence->GetName().c_str());
        }
        pkActor->m_kSequencesByID[iID] = pkFound;
    }
    pkActor->m_kRegistrations = m_kRegistrations;
    return true;
}
