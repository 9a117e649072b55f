// Fuzz target of the zone-file reader: any bytes parse without reading
// outside them; a parse that reports success read every field of its version.
// Seeds: the files in zone_file_fuzz_corpus/, written by the zone-file test
// writer (zone_file_testutil; the seed test keeps them in step).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "client/core/log/logger.h"
#include "zone/zone_file/read_zone_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Logger::Get()->Disable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that a read past the input is caught.
    const std::vector<std::uint8_t> input(data, data + size);
    ZoneFileData file;
    const bool whole = ReadZoneFile(file, input.data(), input.size());
    if (file.m_boundaries.size() > file.m_boundaryCount) std::abort();
    if (file.m_transitions.size() > file.m_transitionCount) std::abort();
    if (file.m_pathData.size() > size) std::abort();
    if (whole && file.m_effectiveVersion >= 35 && file.m_pathData.size() != file.m_pathDataSize) std::abort();
    for (const ZoneTransition& transition : file.m_transitions) {
        if (transition.m_points.size() != transition.m_pointCount) std::abort();
        if (transition.m_sceneIds.size() != transition.m_pointCount) std::abort();
    }
    return 0;
}
