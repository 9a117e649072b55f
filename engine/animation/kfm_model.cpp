#include "engine/animation/kfm_model.h"

#include "engine/system/raw_alloc.h"
#include "engine/system/path.h"

#include <cstdio>
#include <cstring>
#include <string>

NiKFMModel::NiKFMModel()
    : m_pkDefaultSync(new KFMTransition{TYPE_MORPH, 0.25f, {}, {}, TYPE_DEFAULT_SYNC}),
      m_pkDefaultNonSync(new KFMTransition{TYPE_CROSSFADE, 0.25f, {}, {}, TYPE_DEFAULT_NONSYNC}) {}

NiKFMModel::~NiKFMModel() {
    for (auto& [uiId, pkSequence] : m_kSequenceTable) {
        DestroySequence(pkSequence);
    }
    for (auto& [uiId, pkGroup] : m_kGroupTable) {
        delete pkGroup;
    }
    delete m_pkDefaultSync;
    delete m_pkDefaultNonSync;
}

void NiKFMModel::DestroySequence(KFMSequence* pkSequence) {
    if (!pkSequence) {
        return;
    }
    for (auto& [uiDest, pkTransition] : pkSequence->m_kTransitionTable) {
        if (!IsShared(pkTransition)) {
            delete pkTransition;
        }
    }
    delete pkSequence;
}

void NiKFMModel::SetTransition(KFMSequence* pkSequence, std::uint32_t uiDestination,
                               KFMTransition* pkTransition) {
    auto it = pkSequence->m_kTransitionTable.find(uiDestination);
    if (it != pkSequence->m_kTransitionTable.end()) {
        if (!IsShared(it->second)) {
            delete it->second;
        }
        it->second = pkTransition;
    } else {
        pkSequence->m_kTransitionTable.emplace(uiDestination, pkTransition);
    }
}

// ---------------------------------------------------------------- building

std::uint32_t NiKFMModel::AddSequence(std::uint32_t uiId, const NiSharedString& kFile,
                                      std::uint32_t uiKfIndex) {
    auto* pkSequence = new KFMSequence;
    pkSequence->m_uiId = uiId;
    pkSequence->m_kKfFile = kFile;
    pkSequence->m_uiKfIndex = uiKfIndex;
    auto it = m_kSequenceTable.find(uiId);
    if (it != m_kSequenceTable.end()) {
        DestroySequence(it->second);
        it->second = pkSequence;
    } else {
        m_kSequenceTable.emplace(uiId, pkSequence);
    }
    return KFM_SUCCESS;
}

std::uint32_t NiKFMModel::AddTransition(std::uint32_t uiSource, std::uint32_t uiDestination,
                                        std::uint32_t uiType, float fDuration) {
    KFMSequence* pkSequence = GetSequence(uiSource);
    if (!pkSequence) {
        return KFM_ERR_SEQUENCE;
    }
    KFMTransition* pkTransition = nullptr;
    if (uiType == TYPE_DEFAULT_SYNC) {
        pkTransition = m_pkDefaultSync;
    } else if (uiType == TYPE_DEFAULT_NONSYNC) {
        pkTransition = m_pkDefaultNonSync;
    } else {
        pkTransition = new KFMTransition{uiType, fDuration, {}, {}, RECORD_ORDINARY};
    }
    SetTransition(pkSequence, uiDestination, pkTransition);
    return KFM_SUCCESS;
}

std::uint32_t NiKFMModel::AddTextKeyPair(std::uint32_t uiSource, std::uint32_t uiDestination,
                                         const NiSharedString& kStart, const NiSharedString& kTarget) {
    KFMSequence* pkSequence = GetSequence(uiSource);
    if (!pkSequence) {
        return KFM_ERR_SEQUENCE;
    }
    KFMTransition* pkTransition = GetTransition(uiSource, uiDestination);
    if (!pkTransition) {
        return KFM_ERR_TRANSITION;
    }
    if (pkTransition->m_eTransType != TYPE_BLEND || IsShared(pkTransition)) {
        return KFM_ERR_TRANSITION_TYPE;
    }
    if (!kStart.Exists() && !kTarget.Exists()) {
        return KFM_ERR_NULL_TEXT_KEYS;
    }
    pkTransition->m_kTextKeyPairs.emplace_back(kStart, kTarget);
    return KFM_SUCCESS;
}

