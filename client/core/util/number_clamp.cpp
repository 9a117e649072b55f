#include "client/core/util/number_clamp.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// 2^63 and 2^64 are exact doubles; every double below them converts safely.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

}  // namespace

std::int32_t SaturatingTruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

std::uint32_t SaturatingTruncateToUInt32(double value) {
    if (std::isnan(value) || value <= 0.0) return 0;
    if (value >= 4294967295.0) return UINT32_MAX;
    return static_cast<std::uint32_t>(value);
}

std::int64_t SaturatingTruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -kTwoPow63) return INT64_MIN;
    if (value >= kTwoPow63) return INT64_MAX;
    return static_cast<std::int64_t>(value);
}

std::uint64_t SaturatingTruncateToUInt64(double value) {
    if (std::isnan(value) || value <= 0.0) return 0;
    if (value >= kTwoPow64) return UINT64_MAX;
    return static_cast<std::uint64_t>(value);
}

float RoundToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > static_cast<double>(FLT_MAX)) {
        // Values that still round to FLT_MAX do so; the rest overflow.
        const double halfUlp = std::ldexp(1.0, 103);
        return value < static_cast<double>(FLT_MAX) + halfUlp ? FLT_MAX
                                                              : std::numeric_limits<float>::infinity();
    }
    if (value < -static_cast<double>(FLT_MAX)) {
        const double halfUlp = std::ldexp(1.0, 103);
        return value > -static_cast<double>(FLT_MAX) - halfUlp ? -FLT_MAX
                                                               : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}
