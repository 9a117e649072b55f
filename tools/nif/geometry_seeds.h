// Seed files of the object stream's fuzz target that hold geometry: triangle
// lists, strips and lines with their data, an object group and extra vertex
// streams, in the record forms of several versions.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildGeometrySeedFiles();
