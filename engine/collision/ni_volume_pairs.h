// Dispatch entries of the sphere, capsule and box pairs and of those volumes
// against a moving triangle. The first volume is A (velocity V0), the second
// B (V1); normal0 belongs to A and points towards B.
#pragma once

#include "engine/collision/ni_bounding_volume.h"

namespace NiVolumePairs {

#define NI_VOLUME_PAIR(Name)                                                                               \
    bool Name##Test(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,                         \
                    const NiBoundingVolume* pkB, const NiPoint3& kV1);                                     \
    bool Name##Find(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,                         \
                    const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, \
                    bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
NI_VOLUME_PAIR(SphereSphere)
NI_VOLUME_PAIR(CapsuleSphere)
NI_VOLUME_PAIR(CapsuleCapsule)
NI_VOLUME_PAIR(BoxSphere)
NI_VOLUME_PAIR(BoxCapsule)
NI_VOLUME_PAIR(BoxBox)
#undef NI_VOLUME_PAIR

#define NI_TRIANGLE_PAIR(Name)                                                                             \
    bool Name##TriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiPoint3& kP0, \
                       const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kV1);                     \
    bool Name##TriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiPoint3& kP0, \
                       const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kV1, float& fIntrTime,    \
                       NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
NI_TRIANGLE_PAIR(Sphere)
NI_TRIANGLE_PAIR(Capsule)
NI_TRIANGLE_PAIR(Box)
#undef NI_TRIANGLE_PAIR

// Fills the entries above into the dispatch tables.
void FillTables();

}  // namespace NiVolumePairs

class NiContactTimeSolver;

namespace NiVolumePairsDetail {
// Runs the search and hands out its result as a find does: the time always,
// point and normals (normal1 = -normal0) for states 2 and 3.
bool FinishFind(NiContactTimeSolver& kSearch, const NiPoint3& kV0, const NiPoint3& kV1, float& fIntrTime,
                NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
bool IsZero(const NiPoint3& kVector);
}  // namespace NiVolumePairsDetail
