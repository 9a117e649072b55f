// Pair queries whose first volume is a half-space (n . p >= c): closed forms
// from the other shape's signed distance to the plane and the approach speed
// d = n . (V1 - V0) along the normal.
#pragma once

#include "engine/collision/ni_bounding_volume.h"

namespace NiHalfSpaceIntersect {

#define NI_HALFSPACE_PAIR(Name)                                                                            \
    bool Name##Test(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,                         \
                    const NiBoundingVolume* pkB, const NiPoint3& kV1);                                     \
    bool Name##Find(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,                         \
                    const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, \
                    bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
NI_HALFSPACE_PAIR(Sphere)
NI_HALFSPACE_PAIR(Box)
NI_HALFSPACE_PAIR(Capsule)
NI_HALFSPACE_PAIR(HalfSpace)
#undef NI_HALFSPACE_PAIR

bool TriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiPoint3& kP0,
             const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kV1);
bool TriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiPoint3& kP0,
             const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kV1, float& fIntrTime,
             NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);

}  // namespace NiHalfSpaceIntersect
