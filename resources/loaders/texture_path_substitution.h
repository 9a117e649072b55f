#pragma once
// When textures a loaded model names were found under other paths, the model
// load's finishing step rewrites the file names of the model's file-based
// source textures from the old paths to the new ones and makes them reload.
#include <map>
#include <string>

class NiNode;

// For every descendant of `node` (the node itself is not examined): each
// texture map of its texturing property whose texture is a file-based
// source texture (no pixel data of its own) named exactly `oldPath`
// (case-sensitive) gets `newPath`, its load-direct flag set and its renderer
// data made again. A texture shared by several objects is rewritten once.
void RenameSceneTextures(NiNode* node, const std::string& oldPath, const std::string& newPath);

// Applies every (old, new) entry in map order and empties the map. False,
// with the map kept, when there is no scene root.
bool ApplyTexturePathSubstitutions(NiNode* root, std::map<std::string, std::string>& substitutions);
