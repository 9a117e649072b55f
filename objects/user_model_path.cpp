#include "objects/user_model_path.h"

#include <cinttypes>
#include <cstdio>

std::string GetUserModelBasePath(std::uint64_t modelId) {
    char path[64];
    std::snprintf(path, sizeof path, "BrickModels\\UserMade\\%03u\\%020" PRIu64,
                  static_cast<unsigned>(modelId % 1000), modelId);
    return path;
}
