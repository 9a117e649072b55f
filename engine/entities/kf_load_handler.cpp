#include "engine/entities/kf_load_handler.h"

#include "engine/entities/external_asset_params.h"

NiSharedString KfLoadHandler::ms_kAssetTag;
NiSharedString KfLoadHandler::ms_kLoadFailedMessage;

void KfLoadHandler::CreateStatics() {
    ms_kAssetTag = "KF";
    ms_kLoadFailedMessage = "KF file load failed.";
}

void KfLoadHandler::ReleaseStatics() {
    ms_kAssetTag = NiSharedString();
    ms_kLoadFailedMessage = NiSharedString();
}

KfLoadHandler::~KfLoadHandler() { UnloadAll(nullptr, nullptr); }

bool KfLoadHandler::AcceptsParams(const NiExternalAssetParams* pkParams) const {
    return pkParams && pkParams->IsKindOf(NiParamsKF::ms_RTTI);
}

std::uint32_t KfLoadHandler::CountAssets(const NiExternalAssetParams*) const {
    return static_cast<std::uint32_t>(m_kAssets.size());
}

bool KfLoadHandler::Register(const NiExternalAssetParams* pkParams) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    m_kAssets.try_emplace(AssetKey(pkParams));
    return true;
}

bool KfLoadHandler::LoadAll(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                            AssetLoadService*) {
    if (pkParams && !AcceptsParams(pkParams)) {
        return false;
    }
    std::vector<std::string> kPending;
    for (const auto& kEntry : m_kAssets) {
        if (!kEntry.second) {
            kPending.push_back(kEntry.first);
        }
    }
    bool bAll = true;
    for (const std::string& kName : kPending) {
        bAll = LoadName(kName, pkErrors) && bAll;
    }
    return bAll;
}

bool KfLoadHandler::Load(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                         AssetLoadService*) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    std::string kName = AssetKey(pkParams);
    auto it = m_kAssets.find(kName);
    if (it != m_kAssets.end() && it->second) {
        return true;
    }
    return LoadName(kName, pkErrors);
}

bool KfLoadHandler::LoadName(const std::string& kName, EntityErrorSink* pkErrors) {
    NiSharedString kFile(kName.c_str());
    std::string kPath = ResolveAssetPath(kFile);
    std::vector<NiRefPtr<NiControllerSequence>> kLoaded;
    if (kPath.empty() || !NiControllerSequence::LoadSequencesFromFile(kPath.c_str(), kLoaded)) {
        ReportLoadError(pkErrors, ms_kLoadFailedMessage, kFile);
        return false;
    }
    auto pkList = std::make_unique<SequenceList>();
    for (const NiRefPtr<NiControllerSequence>& spSequence : kLoaded) {
        pkList->push_back(spSequence);
    }
    m_kAssets[kName] = std::move(pkList);
    m_kInstances[kName].clear();
    return true;
}

void KfLoadHandler::UnloadName(const std::string& kName) {
    m_kAssets.erase(kName);
    m_kInstances.erase(kName);
}

void KfLoadHandler::Unload(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (AcceptsParams(pkParams)) {
        UnloadName(AssetKey(pkParams));
    }
}

void KfLoadHandler::UnloadAll(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (!pkParams || AcceptsParams(pkParams)) {
        m_kInstances.clear();
        m_kAssets.clear();
    }
}

void KfLoadHandler::UnloadUnused(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (pkParams && !AcceptsParams(pkParams)) {
        return;
    }
    std::vector<std::string> kDrop;
    for (auto& kEntry : m_kInstances) {
        SequenceList& kClones = kEntry.second;
        for (std::size_t i = kClones.size(); i-- > 0;) {
            if (kClones[i]->GetRefCount() <= 1) {
                kClones[i] = kClones.back();
                kClones.pop_back();
            }
        }
        if (!kClones.empty()) {
            continue;
        }
        bool bUnused = m_bAlwaysClone;
        auto it = m_kAssets.find(kEntry.first);
        if (!bUnused && it != m_kAssets.end() && it->second) {
            bUnused = true;
            for (const NiControllerSequencePtr& spSequence : *it->second) {
                bUnused = bUnused && spSequence->GetRefCount() == 1;
            }
        }
        if (bUnused) {
            kDrop.push_back(kEntry.first);
        }
    }
    for (const std::string& kName : kDrop) {
        UnloadName(kName);
    }
}

bool KfLoadHandler::SetAlwaysClone(bool bAlwaysClone, const NiExternalAssetParams*) {
    if (!m_kAssets.empty()) {
        return false;
    }
    m_bAlwaysClone = bAlwaysClone;
    return true;
}

bool KfLoadHandler::Fetch(NiExternalAssetParams* pkParams) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    auto* pkKf = static_cast<NiParamsKF*>(pkParams);
    std::string kName = AssetKey(pkParams);
    auto it = m_kAssets.find(kName);
    if (it == m_kAssets.end() || !it->second || pkKf->GetSequenceIndex() >= it->second->size()) {
        return false;
    }
    NiControllerSequence* pkAsset = (*it->second)[pkKf->GetSequenceIndex()];
    if (!m_bAlwaysClone && pkAsset->GetRefCount() <= 1) {
        pkKf->SetSequence(pkAsset);
        return true;
    }
    NiControllerSequencePtr spClone = static_cast<NiControllerSequence*>(CloneForHandout(pkAsset));
    if (!spClone) {
        return false;
    }
    m_kInstances[kName].push_back(spClone);
    pkKf->SetSequence(spClone);
    return true;
}

std::uint32_t KfLoadHandler::CountClones(const char* pcName) const {
    auto it = m_kInstances.find(pcName ? pcName : "");
    return it == m_kInstances.end() ? 0u : static_cast<std::uint32_t>(it->second.size());
}
