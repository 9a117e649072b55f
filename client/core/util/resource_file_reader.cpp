#include "client/core/util/resource_file_reader.h"

#include <atomic>

namespace {

std::atomic<ResourceFileReader> g_resourceFileReader{nullptr};

}  // namespace

void SetResourceFileReader(ResourceFileReader reader) { g_resourceFileReader.store(reader); }

bool ReadResourceFile(const std::u16string& path, std::vector<std::uint8_t>& out, bool allowPack) {
    const ResourceFileReader reader = g_resourceFileReader.load();
    return reader != nullptr && reader(path, out, allowPack);
}
