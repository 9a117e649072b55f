#pragma once
// Whether a model's box fits inside a border polygon, for placing models on a
// property, in a modular-build area or in a showcase. The polygon test works
// in the horizontal plane (x, z); heights only meet the border's bounds.
#include <cstdint>
#include <vector>

#include "client/core/records/axis_aligned_box.h"
#include "engine/main/ni_point3.h"

// Result codes of FitsInsideBoundary.
inline constexpr std::int32_t kFitNoBorder = -1;
inline constexpr std::int32_t kFitInside = 0;
inline constexpr std::int32_t kFitTooWide = 1;  // wider in x than the border's bounds
inline constexpr std::int32_t kFitTooTall = 2;  // only with the height check
inline constexpr std::int32_t kFitTooDeep = 3;  // deeper in z (or both x and z)
inline constexpr std::int32_t kFitBaseOutside = 4;
inline constexpr std::int32_t kFitPokesOut = 5;  // out of the bounds, or a corner out of the polygon

// One edge's measurement of a point (all three with y already 0).
struct SegmentSide {
    bool onInnerSide = false;  // the left side of a → b, within the 0.05 tolerance
    float lenA = 0.0f;         // |p − a|
    float lenB = 0.0f;         // |p − b|
    float distance = 0.0f;     // to the segment; only meant when 0 ≤ t ≤ 1
    float t = 0.0f;            // projection of p on a → b
};

SegmentSide SegmentSideTest(const NiPoint3& p, const NiPoint3& a, const NiPoint3& b);

// Whether the point lies inside the closed polygon (counter-clockwise seen
// from above); writes the distance to the nearest polygon feature when
// outDistance is given. An empty polygon is never entered.
bool InsidePolygonXZ(const NiPoint3& point, const std::vector<NiPoint3>& polygon, float* outDistance);

// One of the result codes above; outDistance (may be null) gets the overshoot
// of a failed bounds test or the distance of the last polygon test.
std::int32_t FitsInsideBoundary(const AxisAlignedBox& box, const std::vector<NiPoint3>& border,
                                bool checkHeight, float extraHeight, float* outDistance);
