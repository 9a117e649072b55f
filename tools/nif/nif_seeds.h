// The seed files of the engine object stream's fuzz target: small valid files
// of several versions, byte orders and classes.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildSeedFiles();
