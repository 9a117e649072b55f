#include "client/core/util/vector_length_fast.h"

#include <bit>
#include <cstdint>

#include "engine/main/ni_point3.h"
#include "engine/main/sqrt_mantissa_table.h"

float VectorLengthFast(const NiPoint3& v) {
  const float sum = v.x * v.x + v.y * v.y + v.z * v.z;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(sum);
  if (bits == 0) return 0.0f;
  std::int16_t exponent = static_cast<std::int16_t>(static_cast<std::int32_t>((bits >> 23) & 0xFFu) - 127);
  std::uint32_t mantissa = bits & 0x7FFFFFu;
  // An odd exponent moves one factor of 2 into the mantissa: the table's
  // second half holds the roots of 2 to 4.
  if ((exponent & 1) != 0) mantissa |= 1u << 23;
  exponent = static_cast<std::int16_t>(exponent >> 1);  // rounds towards minus infinity
  const std::uint32_t rootBits = (static_cast<std::uint32_t>(exponent + 127) << 23) |
                                 SqrtMantissaTable()[mantissa >> 16];
  return std::bit_cast<float>(rootBits & 0x7FFFFFFFu);
}
