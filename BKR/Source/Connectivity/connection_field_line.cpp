#include "BKR/Source/Connectivity/connection_field_line.h"

#include <cmath>

#include "BKR/Source/Foundation/geometry.h"

namespace Orvo {

ConnectionFieldLineHelper::ConnectionFieldLineHelper(const Matrix3D& transformation, std::uint32_t family,
                                                     std::uint32_t subtype, float length, bool startCapped,
                                                     bool endCapped)
    : ConnectionField(transformation, family, subtype),
      length_(length),
      startCapped_(startCapped ? 1 : 0),
      endCapped_(endCapped ? 1 : 0) {}

bool ConnectionFieldLineHelper::IsCompatible(const ConnectionField* other) const {
    return other != nullptr && other->GetFamily() == family_ && (subtype_ ^ other->GetSubtype()) == 1u;
}

void ConnectionFieldLineHelper::CollectFreePoints(const Matrix3D& world, const Vector3& query, float maximum,
                                                  FreePointLists& lists) {
    const Vector3 a = Origin(world);
    const Vector3 nearest = ClosestPointOnSegment(a, a + AxisY(world) * length_, query);
    const float d = Vector3::DistanceSquared(nearest, query);
    if (!(d <= maximum) || family_ >= kFamilyCount) return;
    BasicArray<FreePoint>& list = lists.lists[family_];
    FreePoint fresh;
    fresh.field = this;
    fresh.index = 0;
    fresh.placement = world;
    fresh.placement.SetTranslation(nearest);
    fresh.kind = subtype_;
    fresh.distance = d;
    for (FreePoint& entry : list) {
        if (entry.kind == subtype_) {
            if (d < entry.distance) entry = fresh;
            return;
        }
    }
    list.PushBack(fresh);
}

bool IsUsableLength(float length) {
    return std::isfinite(length) && length >= 0.0f && length <= kMaxLineLength;
}

}  // namespace Orvo
