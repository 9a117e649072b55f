// Loads scene files (NIF): the asset of a name is the file's root scene
// object. One embedded stream serves every load.
#pragma once

#include "engine/entities/asset_load_handler.h"
#include "engine/main/av_object.h"
#include "engine/main/stream.h"

#include <map>
#include <string>
#include <vector>

class NifLoadHandler : public AssetLoadHandler {
public:
    static NiSharedString ms_kAssetTag;
    static NiSharedString ms_kLoadFailedMessage;
    static NiSharedString ms_kRootNotAVObjectMessage;
    static void CreateStatics();
    static void ReleaseStatics();

    NifLoadHandler() = default;
    ~NifLoadHandler() override;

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

    // The clones handed out for the name (0 when it has no instance entry).
    std::uint32_t CountClones(const char* pcName) const;

private:
    bool LoadName(const std::string& kName, EntityErrorSink* pkErrors);
    void UnloadName(const std::string& kName);

    // A null asset: registered, not loaded.
    std::map<std::string, NiAVObjectPtr> m_kAssets;
    std::map<std::string, std::vector<NiAVObjectPtr>> m_kInstances;
    NiStream m_kStream;
    bool m_bAlwaysClone = false;
};
