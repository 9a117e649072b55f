#include "client/core/version_features.h"

VersionFeatures& VersionFeatures::Get() {
    static VersionFeatures record;
    return record;
}

bool ContainsInEitherSet(const VersionFeatures& features, const std::string& name) {
    return features.m_enabledFeatures.count(name) != 0 || features.m_serverFeatures.count(name) != 0;
}
