#include "client/core/crash/compat_probes.h"

#include <atomic>

namespace {

std::atomic<CompatExportLookup> g_compatExportLookup{nullptr};

void* FindCompatExport(const char* name) {
    CompatExportLookup lookup = g_compatExportLookup.load();
    return lookup != nullptr ? lookup(name) : nullptr;
}

}  // namespace

void SetCompatExportLookup(CompatExportLookup lookup) { g_compatExportLookup.store(lookup); }

bool IsTransgaming() {
    auto probe = reinterpret_cast<IsTransgamingExport>(FindCompatExport("IsTransgaming"));
    return probe != nullptr && probe() != 0;
}

bool TGDumpExceptionInfo(const void* exceptionPointers, const char* reportPath, const char* dumpPath) {
    if (!IsTransgaming()) return false;
    auto dump = reinterpret_cast<TGDumpExceptionInfoExport>(FindCompatExport("TGDumpExceptionInfo"));
    if (dump == nullptr) return false;
    dump(exceptionPointers, reportPath, dumpPath);
    return true;
}

bool TGGetVersion(char* buffer, std::uint32_t size) {
    if (!IsTransgaming()) return false;
    auto version = reinterpret_cast<TGGetVersionExport>(FindCompatExport("TGGetVersion"));
    return version != nullptr && version(buffer, size) == 1;
}

bool TGMACOSGetVersion(std::int32_t* major, std::int32_t* minor, std::int32_t* patch) {
    if (!IsTransgaming()) return false;
    auto version = reinterpret_cast<TGMACOSGetVersionExport>(FindCompatExport("TGMACOSGetVersion"));
    return version != nullptr && version(major, minor, patch) == 1;
}
