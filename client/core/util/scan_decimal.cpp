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
    if (magnitude < kLimit) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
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
