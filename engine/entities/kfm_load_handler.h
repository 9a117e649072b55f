// Loads animation models (KFM): the asset of a name is an animation actor
// built from the model. Cumulative and non-cumulative actors of one name are
// separate entries. With an asset manager the model's scene and sequence
// files come through the manager (and so are shared); without one the actor
// loads them itself.
#pragma once

#include "engine/animation/animation_actor.h"
#include "engine/entities/asset_load_handler.h"

#include <map>
#include <string>
#include <vector>

class KfmLoadHandler : public AssetLoadHandler {
public:
    static NiSharedString ms_kAssetTag;
    static NiSharedString ms_kLoadFailedMessage;
    static NiSharedString ms_kActorFailedMessage;
    static void CreateStatics();
    static void ReleaseStatics();

    KfmLoadHandler() = default;
    ~KfmLoadHandler() override;

    bool AcceptsParams(const NiExternalAssetParams* pkParams) const override;
    std::uint32_t CountAssets(const NiExternalAssetParams* pkParams) const override;
    bool Register(const NiExternalAssetParams* pkParams) override;
    // True even when a load failed.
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

    std::uint32_t CountClones(const char* pcName, bool bCumulative) const;

private:
    struct ActorCache {
        // A null actor: registered, not loaded.
        std::map<std::string, NiAnimationActorPtr> m_kActors;
        std::map<std::string, std::vector<NiAnimationActorPtr>> m_kInstances;
    };

    ActorCache& CacheFor(const NiExternalAssetParams* pkParams);
    bool LoadName(const std::string& kName, bool bCumulative, EntityErrorSink* pkErrors,
                  AssetLoadService* pkAssetManager);
    // The actor of the model with its files through the manager; null when
    // a registration or retrieval is refused.
    static NiAnimationActorPtr BuildThroughManager(NiKFMModel* pkModel, const std::string& kPath,
                                                   bool bCumulative, AssetLoadService* pkAssetManager,
                                                   bool& bRefused);
    static void DropUnusedClones(ActorCache& kCache, bool bAlwaysClone);

    ActorCache m_akCaches[2];
    bool m_bAlwaysClone = false;
};
