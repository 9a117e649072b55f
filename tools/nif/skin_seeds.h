// Seed files of the object stream's fuzz target that hold skinned scenes.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildSkinSeedFiles();
