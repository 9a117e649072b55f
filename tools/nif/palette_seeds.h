// Seed files with screen textures and scene-object palettes.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildPaletteSeedFiles();
