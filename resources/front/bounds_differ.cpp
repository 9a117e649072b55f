#include "resources/front/bounds_differ.h"

bool BoundsDiffer(const NiPoint3& aFirst, const NiPoint3& aSecond, const NiPoint3& bFirst,
                  const NiPoint3& bSecond) {
    return aFirst != bFirst || aSecond != bSecond;
}