void NiKFMModel::ExpandChain(std::uint32_t uiSource, std::uint32_t uiDestination,
                             const KFMTransition* pkChain, std::vector<std::uint32_t>& kIDs,
                             std::uint32_t uiDepth) const {
    if (kIDs.size() > MAX_CHAIN_IDS || pkChain->m_kStepList.empty() || uiDepth > MAX_CHAIN_IDS) {
        return;
    }
    kIDs.push_back(uiSource);
    std::uint32_t uiPrevious = uiSource;
    for (const KFMChainStep& kStep : pkChain->m_kStepList) {
        const KFMTransition* pkStep = GetTransition(uiPrevious, kStep.m_uiSequenceID);
        if (pkStep && pkStep->m_eTransType == TYPE_CHAIN) {
            ExpandChain(uiPrevious, kStep.m_uiSequenceID, pkStep, kIDs, uiDepth + 1);
        } else {
            kIDs.push_back(kStep.m_uiSequenceID);
        }
        uiPrevious = kStep.m_uiSequenceID;
        if (kIDs.size() > MAX_CHAIN_IDS) {
            return;
        }
    }
    kIDs.push_back(uiDestination);
}

std::uint32_t NiKFMModel::AddChainStep(std::uint32_t uiSource, std::uint32_t uiDestination,
                                       std::uint32_t uiSequence, float fDuration) {
    KFMSequence* pkSequence = GetSequence(uiSource);
    if (!pkSequence) {
        return KFM_ERR_SEQUENCE;
    }
    KFMTransition* pkTransition = GetTransition(uiSource, uiDestination);
    if (!pkTransition) {
        return KFM_ERR_TRANSITION;
    }
    if (pkTransition->m_eTransType != TYPE_CHAIN || IsShared(pkTransition)) {
        return KFM_ERR_TRANSITION_TYPE;
    }
    pkTransition->m_kStepList.push_back({uiSequence, fDuration});
    std::vector<std::uint32_t> kIDs;
    ExpandChain(uiSource, uiDestination, pkTransition, kIDs, 0);
    if (kIDs.size() > MAX_CHAIN_IDS) {
        pkTransition->m_kStepList.pop_back();
        return KFM_ERR_INFINITE_CHAIN;
    }
    return KFM_SUCCESS;
}

std::uint32_t NiKFMModel::AddSequenceGroup(std::uint32_t uiId, const NiSharedString& kName) {
    auto* pkGroup = new KFMSequenceGroup;
    pkGroup->m_uiId = uiId;
    pkGroup->m_kGroupName = kName;
    auto it = m_kGroupTable.find(uiId);
    if (it != m_kGroupTable.end()) {
        delete it->second;
        it->second = pkGroup;
    } else {
        m_kGroupTable.emplace(uiId, pkGroup);
    }
    return KFM_SUCCESS;
}

std::uint32_t NiKFMModel::AddGroupMember(std::uint32_t uiGroup, std::uint32_t uiSequence,
                                         std::int32_t iPriority, float fWeight, float fEaseIn,
                                         float fEaseOut) {
    KFMSequenceGroup* pkGroup = GetSequenceGroup(uiGroup);
    if (!pkGroup) {
        return KFM_ERR_SEQUENCE_GROUP;
    }
    pkGroup->m_kMembers.push_back({uiSequence, iPriority, fWeight, fEaseIn, fEaseOut, NO_ID});
    return KFM_SUCCESS;
}

void NiKFMModel::ResolveChainDurations() {
    for (auto& [uiSource, pkSequence] : m_kSequenceTable) {
        for (auto& [uiDestination, pkTransition] : pkSequence->m_kTransitionTable) {
            if (pkTransition->m_eTransType != TYPE_CHAIN || IsShared(pkTransition)) {
                continue;
            }
            auto& kSteps = pkTransition->m_kStepList;
            for (std::size_t i = 0; i < kSteps.size(); ++i) {
                if (kSteps[i].m_fDuration != -1.0f) {
                    continue;
                }
                std::uint32_t uiNext = i + 1 < kSteps.size() ? kSteps[i + 1].m_uiSequenceID : uiDestination;
                const KFMTransition* pkNext = GetTransition(kSteps[i].m_uiSequenceID, uiNext);
                if (pkNext && pkNext->m_eTransType == TYPE_BLEND && pkNext->m_kTextKeyPairs.size() == 1 &&
                    pkNext->m_kTextKeyPairs[0].m_kFirst.Exists() &&
                    std::strcmp(pkNext->m_kTextKeyPairs[0].m_kFirst.c_str(), "end") == 0) {
                    kSteps[i].m_fDuration = 0.0f;
                }
            }
        }
    }
}

