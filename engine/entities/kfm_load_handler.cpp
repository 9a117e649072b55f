#include "engine/entities/kfm_load_handler.h"

#include "engine/entities/external_asset_params.h"
#include "engine/entities/kf_load_handler.h"
#include "engine/entities/nif_load_handler.h"

NiSharedString KfmLoadHandler::ms_kAssetTag;
NiSharedString KfmLoadHandler::ms_kLoadFailedMessage;
NiSharedString KfmLoadHandler::ms_kActorFailedMessage;

void KfmLoadHandler::CreateStatics() {
    ms_kAssetTag = "KFM";
    ms_kLoadFailedMessage = "KFM file load failed.";
    ms_kActorFailedMessage = "The actor manager could not be created from the specified KFM file.";
}

void KfmLoadHandler::ReleaseStatics() {
    ms_kAssetTag = NiSharedString();
    ms_kLoadFailedMessage = NiSharedString();
    ms_kActorFailedMessage = NiSharedString();
}

KfmLoadHandler::~KfmLoadHandler() { UnloadAll(nullptr, nullptr); }

bool KfmLoadHandler::AcceptsParams(const NiExternalAssetParams* pkParams) const {
    return pkParams && pkParams->IsKindOf(NiParamsKFM::ms_RTTI);
}

KfmLoadHandler::ActorCache& KfmLoadHandler::CacheFor(const NiExternalAssetParams* pkParams) {
    return m_akCaches[static_cast<const NiParamsKFM*>(pkParams)->GetCumulative() ? 1 : 0];
}

std::uint32_t KfmLoadHandler::CountAssets(const NiExternalAssetParams* pkParams) const {
    if (!AcceptsParams(pkParams)) {
        return 0;
    }
    const ActorCache& kCache = m_akCaches[static_cast<const NiParamsKFM*>(pkParams)->GetCumulative() ? 1 : 0];
    return static_cast<std::uint32_t>(kCache.m_kActors.size());
}

bool KfmLoadHandler::Register(const NiExternalAssetParams* pkParams) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    CacheFor(pkParams).m_kActors.try_emplace(AssetKey(pkParams));
    return true;
}

bool KfmLoadHandler::LoadAll(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                             AssetLoadService* pkAssetManager) {
    if (pkParams && !AcceptsParams(pkParams)) {
        return false;
    }
    for (int iCumulative = 0; iCumulative < 2; ++iCumulative) {
        std::vector<std::string> kPending;
        for (const auto& kEntry : m_akCaches[iCumulative].m_kActors) {
            if (!kEntry.second) {
                kPending.push_back(kEntry.first);
            }
        }
        for (const std::string& kName : kPending) {
            LoadName(kName, iCumulative != 0, pkErrors, pkAssetManager);
        }
    }
    return true;
}

bool KfmLoadHandler::Load(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                          AssetLoadService* pkAssetManager) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    return LoadName(AssetKey(pkParams), static_cast<const NiParamsKFM*>(pkParams)->GetCumulative(), pkErrors,
                    pkAssetManager);
}

namespace {

// Names a dependency only when the path is absolute and in standard form;
// otherwise the params keep an empty name (and will not load).
void NiNameDependency(NiExternalAssetParams& kParams, const NiSharedString& kPath) {
    if (kPath.Exists()) {
        kParams.SetAssetName(kPath);
    }
}

}  // namespace

NiAnimationActorPtr KfmLoadHandler::BuildThroughManager(NiKFMModel* pkModel, const std::string& kPath,
                                                        bool bCumulative, AssetLoadService* pkAssetManager,
                                                        bool& bRefused) {
    bRefused = true;
    std::vector<std::uint32_t> kIDs = pkModel->GetSequenceIDList();
    bool bAllRegistered = true;
    {
        NiParamsNIF kModelParams;
        NiNameDependency(kModelParams, pkModel->GetFullModelPath());
        bAllRegistered = pkAssetManager->Register(&kModelParams) && bAllRegistered;
    }
    for (std::uint32_t uiID : kIDs) {
        NiSharedString kKF = pkModel->GetFullKFPath(uiID);
        if (!kKF.Exists()) {
            continue;
        }
        NiParamsKF kParams;
        NiNameDependency(kParams, kKF);
        bAllRegistered = pkAssetManager->Register(&kParams) && bAllRegistered;
    }
    if (!bAllRegistered) {
        return nullptr;
    }
    NiAnimationActorPtr spActor =
        NiAnimationActor::CreateFromModel(pkModel, kPath.c_str(), bCumulative, false);
    if (!spActor) {
        bRefused = false;
        return nullptr;
    }
    NiParamsNIF kModelParams;
    NiNameDependency(kModelParams, pkModel->GetFullModelPath());
    if (!pkAssetManager->Retrieve(&kModelParams) || !spActor->ReplaceSceneRoot(kModelParams.GetSceneRoot())) {
        return nullptr;
    }
    for (std::uint32_t uiID : kIDs) {
        const NiKFMModel::KFMSequence* pkSequence = pkModel->GetSequence(uiID);
        NiParamsKF kParams;
        NiNameDependency(kParams, pkModel->GetFullKFPath(uiID));
        kParams.SetSequenceIndex(pkSequence ? pkSequence->m_uiKfIndex : 0);
        NiControllerSequence* pkLoaded = nullptr;
        if (!pkAssetManager->Retrieve(&kParams) || !kParams.GetSequence(pkLoaded) || !pkLoaded) {
            return nullptr;
        }
        spActor->AddSequence(static_cast<std::int32_t>(uiID), pkLoaded);
    }
    bRefused = false;
    return spActor;
}

