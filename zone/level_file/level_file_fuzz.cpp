// Fuzz target of the flat level-file reader: any bytes parse without reading
// outside them, and the kept lists stay within their limits.
// Seeds: the files in level_file_fuzz_corpus/, written by the level-file test
// writer (level_file_testutil; the seed test keeps them in step).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "client/core/log/logger.h"
#include "zone/level_file/level_file_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Logger::Get()->Disable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> input(data, data + size);
    LevelFileData file;
    LevelFileReader reader(file);
    reader.LoadFlat(input.data(), input.size());
    if (file.m_points.size() > kMaxLevelPoints) std::abort();
    for (const LevelObjectRecord& object : file.m_objects) {
        if (object.m_placementType > 10) std::abort();
        if (object.m_renderOverride &&
            object.m_renderOverride->m_entries.size() > RenderOverrideBlock::kMaxEntries)
            std::abort();
    }
    for (const LevelEffect& effect : file.m_effects)
        if (effect.m_name.empty()) std::abort();
    LevelFileData skipped;
    LevelFileReader skipper(skipped);
    skipper.SkipSections(6, input.data(), input.size());
    if (!skipped.m_objects.empty()) std::abort();
    return 0;
}
