#include "engine/main/sqrt_mantissa_table.h"

#include <bit>
#include <cmath>

namespace {

std::uint32_t SqrtMantissaBits(double value) {
  return std::bit_cast<std::uint32_t>(static_cast<float>(std::sqrt(value))) & 0x7FFFFFu;
}

}  // namespace

const std::array<std::uint32_t, 256>& SqrtMantissaTable() {
  // Built at the first call, which the engine's start-up makes.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (int i = 0; i < 128; ++i) {
      entries[i] = SqrtMantissaBits(1.0 + i / 128.0);
      entries[128 + i] = SqrtMantissaBits(2.0 + i / 64.0);
    }
    return entries;
  }();
  return table;
}
