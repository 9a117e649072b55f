#pragma once
// Interpolation helpers of the level's moving values.
#include "engine/main/ni_point3.h"

// One step of a running interpolation from `current` towards `target`:
// false at once when not active. Otherwise t advances by dt; when it reaches
// 1.0, t goes back to 0, the interpolation ends (active false) and current
// becomes the target; else out = current * (1 - t) + target * t. True in
// both cases.
bool StepInterpolation(NiPoint3& current, const NiPoint3& target, NiPoint3& out, bool& active, float& t,
                       float dt);

// a + (b - a) * t, with t of 1.0 or more giving b and t of 0 giving a.
void Interpolate(const NiPoint3& a, const NiPoint3& b, NiPoint3& out, float t);

// floor(x + 0.5).
float NearestWholeValue(float x);
