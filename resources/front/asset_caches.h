#pragma once
// The asset caches of the load code: seven process-wide maps from a name to
// a counted engine object. The first two are shared and guarded by one lock;
// the other five belong to the load thread (and to the shutdown after it has
// ended). An entry the cache alone references is no longer needed. A set of
// deferred file names goes with them.
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class AssetCaches {
public:
    using Cache = std::map<std::string, NiRefPtr<NiRefObject>>;
    static constexpr std::size_t kSharedCount = 2;
    static constexpr std::size_t kLoadThreadCount = 5;

    static AssetCaches& Get();

    std::array<Cache, kSharedCount> shared;  // under sharedLock
    std::mutex sharedLock;
    std::array<Cache, kLoadThreadCount> loadThread;
    std::set<std::string> deferredFileNames;  // under deferredLock
    std::mutex deferredLock;
};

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
