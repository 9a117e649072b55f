#include "resources/front/asset_caches.h"

#include <vector>

#include "client/core/game_clock.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"

namespace asset_caches_detail {

void EraseUnreferenced(AssetCaches::Cache& cache) {
    for (auto entry = cache.begin(); entry != cache.end();) {
        if (!entry->second.object || entry->second.object->GetRefCount() == 1) {
            entry = cache.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace asset_caches_detail

std::uint32_t AssetCacheNow() { return static_cast<std::uint32_t>(GameClock::Get()->GetTimeMs()); }

AssetCaches& AssetCaches::Get() {
    static AssetCaches caches;
    return caches;
}

void PurgeLoadThreadCaches() {
    for (AssetCaches::Cache& cache : AssetCaches::Get().loadThread)
        asset_caches_detail::EraseUnreferenced(cache);
}

void ClearLoadThreadCaches() {
    AssetCaches& caches = AssetCaches::Get();
    caches.loadThread[0].clear();
    caches.loadThread[1].clear();
}

void PurgeAssetCaches(bool all) {
    AssetCaches& caches = AssetCaches::Get();
    if (!all) {
        {
            std::lock_guard lock(caches.sharedLock);
            for (AssetCaches::Cache& cache : caches.shared) asset_caches_detail::EraseUnreferenced(cache);
        }
        PurgeLoadThreadCaches();
        return;
    }
    FlushDeferredFileNames(true);
    {
        std::lock_guard lock(caches.sharedLock);
        for (AssetCaches::Cache& cache : caches.shared) cache.clear();
    }
    for (AssetCaches::Cache& cache : caches.loadThread) cache.clear();
    caches.pendingLoads.clear();
}

void FlushDeferredFileNames(bool dispatch) {
    AssetCaches& caches = AssetCaches::Get();
    std::set<std::string> names;
    {
        std::lock_guard lock(caches.deferredLock);
        names.swap(caches.deferredFileNames);
    }
    if (!dispatch) return;
    for (const std::string& name : names) {
        ResMgrMessage11019 request;
        request.m_name = name;
        if (auto* manager = ZatInterfaceManager::Get())
            manager->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &request);
    }
}
