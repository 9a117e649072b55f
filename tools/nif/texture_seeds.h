// Seed files of the fuzz targets that read images and textures: engine
// object files that the engine itself saves (pixel data of several formats,
// palettes, cube maps, source textures, texturing properties). The engine
// must be running (NiStaticDataManager::Init) while they are built.
#pragma once

#include <string>
#include <utility>
#include <vector>

using NifSeedFiles = std::vector<std::pair<std::string, std::vector<unsigned char>>>;

// Files whose one top-level object is pixel data (engine image files).
NifSeedFiles NifBuildImageSeedFiles();
// Files of textures and texturing properties (with their pixel data).
NifSeedFiles NifBuildTextureSeedFiles();
// Writes the files into the folder; false (with a message) on failure.
bool NifWriteSeedFiles(const NifSeedFiles& kFiles, const char* pcFolder);
