// Seed files with level-of-detail data, particle data, dynamic triangle
// data, overlay data and screen polygons, in several versions.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildGeoKindSeedFiles();
