// The tables behind NiBoundingVolume's pair queries, indexed by type number:
// test and find tables of 6 x 6 entries ([type A * 6 + type B]) and the
// triangle test and find tables of 6 entries. The collision library fills
// them at start-up; an empty entry is null. The tables are engine buffers
// that exist while the library runs; without them every lookup is empty.
#pragma once

#include "engine/collision/ni_bounding_volume.h"

using NiBVTestFunction = bool (*)(float, const NiBoundingVolume*, const NiPoint3&, const NiBoundingVolume*,
                                  const NiPoint3&);
using NiBVFindFunction = bool (*)(float, const NiBoundingVolume*, const NiPoint3&, const NiBoundingVolume*,
                                  const NiPoint3&, float&, NiPoint3&, bool, NiPoint3&, NiPoint3&);
using NiBVTriTestFunction = bool (*)(float, const NiBoundingVolume*, const NiPoint3&, const NiPoint3&,
                                     const NiPoint3&, const NiPoint3&, const NiPoint3&);
using NiBVTriFindFunction = bool (*)(float, const NiBoundingVolume*, const NiPoint3&, const NiPoint3&,
                                     const NiPoint3&, const NiPoint3&, const NiPoint3&, float&, NiPoint3&,
                                     bool, NiPoint3&, NiPoint3&);

namespace NiBVDispatch {

void SetTest(int iTypeA, int iTypeB, NiBVTestFunction pfnTest);
void SetFind(int iTypeA, int iTypeB, NiBVFindFunction pfnFind);
void SetTriTest(int iType, NiBVTriTestFunction pfnTest);
void SetTriFind(int iType, NiBVTriFindFunction pfnFind);
NiBVTriTestFunction GetTriTest(int iType);
NiBVTriFindFunction GetTriFind(int iType);
// Allocates the four tables (all entries empty) unless they exist.
void AllocateTables();
// Frees the tables; their pointers become null.
void FreeTables();
bool HasTables();
// Fills every entry.
void FillTables();
// Empties every entry.
void ClearTables();

// Union entries: the union is A; the first child that meets the other
// volume decides and becomes the hit child.
bool UnionTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiBoundingVolume* pkB,
               const NiPoint3& kV1);
bool UnionFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiBoundingVolume* pkB,
               const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
               NiPoint3& kNormal0, NiPoint3& kNormal1);
bool UnionUnionTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                    const NiBoundingVolume* pkB, const NiPoint3& kV1);
bool UnionUnionFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                    const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt,
                    bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
bool UnionTriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiPoint3& kP0,
                  const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kV1);
bool UnionTriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0, const NiPoint3& kP0,
                  const NiPoint3& kP1, const NiPoint3& kP2, const NiPoint3& kV1, float& fIntrTime,
                  NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);

}  // namespace NiBVDispatch
