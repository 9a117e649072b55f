#include "client/core/util/network_statistics.h"

#include <cmath>

#include "client/core/namevalue/namevalue.h"

namespace network_statistics_detail {

enum class TotalKind { kUInt32, kRate, kUInt64, kFlag };

struct StatisticsKey {
    const char16_t* key;
    TotalKind kind;
    std::uint32_t NetworkStatisticsRecord::*counter32;
    double NetworkStatisticsRecord::*rate;
    std::uint64_t NetworkStatisticsRecord::*counter64;
};

constexpr StatisticsKey Count32(const char16_t* key, std::uint32_t NetworkStatisticsRecord::*counter) {
    return {key, TotalKind::kUInt32, counter, nullptr, nullptr};
}
constexpr StatisticsKey Rate(const char16_t* key, double NetworkStatisticsRecord::*rate) {
    return {key, TotalKind::kRate, nullptr, rate, nullptr};
}
constexpr StatisticsKey Count64(const char16_t* key, std::uint64_t NetworkStatisticsRecord::*counter) {
    return {key, TotalKind::kUInt64, nullptr, nullptr, counter};
}

using R = NetworkStatisticsRecord;

// The keys in the order they are stored.
constexpr StatisticsKey kStatisticsKeys[] = {
    Count32(u"da", &R::messagesQueued),
    Count32(u"aa", &R::messagesSent),
    Count64(u"ba", &R::bytesSent),
    Rate(u"ac", &R::bytesPerSecondSent),
    Rate(u"bc", &R::bytesPerSecondReceived),
    Count32(u"cc", &R::messagesReceived),
    Count32(u"cb", &R::messagesResent),
    Count64(u"cd", &R::bytesReceived),
    Count32(u"db", &R::messagesDropped),
    Count64(u"dc", &R::bytesResent),
    Count32(u"ca", &R::packetsSent),
    Count32(u"ea", &R::packetsReceived),
    Count32(u"eb", &R::acksSent),
    Count32(u"ec", &R::acksReceived),
    Count32(u"ae", &R::duplicatesReceived),
    Count64(u"ce", &R::bytesQueued),
    Count64(u"be", &R::userBytesSent),
    Count32(u"af", &R::outOfOrderReceived),
    Count32(u"dd", &R::splitMessagesSent),
    Count64(u"bf", &R::userBytesReceived),
    Count64(u"de", &R::bytesInResendQueue),
    Count32(u"ab", &R::splitMessagesReceived),
    Count32(u"df", &R::reliableMessagesSent),
    Count32(u"dg", &R::unreliableMessagesSent),
    Count32(u"dh", &R::orderedMessagesWaiting),
    Count32(u"fa", &R::messagesInSendBuffer),
    Count32(u"fb", &R::messagesInResendQueue),
    Rate(u"bg", &R::packetLossLastSecond),
    Rate(u"bh", &R::packetLossTotal),
    Rate(u"bd", &R::messagesPerSecondSent),
    Rate(u"ad", &R::messagesPerSecondReceived),
    Count64(u"bb", &R::connectionTimeMs),
    Rate(u"ag", &R::resendsPerSecond),
    Rate(u"ah", &R::bandwidthLimitBytesPerSecond),
    Count32(u"ga", &R::pingMs),
    Count32(u"gb", &R::lowestPingMs),
    Count32(u"gc", &R::averagePingMs),
    {u"di", TotalKind::kFlag, nullptr, nullptr, nullptr},
};

// The rate rounded to the nearest whole number; a rate that is not a number
// or below 0 counts 0, one beyond 32 bits the largest value.
std::uint32_t RoundedRate(double rate) {
    if (!(rate > 0.0)) return 0;
    const double rounded = std::round(rate);
    if (rounded >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(rounded);
}

}  // namespace network_statistics_detail

void AddNetworkStatistics(const NetworkStatisticsRecord& statistics, NameValue& totals, bool reset) {
    using namespace network_statistics_detail;
    for (const StatisticsKey& entry : kStatisticsKeys) {
        switch (entry.kind) {
            case TotalKind::kUInt32:
            case TotalKind::kRate: {
                std::uint32_t total = 0;
                if (!reset && !totals.GetUInt32(entry.key, total)) continue;
                const std::uint32_t add = entry.kind == TotalKind::kRate ? RoundedRate(statistics.*entry.rate)
                                                                         : statistics.*entry.counter32;
                totals.SetUInt32(entry.key, total + add);
                break;
            }
            case TotalKind::kUInt64: {
                std::uint64_t total = 0;
                if (!reset && !totals.GetUInt64(entry.key, total)) continue;
                totals.SetUInt64(entry.key, total + statistics.*entry.counter64);
                break;
            }
            case TotalKind::kFlag:
                if (!reset && !totals.Has(entry.key)) continue;
                totals.SetBool(entry.key, statistics.limitedByCongestionControl);
                break;
        }
    }
}
