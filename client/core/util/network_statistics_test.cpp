#include "client/core/util/network_statistics.h"

#include <gtest/gtest.h>

#include <limits>

#include "client/core/namevalue/namevalue.h"

namespace {

TEST(NetworkStatistics, WithoutResetNothingIsCreated) {
    NetworkStatisticsRecord record;
    record.messagesSent = 5;
    NameValue totals;
    AddNetworkStatistics(record, totals, false);
    EXPECT_EQ(totals.Count(), 0);
}

TEST(NetworkStatistics, ResetStoresEveryKeyAndLaterCallsAdd) {
    NetworkStatisticsRecord record;
    record.messagesSent = 5;           // aa
    record.bytesSent = 1ull << 40;     // ba
    record.bytesPerSecondSent = 10.5;  // ac, rounded
    record.packetLossTotal = -3.0;     // bh, not below 0
    record.limitedByCongestionControl = true;
    NameValue totals;
    totals.SetUInt32(u"aa", 1000);  // reset starts from 0
    AddNetworkStatistics(record, totals, true);
    EXPECT_EQ(totals.Count(), 38);
    EXPECT_EQ(totals.GetUInt32Value(u"aa"), 5u);
    EXPECT_EQ(totals.GetUInt64Value(u"ba"), 1ull << 40);
    EXPECT_EQ(totals.GetUInt32Value(u"ac"), 11u);
    EXPECT_EQ(totals.GetUInt32Value(u"bh"), 0u);
    EXPECT_TRUE(totals.GetBoolValue(u"di"));
    EXPECT_EQ(totals.GetUInt32Value(u"gc"), 0u);

    record.limitedByCongestionControl = false;
    record.bytesPerSecondSent = std::numeric_limits<double>::quiet_NaN();
    AddNetworkStatistics(record, totals, false);
    EXPECT_EQ(totals.Count(), 38);
    EXPECT_EQ(totals.GetUInt32Value(u"aa"), 10u);
    EXPECT_EQ(totals.GetUInt64Value(u"ba"), 2ull << 40);
    EXPECT_EQ(totals.GetUInt32Value(u"ac"), 11u);
    EXPECT_FALSE(totals.GetBoolValue(u"di"));  // the flag is stored, not added
}

TEST(NetworkStatistics, TotalsWrapAtTheirWidth) {
    NetworkStatisticsRecord record;
    record.messagesSent = 2;
    record.bytesSent = 3;
    NameValue totals;
    totals.SetUInt32(u"aa", 0xFFFFFFFFu);
    totals.SetUInt64(u"ba", 0xFFFFFFFFFFFFFFFFull);
    AddNetworkStatistics(record, totals, false);
    EXPECT_EQ(totals.Count(), 2);  // only the keys that were there
    EXPECT_EQ(totals.GetUInt32Value(u"aa"), 1u);
    EXPECT_EQ(totals.GetUInt64Value(u"ba"), 2u);
}

}  // namespace
