#pragma once
// Whether two bounds, each given by two points, differ.
#include "engine/main/ni_point3.h"

// True when the first points differ or the second points differ.
bool BoundsDiffer(const NiPoint3& aFirst, const NiPoint3& aSecond, const NiPoint3& bFirst,
                  const NiPoint3& bSecond);
