// Two triangles moving at constant velocities: whether and when they first
// touch within [0, T], by separating axes (both face normals, the edge
// cross products and the in-plane edge normals), and the nearest points of
// two triangles.
#pragma once

#include "engine/main/ni_point3.h"

// The first time in [0, fTime] at which the triangles touch (0 when they
// already do); false when they stay apart. NaN corners, and two triangles
// that both collapse to points, never touch.
bool NiFindMovingTriangles(const NiPoint3 akA[3], const NiPoint3 akB[3], const NiPoint3& kVA,
                           const NiPoint3& kVB, float fTime, float& fContactTime);
// The point midway between the nearest points of the two triangles.
NiPoint3 NiTrianglesMidpoint(const NiPoint3 akA[3], const NiPoint3 akB[3]);
