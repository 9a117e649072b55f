#pragma once
// The asset caches of the load code: seven process-wide maps from a name to
// a counted engine object. The first two are shared and guarded by one lock;
// the other five belong to the load thread (and to the shutdown after it has
// ended). An entry the cache alone references is no longer needed. A set of
// deferred file names goes with them.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

// A cached object with its last use (game-clock milliseconds, low 32 bits).
struct AssetCacheEntry {
    AssetCacheEntry() = default;
    AssetCacheEntry(NiRefObject* object, std::uint32_t lastUse = 0) : object(object), lastUse(lastUse) {}
    AssetCacheEntry(const NiRefPtr<NiRefObject>& object) : object(object) {}

    NiRefPtr<NiRefObject> object;
    std::uint32_t lastUse = 0;
};

class AssetCaches {
public:
    using Cache = std::map<std::string, AssetCacheEntry>;
    static constexpr std::size_t kSharedCount = 2;
    static constexpr std::size_t kLoadThreadCount = 5;
    // The shared caches: whole files (`FileBuffer`), by normalised path.
    enum SharedCache : std::size_t { kFileBufferCache = 0, kFileBufferCacheAlt = 1 };
    // The load-thread caches; the first two are emptied per zone.
    enum LoadThreadCache : std::size_t {
        kTextureCache = 0,
        kTexturingPropertyCache = 1,
        kModelCache = 2,
        kAnimationSetCache = 3,
        kKfSetCache = 4,
    };

    static AssetCaches& Get();

    std::array<Cache, kSharedCount> shared;  // under sharedLock
    std::mutex sharedLock;
    std::array<Cache, kLoadThreadCount> loadThread;
    std::set<std::string> deferredFileNames;  // under deferredLock
    std::mutex deferredLock;
    // Paths of KFM and engine files whose creation is under way (load thread).
    std::set<std::string> pendingLoads;
};

// The low 32 bits of the game clock's milliseconds: the caches' time stamps.
std::uint32_t AssetCacheNow();

// Drops the entries referenced by the cache alone (all = false) or every
// entry after handing the deferred names on (all = true).
void PurgeAssetCaches(bool all);
// With dispatch, sends a request 11019 per deferred name (in set order) to
// the resource manager; then forgets them.
void FlushDeferredFileNames(bool dispatch);
// The all = false purge of the five load-thread caches.
void PurgeLoadThreadCaches();
// Empties the two load-thread caches that are refilled per zone.
void ClearLoadThreadCaches();
