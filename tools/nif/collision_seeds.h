// Seed files with collision data: one per volume kind and record layout.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildCollisionSeedFiles();
