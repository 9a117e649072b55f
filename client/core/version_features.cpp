#include "client/core/version_features.h"

VersionFeatures& VersionFeatures::Get() {
    static VersionFeatures record;
    return record;
}
