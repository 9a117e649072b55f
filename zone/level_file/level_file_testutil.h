#pragma once
// A flat level-file writer for tests and fuzz seeds: lays out `data` with the
// same version gates as LevelFileReader (m_version is the file's version).
// Distances: versions 31-38 write the 1st and 2nd. A block's m_count entries
// are written, the kept ones as given and the rest as filler.
#include <cstdint>
#include <string>
#include <vector>

#include "zone/level_file/level_file_data.h"

struct LevelFileImage {
    LevelFileData data;
    std::vector<NiPoint3> points;                  // all of them (the reader keeps 32)
    std::vector<std::uint32_t> rawPlacementTypes;  // per object when given, else m_placementType
};

std::vector<std::uint8_t> WriteLevelFileImage(const LevelFileImage& image);

// A handful of files across the version gates, for fuzz seeds and the
// truncation tests.
std::vector<std::vector<std::uint8_t>> SampleLevelFiles();
