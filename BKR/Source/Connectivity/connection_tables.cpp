#include "BKR/Source/Connectivity/connection_tables.h"

#include <atomic>
#include <mutex>

namespace Orvo {
namespace {

std::once_flag planarTableOnce;
std::once_flag axleTableOnce;
std::atomic<bool> planarTableReady{false};
std::atomic<bool> axleTableReady{false};

}  // namespace

void InitializePlanarConnectionTable() {
    std::call_once(planarTableOnce, [] { planarTableReady.store(true); });
}

void InitializeAxleConnectionTable() {
    std::call_once(axleTableOnce, [] { axleTableReady.store(true); });
}

bool AreConnectionTablesInitialized() { return planarTableReady.load() && axleTableReady.load(); }

}  // namespace Orvo
