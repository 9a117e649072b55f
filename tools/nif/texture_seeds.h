// Seed files of the fuzz targets that read images and textures: engine
// object files that the engine itself saves (pixel data of several formats,
// palettes, cube maps, source textures, texturing properties). The engine
// must be running (NiStaticDataManager::Init) while they are built.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class NiObject;

using NifSeedFiles = std::vector<std::pair<std::string, std::vector<unsigned char>>>;

// Files whose one top-level object is pixel data (engine image files).
NifSeedFiles NifBuildImageSeedFiles();
// Files of textures and texturing properties (with their pixel data).
NifSeedFiles NifBuildTextureSeedFiles();
// The objects as the top-level objects of a file saved by the engine (empty
// when saving fails).
std::vector<unsigned char> NifSaveObjects(std::initializer_list<NiObject*> kObjects);
// Writes the files into the folder; false (with a message) on failure.
bool NifWriteSeedFiles(const NifSeedFiles& kFiles, const char* pcFolder);
