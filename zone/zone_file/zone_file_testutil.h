#pragma once
// A zone-file writer for tests and fuzz seeds: lays a file out field by field
// with the same version gates as the reader. Scenes are listed in file order
// (duplicates allowed); a transition's points are written as given, padded
// with default points or cut to the count its version stores.
#include <cstdint>
#include <string>
#include <vector>

#include "zone/zone_file/zone_file_data.h"

struct ZoneFileImage {
    std::uint32_t version = 41;
    std::uint32_t revisionWord = 0;
    std::uint32_t worldId = 0;
    NiPoint3 spawnPosition{0.0f, 0.0f, 0.0f};
    NiQuaternion spawnRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Versions 20-29 write the scene number; 30-32 the file name only.
    std::vector<ZoneSceneRecord> scenes;
    std::vector<ZoneBoundary> boundaries;
    std::string terrainFileName;
    std::string zoneText1;
    std::string zoneText2;
    std::vector<ZoneTransition> transitions;
    std::vector<std::uint8_t> pathData;
};

std::vector<std::uint8_t> WriteZoneFileImage(const ZoneFileImage& image);

// A scene entry of the scene number and layer with its level file and name.
ZoneSceneRecord MakeSceneRecord(std::int32_t number, std::uint32_t layer, const std::string& file,
                                const std::string& name);

// A handful of files across the version gates, for fuzz seeds and the
// truncation tests.
std::vector<std::vector<std::uint8_t>> SampleZoneFiles();
