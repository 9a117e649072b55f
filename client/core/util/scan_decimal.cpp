#include "client/core/util/scan_decimal.h"

#include <limits>

bool ScanDecimalInt(const char* text, std::int64_t& value, std::size_t& consumed) {
    if (text == nullptr) return false;
    std::size_t pos = 0;
    while (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')) ++pos;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
    if (text[pos] < '0' || text[pos] > '9') return false;

    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    std::uint64_t magnitude = 0;
    for (; text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[pos] - '0');
        // Saturates before the product could wrap around 64 bits.
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    if (negative)
        value = magnitude == kLimit ? std::numeric_limits<std::int64_t>::min()
                                    : -static_cast<std::int64_t>(magnitude);
    else
        value = magnitude >= kLimit ? std::numeric_limits<std::int64_t>::max()
                                    : static_cast<std::int64_t>(magnitude);
    consumed = pos;
    return true;
}

std::int32_t DecimalToInt32(const char* text) {
    std::int64_t value = 0;
    std::size_t consumed = 0;
    if (!ScanDecimalInt(text, value, consumed)) return 0;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::uint32_t DecimalToUInt32(const char* text) {
    std::int64_t value = 0;
    std::size_t consumed = 0;
    if (!ScanDecimalInt(text, value, consumed)) return 0;
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    if (value < 0) return static_cast<std::uint32_t>(DecimalToInt32(text));
    return static_cast<std::uint32_t>(value);
}
