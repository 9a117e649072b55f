// Loads sequence files (KF): the asset of a name is the list of the file's
// controller sequences, handed out one at a time by index.
#pragma once

#include "engine/animation/controller_sequence.h"
#include "engine/entities/asset_load_handler.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class KfLoadHandler : public AssetLoadHandler {
public:
    static NiSharedString ms_kAssetTag;
    static NiSharedString ms_kLoadFailedMessage;
    static void CreateStatics();
    static void ReleaseStatics();

    KfLoadHandler() = default;
    ~KfLoadHandler() override;

    bool AcceptsParams(const NiExternalAssetParams* pkParams) const override;
    std::uint32_t CountAssets(const NiExternalAssetParams* pkParams) const override;
    bool Register(const NiExternalAssetParams* pkParams) override;
    bool LoadAll(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
                 AssetLoadService* pkAssetManager) override;
    bool Load(const NiExternalAssetParams* pkParams, EntityErrorSink* pkErrors,
              AssetLoadService* pkAssetManager) override;
    void Unload(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) override;
    void UnloadAll(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) override;
    void UnloadUnused(const NiExternalAssetParams* pkParams, AssetLoadService* pkAssetManager) override;
    bool GetAlwaysClone(const NiExternalAssetParams*) const override { return m_bAlwaysClone; }
    bool SetAlwaysClone(bool bAlwaysClone, const NiExternalAssetParams* pkParams) override;
    bool Fetch(NiExternalAssetParams* pkParams) override;
    NiSharedString GetAssetTag() const override { return ms_kAssetTag; }

    std::uint32_t CountClones(const char* pcName) const;

private:
    using SequenceList = std::vector<NiControllerSequencePtr>;

    bool LoadName(const std::string& kName, EntityErrorSink* pkErrors);
    void UnloadName(const std::string& kName);

    // A null list: registered, not loaded.
    std::map<std::string, std::unique_ptr<SequenceList>> m_kAssets;
    std::map<std::string, SequenceList> m_kInstances;
    bool m_bAlwaysClone = false;
};
