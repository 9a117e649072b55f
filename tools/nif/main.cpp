// Writes the seed corpus of the engine object stream's fuzz target into the
// folder given as the only argument.
#include "engine/system/static_data_manager.h"
#include "tools/nif/animation_seeds.h"
#include "tools/nif/controller_seeds.h"
#include "tools/nif/nif_seeds.h"
#include "tools/nif/texture_seeds.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (const auto& kSeed : NifBuildSeedFiles()) {
        std::string kPath = std::string(argv[1]) + "/" + kSeed.first;
        std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        if (!pkFile) {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            return 1;
        }
        bool bOk = std::fwrite(kSeed.second.data(), 1, kSeed.second.size(), pkFile) == kSeed.second.size();
        if (std::fclose(pkFile) != 0 || !bOk) {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            return 1;
        }
    }
    // Textures, images, texturing properties and animation, saved by the engine.
    NiStaticDataManager::Init();
    bool bOk = NifWriteSeedFiles(NifBuildImageSeedFiles(), argv[1]) &&
               NifWriteSeedFiles(NifBuildTextureSeedFiles(), argv[1]) &&
               NifWriteSeedFiles(NifBuildAnimationSeedFiles(), argv[1]) &&
               NifWriteSeedFiles(NifBuildControllerSeedFiles(), argv[1]);
    NiStaticDataManager::Shutdown();
    return bOk ? 0 : 1;
}
