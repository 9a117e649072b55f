#include "client/core/version_features.h"

#include <gtest/gtest.h>

TEST(VersionFeatures, NewRecordHasNoFeaturesAndVersion1_10_64) {
    const VersionFeatures record;
    EXPECT_TRUE(record.m_enabledFeatures.empty());
    EXPECT_TRUE(record.m_serverFeatures.empty());
    EXPECT_TRUE(record.m_featureVersions.empty());
    EXPECT_EQ(record.m_versionMajor, 1);
    EXPECT_EQ(record.m_versionCurrent, 10);
    EXPECT_EQ(record.m_versionMinor, 64);
}

TEST(VersionFeatures, GetReturnsOneRecord) { EXPECT_EQ(&VersionFeatures::Get(), &VersionFeatures::Get()); }

TEST(VersionFeatures, FeatureGatingRowsAgainstVersion1_10_64) {
    struct Case {
        FeatureVersion version;
        bool enabled;
    };
    const Case cases[] = {
        {{1, 10, 64}, true}, {{1, 10, 65}, false}, {{1, 9, 999}, true},
        {{0, 99, 99}, true}, {{2, 0, 0}, false},   {{1, 11, 0}, false},
    };
    for (const Case& c : cases) {
        VersionFeatures record;
        AddFeatureGatingRow(record, "feature", c.version);
        EXPECT_EQ(record.m_enabledFeatures.count("feature") == 1, c.enabled)
            << c.version.major << "." << c.version.current << "." << c.version.minor;
        ASSERT_EQ(record.m_featureVersions.count("feature"), 1u);
    }
}

TEST(VersionFeatures, ARepeatedFeatureKeepsItsFirstVersionAndAnyEnabling) {
    VersionFeatures record;
    AddFeatureGatingRow(record, "twice", {2, 0, 0});
    AddFeatureGatingRow(record, "twice", {1, 0, 0});
    EXPECT_EQ(record.m_enabledFeatures.count("twice"), 1u);
    EXPECT_EQ(record.m_featureVersions["twice"].major, 2);
}
