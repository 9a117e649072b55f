// The ray tests shared by picking and the camera.
#pragma once

#include "engine/main/ni_point3.h"

class NiAVObject;

// Ray O + t D against the triangle V0, V1, V2 (Moller-Trumbore, epsilon
// 1e-5). Edges count as hits; a ray in the triangle's plane misses; with
// bCull set a triangle seen from behind misses. On a hit t is in lengths of
// D, u weights V1, v weights V2 and kPoint = O + t D. On a miss the outputs
// may hold partial values.
bool IntersectRayTriangle(const NiPoint3& kOrigin, const NiPoint3& kDir, const NiPoint3& kV0,
                          const NiPoint3& kV1, const NiPoint3& kV2, bool bCull, float& fT, float& fU,
                          float& fV, NiPoint3& kPoint);

// Whether the ray can hit the object's world bounding sphere: always when it
// starts inside or on it, never when it points away from the centre.
bool NiRayHitsBound(const NiPoint3& kOrigin, const NiPoint3& kDir, const NiAVObject* pkObject);
