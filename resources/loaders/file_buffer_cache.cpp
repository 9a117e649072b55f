#include "resources/loaders/file_buffer_cache.h"

#include <cstdint>
#include <mutex>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_11000.h"
#include "resources/front/asset_caches.h"
#include "resources/front/file_loader.h"
#include "resources/loaders/asset_paths.h"

FileBufferRef GetFileBuffer(std::string& path, bool useAltCache, bool skipExistenceCheck) {
    AssetCaches& caches = AssetCaches::Get();
    AssetCaches::Cache& cache =
        caches.shared[useAltCache ? AssetCaches::kFileBufferCacheAlt : AssetCaches::kFileBufferCache];
    path = NormalizeAssetPath(path);
    if (!skipExistenceCheck && ResourceFileExists(path) == 0) return nullptr;
    std::lock_guard lock(caches.sharedLock);
    if (auto found = cache.find(path); found != cache.end()) {
        found->second.lastUse = AssetCacheNow();
        return FileBufferRef(static_cast<FileBuffer*>(found->second.object.Get()));
    }
    std::vector<std::uint8_t> bytes;
    const std::int64_t size = FileLoader::LoadFile(path, bytes, false, true);
    if (size <= 0) return nullptr;
    FileBufferRef buffer(new FileBuffer);
    buffer->size = static_cast<std::size_t>(size);
    buffer->bytes = std::move(bytes);
    return buffer;
}

bool ForgetCachedResource(const std::string& path) {
    const std::string key = NormalizeAssetPath(path);
    AssetCaches& caches = AssetCaches::Get();
    bool dropped = false;
    bool deferred = false;
    {
        std::lock_guard lock(caches.deferredLock);
        deferred = caches.deferredFileNames.count(key) != 0;
    }
    if (deferred) {
        ResMgrMessage11019 request;
        request.m_name = key;
        if (auto* manager = ZatInterfaceManager::Get())
            manager->Dispatch(ZAT_MAIN_INTERFACE_RESMGR, &request);
        dropped = true;
    }
    {
        std::lock_guard lock(caches.sharedLock);
        for (AssetCaches::Cache& cache : caches.shared) dropped |= cache.erase(key) != 0;
    }
    for (AssetCaches::Cache& cache : caches.loadThread) dropped |= cache.erase(key) != 0;
    return dropped;
}
