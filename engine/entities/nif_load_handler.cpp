#include "engine/entities/nif_load_handler.h"

#include "engine/entities/external_asset_params.h"

NiSharedString NifLoadHandler::ms_kAssetTag;
NiSharedString NifLoadHandler::ms_kLoadFailedMessage;
NiSharedString NifLoadHandler::ms_kRootNotAVObjectMessage;

void NifLoadHandler::CreateStatics() {
    ms_kAssetTag = "NIF";
    ms_kLoadFailedMessage = "NIF file load failed.";
    ms_kRootNotAVObjectMessage = "Root object at index 0 in NIF file is not an NiAVObject.";
}

void NifLoadHandler::ReleaseStatics() {
    ms_kAssetTag = NiSharedString();
    ms_kLoadFailedMessage = NiSharedString();
    ms_kRootNotAVObjectMessage = NiSharedString();
}

NifLoadHandler::~NifLoadHandler() { UnloadAll(nullptr, nullptr); }

bool NifLoadHandler::AcceptsParams(const NiExternalAssetParams* pkParams) const {
    return pkParams && pkParams->IsKindOf(NiParamsNIF::ms_RTTI);
}

std::uint32_t NifLoadHandler::CountAssets(const NiExternalAssetParams*) const {
    return static_cast<std::uint32_t>(m_kAssets.size());
}

bool NifLoadHandler::Register(const NiExternalAssetParams* pkParams) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    m_kAssets.try_emplace(AssetKey(pkParams));
    return true;
}

bool NifLoadHandler::LoadAll(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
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

bool NifLoadHandler::Load(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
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

bool NifLoadHandler::LoadName(const std::string& kName, EntityErrorSink* pkErrors) {
    NiSharedString kFile(kName.c_str());
    std::string kPath = ResolveAssetPath(kFile);
    m_kStream.RemoveAllObjects();
    if (kPath.empty() || !m_kStream.Load(kPath.c_str())) {
        m_kStream.RemoveAllObjects();
        ReportLoadError(pkErrors, ms_kLoadFailedMessage, kFile);
        return false;
    }
    NiAVObject* pkRoot =
        m_kStream.GetObjectCount() > 0 ? NiDynamicCast<NiAVObject>(m_kStream.GetObjectAt(0)) : nullptr;
    if (!pkRoot) {
        m_kStream.RemoveAllObjects();
        ReportLoadError(pkErrors, ms_kRootNotAVObjectMessage, kFile);
        return false;
    }
    m_kAssets[kName] = pkRoot;
    m_kInstances[kName].clear();
    m_kStream.RemoveAllObjects();
    return true;
}

void NifLoadHandler::UnloadName(const std::string& kName) {
    m_kAssets.erase(kName);
    m_kInstances.erase(kName);
}

void NifLoadHandler::Unload(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (AcceptsParams(pkParams)) {
        UnloadName(AssetKey(pkParams));
    }
}

void NifLoadHandler::UnloadAll(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (!pkParams || AcceptsParams(pkParams)) {
        m_kInstances.clear();
        m_kAssets.clear();
    }
}

void NifLoadHandler::UnloadUnused(const NiExternalAssetParams* pkParams, AssetLoadService*) {
    if (pkParams && !AcceptsParams(pkParams)) {
        return;
    }
    std::vector<std::string> kDrop;
    for (auto& kEntry : m_kInstances) {
        std::vector<NiAVObjectPtr>& kClones = kEntry.second;
        for (std::size_t i = kClones.size(); i-- > 0;) {
            if (kClones[i]->GetRefCount() <= 1) {
                kClones[i] = kClones.back();
                kClones.pop_back();
            }
        }
        if (!kClones.empty()) {
            continue;
        }
        auto it = m_kAssets.find(kEntry.first);
        // Only the cache itself holds the scene.
        if (m_bAlwaysClone || (it != m_kAssets.end() && it->second && it->second->GetRefCount() == 1)) {
            kDrop.push_back(kEntry.first);
        }
    }
    for (const std::string& kName : kDrop) {
        UnloadName(kName);
    }
}

bool NifLoadHandler::SetAlwaysClone(bool bAlwaysClone, const NiExternalAssetParams*) {
    if (!m_kAssets.empty()) {
        return false;
    }
    m_bAlwaysClone = bAlwaysClone;
    return true;
}

bool NifLoadHandler::Fetch(NiExternalAssetParams* pkParams) {
    if (!AcceptsParams(pkParams)) {
        return false;
    }
    auto* pkNif = static_cast<NiParamsNIF*>(pkParams);
    pkNif->SetSceneRoot(nullptr);
    std::string kName = AssetKey(pkParams);
    auto it = m_kAssets.find(kName);
    if (it == m_kAssets.end() || !it->second) {
        return false;
    }
    NiAVObject* pkAsset = it->second;
    if (!m_bAlwaysClone && pkAsset->GetRefCount() <= 1) {
        pkNif->SetSceneRoot(pkAsset);
        return true;
    }
    NiAVObjectPtr spClone = static_cast<NiAVObject*>(CloneForHandout(pkAsset));
    if (!spClone) {
        return false;
    }
    m_kInstances[kName].push_back(spClone);
    pkNif->SetSceneRoot(spClone);
    return true;
}

std::uint32_t NifLoadHandler::CountClones(const char* pcName) const {
    auto it = m_kInstances.find(pcName ? pcName : "");
    return it == m_kInstances.end() ? 0u : static_cast<std::uint32_t>(it->second.size());
}