bool KfmLoadHandler::LoadName(const std::string& kName, bool bCumulative, EntityErrorSink* pkErrors,
                              AssetLoadService* pkAssetManager) {
    ActorCache& kCache = m_akCaches[bCumulative ? 1 : 0];
    auto it = kCache.m_kActors.find(kName);
    if (it != kCache.m_kActors.end() && it->second) {
        return true;
    }
    NiSharedString kFile(kName.c_str());
    std::string kPath = ResolveAssetPath(kFile);
    NiKFMModelPtr spModel = new NiKFMModel;
    if (kPath.empty() || spModel->LoadKfmFile(kPath.c_str()) != NiKFMModel::KFM_SUCCESS) {
        ReportLoadError(pkErrors, ms_kLoadFailedMessage, kFile);
        return false;
    }
    NiAnimationActorPtr spActor;
    if (!pkAssetManager) {
        spActor = NiAnimationActor::CreateFromModel(spModel, kPath.c_str(), bCumulative, true);
    } else {
        bool bRefused = false;
        spActor = BuildThroughManager(spModel, kPath, bCumulative, pkAssetManager, bRefused);
        if (bRefused) {
            return false;
        }
    }
    if (!spActor) {
        ReportLoadError(pkErrors, ms_kActorFailedMessage, kFile);
        return false;
    }
    kCache.m_kActors[kName] = spActor;
    kCache.m_kInstances[kName].clear();
    return true;
}

void KfmLoadHandler::Unload(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (AcceptsParams(pkParams)) {
        ActorCache& kCache = CacheFor(pkParams);
        std::string kName = AssetKey(pkParams);
        kCache.m_kActors.erase(kName);
        kCache.m_kInstances.erase(kName);
    }
}

void KfmLoadHandler::UnloadAll(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (!pkParams || AcceptsParams(pkParams)) {
        for (ActorCache& kCache : m_akCaches) {
            kCache.m_kInstances.clear();
            kCache.m_kActors.clear();
        }
    }
}

void KfmLoadHandler::DropUnusedClones(ActorCache& kCache, bool bAlwaysClone) {
    std::vector<std::string> kDrop;
    for (auto& kEntry : kCache.m_kInstances) {
        std::vector<NiAnimationActorPtr>& kClones = kEntry.second;
        for (std::size_t i = kClones.size(); i-- > 0;) {
            if (kClones[i]->GetRefCount() <= 1) {
                kClones[i] = kClones.back();
                kClones.pop_back();
            }
        }
        if (!kClones.empty()) {
            continue;
        }
        auto it = kCache.m_kActors.find(kEntry.first);
        if (bAlwaysClone || (it != kCache.m_kActors.end() && it->second && it->second->GetRefCount() == 1)) {
            kDrop.push_back(kEntry.first);
        }
    }
    for (const std::string& kName : kDrop) {
        kCache.m_kActors.erase(kName);
        kCache.m_kInstances.erase(kName);
    }
}

void KfmLoadHandler::UnloadUnused(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) {
    if (pkParams && !AcceptsParams(pkParams)) {
        return;
    }
    for (ActorCache& kCache : m_akCaches) {
        DropUnusedClones(kCache, m_bAlwaysClone);
    }
    if (!pkAssetManager) {
        return;
    }
    // The scenes and sequences only the dropped actors used go with them.
    NiParamsNIF kNif;
    if (AssetLoadHandler* pkHandler = pkAssetManager->HandlerFor(&kNif)) {
        pkHandler->UnloadUnused(nullptr, pkAssetManager);
    }
    NiParamsKF kKf;
    if (AssetLoadHandler* pkHandler = pkAssetManager->HandlerFor(&kKf)) {
        pkHandler->UnloadUnused(nullptr, pkAssetManager);
    }
}

bool KfmLoadHandler::SetAlwaysClone(bool bAlwaysClone, const NiExternalAssetParams*) {
    if (!m_akCaches[0].m_kActors.empty() || !m_akCaches[1].m_kActors.empty()) {
        return false;
    }
    m_bAlwaysClone = bAlwaysClone;
    return true;
}

bool KfmLoadHandler::Fetch(NiExternalAssetParams* pkParams) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    ActorCache& kCache = CacheFor(pkParams);
    std::string kName = AssetKey(pkParams);
    auto it = kCache.m_kActors.find(kName);
    if (it == kCache.m_kActors.end() || !it->second) {
        return false;
    }
    auto* pkKfm = static_cast<NiParamsKFM*>(pkParams);
    NiAnimationActor* pkAsset = it->second;
    if (!m_bAlwaysClone && pkAsset->GetRefCount() <= 1) {
        pkKfm->SetActor(pkAsset);
        return true;
    }
    NiAnimationActorPtr spClone = pkAsset->Clone();
    if (!spClone) {
        return false;
    }
    kCache.m_kInstances[kName].push_back(spClone);
    pkKfm->SetActor(spClone);
    return true;
}

std::uint32_t KfmLoadHandler::CountClones(const char* pcName, bool bCumulative) const {
    const ActorCache& kCache = m_akCaches[bCumulative ? 1 : 0];
    auto it = kCache.m_kInstances.find(pcName ? pcName : "");
    return it == kCache.m_kInstances.end() ? 0u : static_cast<std::uint32_t>(it->second.size());
}
