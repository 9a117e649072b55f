#include "resources/front/not_nearly_equal.h"

#include "client/core/util/math_scalars.h"

bool NotNearlyEqual(float a, float b, float eps) { return !NearlyEqual(a, b, eps); }
