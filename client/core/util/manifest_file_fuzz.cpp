// Fuzz target for the manifest reader: any file reads without harm, and every
// record it keeps stays inside the resource folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/core/util/fuzz_scratch.h"
#include "client/core/util/manifest_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = FuzzScratchFolder();
    WriteFuzzInputFile("manifest.txt", data, size);

    ManifestIndex index;
    // The same file read as manifest and as hotfix: its records replace themselves.
    const bool read = ReadManifestAndHotfix(index, "manifest.txt", "manifest.txt", folder.c_str());
    if (!read && (!index.m_records.empty() || !index.m_headerText1.empty())) std::abort();
    for (const auto& [key, record] : index.m_records) {
        if (key != record.m_path || !IsConfinedManifestPath(key) || key.size() > 259) std::abort();
        (void)FindManifestRecord(index, key.c_str());
    }
    std::list<std::string> listed;
    ListManifestFiles(index, "client/res", "dds", true, listed);
    return 0;
}
