#include "engine/entities/registry_asset_service.h"

#include "engine/entities/asset_load_handler.h"
#include "engine/entities/factory_registry.h"
#include "engine/entities/kf_load_handler.h"
#include "engine/entities/kfm_load_handler.h"
#include "engine/entities/nif_load_handler.h"

NiFactoryRegistry* NiRegistryAssetService::GetAssetFactory() { return AssetHandlerRegistry(); }

AssetLoadHandler* NiRegistryAssetService::HandlerFor(NiExternalAssetParams* pkParams) {
    NiFactoryRegistry* pkRegistry = AssetHandlerRegistry();
    if (!pkRegistry || !pkParams) {
        return nullptr;
    }
    for (const NiSharedString* pkTag :
         {&NifLoadHandler::ms_kAssetTag, &KfLoadHandler::ms_kAssetTag, &KfmLoadHandler::ms_kAssetTag}) {
        void* pvInstance = nullptr;
        if (pkTag->Exists() && pkRegistry->GetInstance(pkTag->c_str(), pvInstance) && pvInstance) {
            auto* pkHandler = static_cast<AssetLoadHandler*>(pvInstance);
            if (pkHandler->AcceptsParams(pkParams)) {
                return pkHandler;
            }
        }
    }
    return nullptr;
}

bool NiRegistryAssetService::Register(NiExternalAssetParams* pkParams) {
    AssetLoadHandler* pkHandler = HandlerFor(pkParams);
    return pkHandler && pkHandler->Register(pkParams);
}

bool NiRegistryAssetService::Retrieve(NiExternalAssetParams* pkParams) {
    AssetLoadHandler* pkHandler = HandlerFor(pkParams);
    if (!pkHandler) {
        return false;
    }
    if (pkHandler->Fetch(pkParams)) {
        return true;
    }
    return pkHandler->Load(pkParams, m_pkErrors, this) && pkHandler->Fetch(pkParams);
}
