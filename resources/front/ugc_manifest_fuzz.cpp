// The manifest answer record, the manifest cache's text and the pushed-file
// list, read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/front/pushed_files.h"
#include "resources/front/ugc_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)ReadUgcManifestRecord(data, size);
    UgcManifestCache cache("unused");
    cache.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    (void)cache.SaveText();
    std::vector<NiRefPtr<PushedFileRecord>> records;
    const std::size_t offset = ReadPushedFileList(records, data, size, 0);
    if (offset > size) __builtin_trap();
    for (const auto& record : records) (void)ConfinedPushedFileName(*record);
    return 0;
}
