// Seed files with particle systems: one file holding a system with every
// modifier, field and collider kind and the emitter controller's key data,
// in the current and older layouts, and one with empty key data.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildParticleSeedFiles();
