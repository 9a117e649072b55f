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

bool CheckFeatureGates(const VersionFeatures& features, const std::string& onFeature,
                       const std::string& offFeature, bool eventsOn, const std::string& events) {
    if (!onFeature.empty() && !ContainsInEitherSet(features, onFeature)) return false;
    if (!offFeature.empty() && ContainsInEitherSet(features, offFeature)) return false;
    if (events.empty()) return true;
    bool anyGranted = false;
    std::size_t start = 0;
    while (start <= events.size() && !anyGranted) {
        std::size_t end = events.find_first_of(", \t\r\n", start);
        if (end == std::string::npos) end = events.size();
        if (end > start) anyGranted = ContainsInEitherSet(features, events.substr(start, end - start));
        start = end + 1;
    }
    return anyGranted ? eventsOn : !eventsOn;
}
