// The asset manager that components and the KFM handler use: it hands each
// params record to the handler of the entity library's asset-handler
// registry that accepts it, and loads a registered name on its first
// retrieval. Load problems go to the error sink given at construction.
#pragma once

#include "engine/entities/entity_types.h"

class NiRegistryAssetService : public AssetLoadService {
public:
    explicit NiRegistryAssetService(EntityErrorSink* pkErrors = nullptr) : m_pkErrors(pkErrors) {}

    bool Register(NiExternalAssetParams* pkParams) override;
    bool Retrieve(NiExternalAssetParams* pkParams) override;
    AssetLoadHandler* HandlerFor(NiExternalAssetParams* pkParams) override;
    NiFactoryRegistry* GetAssetFactory() override;

private:
    EntityErrorSink* m_pkErrors;
};
