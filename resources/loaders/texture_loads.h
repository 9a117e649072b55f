#pragma once
// The load thread's texture loaders: the quality folders a texture is looked
// for in, the look-up through the packed-file catalog, engine textures and
// texturing properties with their caches, and the magenta stand-in that a
// texture request receives when it ends without a result.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/ref_ptr.h"
#include "resources/loaders/animation_loads.h"

class FileCatalog;
class NiTexture;
class NiTexturingProperty;
class ResMgrMessage11000;
struct ManifestRecord;

inline constexpr const char* kDebugTexturePath = "textures\\system\\textureDebugVis.dds";

// For kinds 5 and 14 (kind 0: from the path): the path becomes its file name
// (the debug texture while mipmap visualisation is on and the texture does
// not come from the renderer) and the three quality folders of its folder
// are appended in the order of the texture resolution (1: medium, full, low;
// 2: low, medium, full; else full, medium, low). Other kinds: unchanged.
void GetTextureSearchFolders(std::uint32_t kind, std::string& path, std::vector<std::string>& folders,
                             bool textureViaRenderer, std::uint32_t textureResolution,
                             bool enableMipmapVisualization);

// The path itself, else the first folder + path that the catalog holds.
bool FindCatalogFile(const FileCatalog& catalog, const std::string& path, std::string& found,
                     const std::vector<std::string>* folders, const ManifestRecord** entry);

// Textures by path: from the cache, else from the render interface (request
// 10017, under the render device's lock) or as a source texture of the file.
// Null with a log line when none was made or the path is too long.
NiRefPtr<NiTexture> LoadTexture(const std::string& path, bool viaRenderer, bool cache, bool clone);
// A texturing property over the file's image (a fall-back over the named
// source texture when the image cannot be read); null when the file cannot be
// opened.
NiRefPtr<NiTexturingProperty> LoadTexturingProperty(const std::string& path, bool viaRenderer, bool cache,
                                                    bool clone);
// Lists the named files as dependencies (with the folders), then loads the
// texture.
NiRefPtr<NiTexture> LoadTextureWithDependents(const std::string& path, DependencyMap& dependencies,
                                              const std::vector<std::string>& names,
                                              const std::vector<std::string>& folders, bool viaRenderer,
                                              bool cache, bool clone);

// The main-thread completion of a texture request: an empty result becomes
// the one-pixel magenta texture (or a property over it), with a log line.
void SubstituteMissingTexture(ResMgrMessage11000& request);
