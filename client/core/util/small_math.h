// Small math functions that code all over the client calls.
#pragma once

#include "engine/main/ni_point2.h"

// degrees x 3.1415927 / 180, computed in double precision.
float DegreesToRadians(float degrees);

NiPoint2 Vector2Difference(const NiPoint2& a, const NiPoint2& b);
float Vector2Length(const NiPoint2& v);

// minimum when minimum > value, else maximum when value > maximum, else the
// value: below an inverted range the minimum wins, and a value that is not a
// number comes back unchanged.
float Clamp(float value, float minimum, float maximum);
