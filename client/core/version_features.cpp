#include "client/core/version_features.h"

VersionFeatures& VersionFeatures::Get() {
    static VersionFeatures record;
    return record;
}

bool ContainsInEitherSet(const VersionFeatures& features, const std::string& name) {
    return features.m_enabledFeatures.count(name) != 0 || features.m_serverFeatures.count(name) != 0;
}

bool IsFeatureVersionReached(const VersionFeatures& features, const FeatureVersion& version) {
    if (version.major != features.m_versionMajor) return version.major < features.m_versionMajor;
    if (version.current != features.m_versionCurrent) return version.current < features.m_versionCurrent;
    return version.minor <= features.m_versionMinor;
}

void AddFeatureGatingRow(VersionFeatures& features, const std::string& name, const FeatureVersion& version) {
    if (IsFeatureVersionReached(features, version)) features.m_enabledFeatures.insert(name);
    features.m_featureVersions.emplace(name, version);
}