// ----------------------------------------------------------------- queries

void NiKFMModel::GetSequenceIDs(std::uint32_t& uiCount, std::uint32_t*& puiIDs) const {
    uiCount = static_cast<std::uint32_t>(m_kSequenceTable.size());
    puiIDs = nullptr;
    if (uiCount == 0) {
        return;
    }
    puiIDs = static_cast<std::uint32_t*>(NiMalloc(sizeof(std::uint32_t) * uiCount));
    std::uint32_t ui = 0;
    for (const auto& [uiId, pkSequence] : m_kSequenceTable) {
        puiIDs[ui++] = uiId;
    }
}

std::vector<std::uint32_t> NiKFMModel::GetSequenceIDList() const {
    std::vector<std::uint32_t> kIDs;
    for (const auto& [uiId, pkSequence] : m_kSequenceTable) {
        kIDs.push_back(uiId);
    }
    return kIDs;
}

std::vector<std::uint32_t> NiKFMModel::GetSequenceGroupIDList() const {
    std::vector<std::uint32_t> kIDs;
    for (const auto& [uiId, pkGroup] : m_kGroupTable) {
        kIDs.push_back(uiId);
    }
    return kIDs;
}

NiKFMModel::KFMTransition* NiKFMModel::GetTransition(std::uint32_t uiSource,
                                                     std::uint32_t uiDestination) const {
    KFMSequence* pkSequence = GetSequence(uiSource);
    if (!pkSequence) {
        return nullptr;
    }
    auto it = pkSequence->m_kTransitionTable.find(uiDestination);
    return it == pkSequence->m_kTransitionTable.end() ? nullptr : it->second;
}

NiKFMModel::KFMSequence* NiKFMModel::GetSequence(std::uint32_t uiId) const {
    auto it = m_kSequenceTable.find(uiId);
    return it == m_kSequenceTable.end() ? nullptr : it->second;
}

NiKFMModel::KFMSequenceGroup* NiKFMModel::GetSequenceGroup(std::uint32_t uiId) const {
    auto it = m_kGroupTable.find(uiId);
    return it == m_kGroupTable.end() ? nullptr : it->second;
}

NiSharedString NiKFMModel::JoinToBase(const NiSharedString& kPath) const {
    // Names inside the file are content: confined below the model's own
    // folder (roots stripped, ".." refused), never opened as given.
    char acConfined[NI_MAX_PATH];
    if (!kPath.Exists() || !NiConfineContentPath(kPath.c_str(), acConfined, sizeof(acConfined))) {
        return NiSharedString();
    }
    const char* pcBase = m_kBaseFolder.Exists() ? m_kBaseFolder.c_str() : "";
    char acFull[NI_MAX_PATH];
    int iLength = std::snprintf(acFull, sizeof(acFull), "%s%s", pcBase, acConfined);
    if (iLength < 0 || static_cast<std::size_t>(iLength) >= sizeof(acFull)) {
        return NiSharedString();
    }
    return NiSharedString(acFull);
}

NiSharedString NiKFMModel::GetFullKFPath(std::uint32_t uiId) const {
    KFMSequence* pkSequence = GetSequence(uiId);
    return pkSequence ? JoinToBase(pkSequence->m_kKfFile) : NiSharedString();
}

NiSharedString NiKFMModel::GetKFDirectory(std::uint32_t uiId) const {
    NiSharedString kFull = GetFullKFPath(uiId);
    if (!kFull.Exists()) {
        return kFull;
    }
    const char* pcLast = std::strrchr(kFull.c_str(), '\\');
    if (!pcLast) {
        return NiSharedString();
    }
    std::string kDir(kFull.c_str(), static_cast<std::size_t>(pcLast - kFull.c_str()) + 1);
    return NiSharedString(kDir.c_str());
}

NiSharedString NiKFMModel::GetFullModelPath() const { return JoinToBase(m_kSceneFile); }
