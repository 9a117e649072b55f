// Distances to an oriented box and the outward normal at a classified
// surface point. Box coordinates are the components along the box's axes,
// measured from its centre.
#pragma once

#include "engine/collision/ni_box.h"
#include "engine/main/ni_distance.h"

// The squared distance from a point to the box; afBox gets the closest box
// point's coordinates (the point's own, clamped to the extents).
float NiSqrDistPointBox(const NiPoint3& kPoint, const NiBox& kBox, float afBox[3]);

// The squared distance from a segment (points P + s D, s in [0, 1]) to the
// box; fS is the segment parameter of a closest point and afBox the box
// coordinates of the closest box point.
float NiSqrDistSegmentBox(const NiSegment3& kSegment, const NiBox& kBox, float& fS, float afBox[3]);

// The outward normal at a surface point classified by side per axis (+1 on
// the positive face, -1 on the negative one, 0 between). When kDirection is
// not exactly zero, axes nearly perpendicular to it do not contribute. One
// contributing axis gives that face normal unchanged; more give the unit sum
// (an edge or corner normal); none gives zero.
NiPoint3 NiBoxSurfaceNormal(const NiBox& kBox, const int aiSide[3], const NiPoint3& kDirection);
