#include "engine/entities/asset_load_handler.h"

#include "engine/entities/external_asset_params.h"
#include "engine/main/cloning_process.h"
#include "engine/main/object.h"
#include "engine/system/path.h"

#include <cstring>

namespace {

std::string& NiAssetRootStorage() {
    static std::string s_kRoot;
    return s_kRoot;
}

}  // namespace

void AssetLoadHandler::SetAssetRoot(const char* pcRoot) {
    std::string& kRoot = NiAssetRootStorage();
    kRoot.clear();
    if (!pcRoot || !*pcRoot || std::strlen(pcRoot) >= NI_MAX_PATH) {
        return;
    }
    char acRoot[NI_MAX_PATH];
    std::strcpy(acRoot, pcRoot);
    NiNormalizePath(acRoot);
    if (!NiIsCleanAbsolutePath(acRoot)) {
        return;
    }
    kRoot = acRoot;
    if (kRoot.back() != '\\') {
        kRoot += '\\';
    }
}

const std::string& AssetLoadHandler::GetAssetRoot() { return NiAssetRootStorage(); }

std::string AssetLoadHandler::ResolveAssetPath(const NiSharedString& kName) {
    const std::string& kRoot = NiAssetRootStorage();
    if (kRoot.empty() || !kName.Exists() || !NiIsCleanAbsolutePath(kName.c_str())) {
        return std::string();
    }
    const char* pcName = kName.c_str();
    if (std::strlen(pcName) <= kRoot.size() || std::strncmp(pcName, kRoot.c_str(), kRoot.size()) != 0) {
        return std::string();
    }
    // The rest must stay below the root once dot segments are resolved.
    char acRest[NI_MAX_PATH];
    if (!NiConfineContentPath(pcName + kRoot.size(), acRest, sizeof(acRest)) || !acRest[0]) {
        return std::string();
    }
    return kRoot + acRest;
}

void AssetLoadHandler::ReportLoadError(EntityErrorSink* pkErrors, const NiSharedString& kMessage,
                                       const NiSharedString& kFile) {
    if (pkErrors) {
        pkErrors->Report(kMessage, kFile, NiSharedString(), NiSharedString());
    }
}

NiObject* AssetLoadHandler::CloneForHandout(NiObject* pkObject) {
    NiCloningProcess kCloning(37);
    kCloning.m_eCopyType = NiCloningProcess::COPY_EXACT;
    NiObject* pkClone = pkObject->CreateClone(kCloning);
    if (pkClone) {
        pkObject->ProcessClone(kCloning);
    }
    return pkClone;
}

std::string AssetLoadHandler::AssetKey(const NiExternalAssetParams* pkParams) {
    const NiSharedString& kName = pkParams->GetAssetName();
    return kName.Exists() ? std::string(kName.c_str()) : std::string();
}
