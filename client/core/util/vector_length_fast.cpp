#include "client/core/util/vector_length_fast.h"

#include <cmath>

#include "engine/main/ni_point3.h"
#include "engine/main/sqrt_mantissa_table.h"

float VectorLengthFast(const NiPoint3& v) {
    const float sum = v.x * v.x + v.y * v.y + v.z * v.z;
    if (sum == 0.0f) return 0.0f;
    // The sign is dropped first, so that a sum that is not a number still
    // gives a positive result.
    return SqrtByMantissaTable(std::fabs(sum));
}
