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
