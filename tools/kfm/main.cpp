// Writes the seed corpus of the KFM reader's fuzz target into the folder
// given as the only argument.
#include "engine/system/static_data_manager.h"
#include "tools/kfm/kfm_writer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    NiStaticDataManager::Init();
    bool bOk = true;
    for (const auto& kSeed : KfmBuildSeedFiles()) {
        std::string kPath = std::string(argv[1]) + "/" + kSeed.first;
        std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        if (!pkFile) {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            bOk = false;
            break;
        }
        bool bWritten =
            std::fwrite(kSeed.second.data(), 1, kSeed.second.size(), pkFile) == kSeed.second.size();
        if (std::fclose(pkFile) != 0 || !bWritten) {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            bOk = false;
            break;
        }
    }
    NiStaticDataManager::Shutdown();
    return bOk ? 0 : 1;
}
