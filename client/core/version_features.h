// The client's version and the features it enables.
//
// Which content and features this client shows depends on its version and on
// feature names from three sources: the FEATURES setting, the feature-gating
// table of the client database (rows not newer than the client) and the login
// response. The code that asks whether a feature is on checks the enabled
// names first and then the server's.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

// A feature's version as the feature-gating table gives it.
struct FeatureVersion {
    std::int32_t major = 0;
    std::int32_t current = 0;
    std::int32_t minor = 0;
};

class VersionFeatures {
public:
    // The one record of the process, built on first use (call it first on the
    // main thread). Its containers are emptied at process exit.
    static VersionFeatures& Get();

    std::set<std::string> m_enabledFeatures;
    std::set<std::string> m_serverFeatures;
    std::map<std::string, FeatureVersion> m_featureVersions;
    std::int32_t m_versionMajor = 1;
    std::int32_t m_versionCurrent = 10;
    std::int32_t m_versionMinor = 64;
};

// True when the name is among the enabled features or, failing that, the
// server's: the test that hides gated rows of the client database.
bool ContainsInEitherSet(const VersionFeatures& features, const std::string& name);

// True when the feature's version is not newer than the client's (major,
// current, minor compared in that order).
bool IsFeatureVersionReached(const VersionFeatures& features, const FeatureVersion& version);
// One row of the feature-gating table: the name is enabled when its version
// is reached, and its version is recorded (a name already recorded keeps its
// first version).
void AddFeatureGatingRow(VersionFeatures& features, const std::string& name, const FeatureVersion& version);

// The gating test of an object: with an on-feature it must be granted
// (ContainsInEitherSet), with an off-feature it must not be; with both, both
// hold. When the features pass and events is not empty, the answer is
// eventsOn when any of the events (separated by commas, blanks or line
// breaks) is granted, and its negation otherwise. Empty texts pass.
bool CheckFeatureGates(const VersionFeatures& features, const std::string& onFeature,
                       const std::string& offFeature, bool eventsOn, const std::string& events);
