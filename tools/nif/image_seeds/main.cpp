// Writes the seed corpus of the engine image-file reader's fuzz target into
// the folder given as the only argument.
#include "engine/system/static_data_manager.h"
#include "tools/nif/texture_seeds.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    NiStaticDataManager::Init();
    bool bOk = NifWriteSeedFiles(NifBuildImageSeedFiles(), argv[1]);
    NiStaticDataManager::Shutdown();
    return bOk ? 0 : 1;
}
