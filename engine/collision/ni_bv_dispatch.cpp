#include "engine/collision/ni_bv_dispatch.h"

#include "engine/collision/ni_halfspace_intersect.h"
#include "engine/collision/ni_volume_pairs.h"
#include "engine/system/raw_alloc.h"

#include <cstring>

namespace {

constexpr int kiTypes = NiBoundingVolume::BV_MAX;

// Engine buffers while the collision library runs; null otherwise.
NiBVTestFunction* g_apfnTest = nullptr;
NiBVFindFunction* g_apfnFind = nullptr;
NiBVTriTestFunction* g_apfnTriTest = nullptr;
NiBVTriFindFunction* g_apfnTriFind = nullptr;

bool ValidType(int iType) { return iType >= 0 && iType < kiTypes; }

template <class T>
T* BVNewZeroTable(int iCount) {
    auto* pk = static_cast<T*>(NiMalloc(sizeof(T) * static_cast<std::size_t>(iCount)));
    if (pk) {
        std::memset(static_cast<void*>(pk), 0, sizeof(T) * static_cast<std::size_t>(iCount));
    }
    return pk;
}

template <class T>
void BVFreeTable(T*& pkTable) {
    NiFree(pkTable);
    pkTable = nullptr;
}

int Index(const NiBoundingVolume* pkA, const NiBoundingVolume* pkB) {
    if (!g_apfnTest || !g_apfnFind || pkA == nullptr || pkB == nullptr || !ValidType(pkA->Type()) ||
        !ValidType(pkB->Type())) {
        return -1;
    }
    return pkA->Type() * kiTypes + pkB->Type();
}

const NiUnionBV& AsUnion(const NiBoundingVolume* pkVolume) {
    return *static_cast<const NiUnionBV*>(pkVolume);
}

}  // namespace

void NiBVDispatch::SetTest(int iTypeA, int iTypeB, NiBVTestFunction pfnTest) {
    if (g_apfnTest && ValidType(iTypeA) && ValidType(iTypeB)) {
        g_apfnTest[iTypeA * kiTypes + iTypeB] = pfnTest;
    }
}

void NiBVDispatch::SetFind(int iTypeA, int iTypeB, NiBVFindFunction pfnFind) {
    if (g_apfnFind && ValidType(iTypeA) && ValidType(iTypeB)) {
        g_apfnFind[iTypeA * kiTypes + iTypeB] = pfnFind;
    }
}

void NiBVDispatch::SetTriTest(int iType, NiBVTriTestFunction pfnTest) {
    if (g_apfnTriTest && ValidType(iType)) {
        g_apfnTriTest[iType] = pfnTest;
    }
}

void NiBVDispatch::SetTriFind(int iType, NiBVTriFindFunction pfnFind) {
    if (g_apfnTriFind && ValidType(iType)) {
        g_apfnTriFind[iType] = pfnFind;
    }
}

NiBVTriTestFunction NiBVDispatch::GetTriTest(int iType) {
    return g_apfnTriTest && ValidType(iType) ? g_apfnTriTest[iType] : nullptr;
}

NiBVTriFindFunction NiBVDispatch::GetTriFind(int iType) {
    return g_apfnTriFind && ValidType(iType) ? g_apfnTriFind[iType] : nullptr;
}

void NiBVDispatch::ClearTables() {
    for (int i = 0; g_apfnTest && i < kiTypes * kiTypes; ++i) g_apfnTest[i] = nullptr;
    for (int i = 0; g_apfnFind && i < kiTypes * kiTypes; ++i) g_apfnFind[i] = nullptr;
    for (int i = 0; g_apfnTriTest && i < kiTypes; ++i) g_apfnTriTest[i] = nullptr;
    for (int i = 0; g_apfnTriFind && i < kiTypes; ++i) g_apfnTriFind[i] = nullptr;
}

void NiBVDispatch::AllocateTables() {
    if (!g_apfnTest) g_apfnTest = BVNewZeroTable<NiBVTestFunction>(kiTypes * kiTypes);
    if (!g_apfnFind) g_apfnFind = BVNewZeroTable<NiBVFindFunction>(kiTypes * kiTypes);
    if (!g_apfnTriTest) g_apfnTriTest = BVNewZeroTable<NiBVTriTestFunction>(kiTypes);
    if (!g_apfnTriFind) g_apfnTriFind = BVNewZeroTable<NiBVTriFindFunction>(kiTypes);
}

void NiBVDispatch::FreeTables() {
    BVFreeTable(g_apfnTest);
    BVFreeTable(g_apfnFind);
    BVFreeTable(g_apfnTriTest);
    BVFreeTable(g_apfnTriFind);
}

bool NiBVDispatch::HasTables() { return g_apfnTest && g_apfnFind && g_apfnTriTest && g_apfnTriFind; }

void NiBVDispatch::FillTables() {
    using BV = NiBoundingVolume;
    for (int iB : {BV::SPHERE_BV, BV::BOX_BV, BV::CAPSULE_BV, BV::HALFSPACE_BV}) {
        SetTest(BV::UNION_BV, iB, &UnionTest);
        SetFind(BV::UNION_BV, iB, &UnionFind);
    }
    SetFind(BV::UNION_BV, BV::LOZENGE_BV, &UnionFind);
    SetTest(BV::UNION_BV, BV::UNION_BV, &UnionUnionTest);
    SetFind(BV::UNION_BV, BV::UNION_BV, &UnionUnionFind);
    SetTriTest(BV::UNION_BV, &UnionTriTest);
    SetTriFind(BV::UNION_BV, &UnionTriFind);

    SetTest(BV::HALFSPACE_BV, BV::SPHERE_BV, &NiHalfSpaceIntersect::SphereTest);
    SetFind(BV::HALFSPACE_BV, BV::SPHERE_BV, &NiHalfSpaceIntersect::SphereFind);
    SetTest(BV::HALFSPACE_BV, BV::BOX_BV, &NiHalfSpaceIntersect::BoxTest);
    SetFind(BV::HALFSPACE_BV, BV::BOX_BV, &NiHalfSpaceIntersect::BoxFind);
    SetTest(BV::HALFSPACE_BV, BV::CAPSULE_BV, &NiHalfSpaceIntersect::CapsuleTest);
    SetFind(BV::HALFSPACE_BV, BV::CAPSULE_BV, &NiHalfSpaceIntersect::CapsuleFind);
    SetTest(BV::HALFSPACE_BV, BV::HALFSPACE_BV, &NiHalfSpaceIntersect::HalfSpaceTest);
    SetFind(BV::HALFSPACE_BV, BV::HALFSPACE_BV, &NiHalfSpaceIntersect::HalfSpaceFind);
    SetTriTest(BV::HALFSPACE_BV, &NiHalfSpaceIntersect::TriTest);
    SetTriFind(BV::HALFSPACE_BV, &NiHalfSpaceIntersect::TriFind);
    NiVolumePairs::FillTables();
}

bool NiBoundingVolume::TestIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                     const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const int iIndex = Index(pkA, pkB);
    if (iIndex < 0) {
        return false;
    }
    if (NiBVTestFunction pfn = g_apfnTest[iIndex]) {
        return pfn(fTime, pkA, kV0, pkB, kV1);
    }
    if (NiBVTestFunction pfn = g_apfnTest[Index(pkB, pkA)]) {
        return pfn(fTime, pkB, kV1, pkA, kV0);
    }
    return false;
}

bool NiBoundingVolume::FindIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                     const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                     NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                     NiPoint3& kNormal1) {
    const int iIndex = Index(pkA, pkB);
    if (iIndex < 0) {
        return false;
    }
    if (NiBVFindFunction pfn = g_apfnFind[iIndex]) {
        return pfn(fTime, pkA, kV0, pkB, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
    }
    if (NiBVFindFunction pfn = g_apfnFind[Index(pkB, pkA)]) {
        return pfn(fTime, pkB, kV1, pkA, kV0, fIntrTime, kIntrPt, bCalcNormals, kNormal1, kNormal0);
    }
    return false;
}

bool NiBoundingVolume::TestTriIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                        const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                        const NiPoint3& kV1) {
    NiBVTriTestFunction pfn = pkA != nullptr ? NiBVDispatch::GetTriTest(pkA->Type()) : nullptr;
    return pfn != nullptr && pfn(fTime, pkA, kV0, kP0, kP1, kP2, kV1);
}

bool NiBoundingVolume::FindTriIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                        const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                        const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt,
                                        bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1) {
    NiBVTriFindFunction pfn = pkA != nullptr ? NiBVDispatch::GetTriFind(pkA->Type()) : nullptr;
    return pfn != nullptr &&
           pfn(fTime, pkA, kV0, kP0, kP1, kP2, kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1);
}

bool NiBVDispatch::UnionTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                             const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiUnionBV& kUnion = AsUnion(pkA);
    for (std::uint32_t i = 0; i < kUnion.GetSize(); ++i) {
        if (NiBoundingVolume::TestIntersect(fTime, kUnion.GetBoundingVolume(i), kV0, pkB, kV1)) {
            kUnion.SetIntersectedChild(i);
            return true;
        }
    }
    return false;
}

bool NiBVDispatch::UnionFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                             const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                             NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const NiUnionBV& kUnion = AsUnion(pkA);
    for (std::uint32_t i = 0; i < kUnion.GetSize(); ++i) {
        if (NiBoundingVolume::FindIntersect(fTime, kUnion.GetBoundingVolume(i), kV0, pkB, kV1, fIntrTime,
                                            kIntrPt, bCalcNormals, kNormal0, kNormal1)) {
            kUnion.SetIntersectedChild(i);
            return true;
        }
    }
    return false;
}

bool NiBVDispatch::UnionUnionTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                  const NiBoundingVolume* pkB, const NiPoint3& kV1) {
    const NiUnionBV& kA = AsUnion(pkA);
    const NiUnionBV& kB = AsUnion(pkB);
    for (std::uint32_t i = 0; i < kA.GetSize(); ++i) {
        for (std::uint32_t j = 0; j < kB.GetSize(); ++j) {
            if (NiBoundingVolume::TestIntersect(fTime, kA.GetBoundingVolume(i), kV0, kB.GetBoundingVolume(j),
                                                kV1)) {
                kA.SetIntersectedChild(i);
                kB.SetIntersectedChild(j);
                return true;
            }
        }
    }
    return false;
}

bool NiBVDispatch::UnionUnionFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                  const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                                  NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0,
                                  NiPoint3& kNormal1) {
    const NiUnionBV& kA = AsUnion(pkA);
    const NiUnionBV& kB = AsUnion(pkB);
    for (std::uint32_t i = 0; i < kA.GetSize(); ++i) {
        for (std::uint32_t j = 0; j < kB.GetSize(); ++j) {
            if (NiBoundingVolume::FindIntersect(fTime, kA.GetBoundingVolume(i), kV0, kB.GetBoundingVolume(j),
                                                kV1, fIntrTime, kIntrPt, bCalcNormals, kNormal0, kNormal1)) {
                kA.SetIntersectedChild(i);
                kB.SetIntersectedChild(j);
                return true;
            }
        }
    }
    return false;
}

bool NiBVDispatch::UnionTriTest(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                const NiPoint3& kV1) {
    const NiUnionBV& kUnion = AsUnion(pkA);
    for (std::uint32_t i = 0; i < kUnion.GetSize(); ++i) {
        const NiBoundingVolume* pkChild = kUnion.GetBoundingVolume(i);
        NiBVTriTestFunction pfn = pkChild != nullptr ? GetTriTest(pkChild->Type()) : nullptr;
        if (pfn != nullptr && pfn(fTime, pkChild, kV0, kP0, kP1, kP2, kV1)) {
            kUnion.SetIntersectedChild(i);
            return true;
        }
    }
    return false;
}

bool NiBVDispatch::UnionTriFind(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
                                NiPoint3& kNormal0, NiPoint3& kNormal1) {
    const NiUnionBV& kUnion = AsUnion(pkA);
    for (std::uint32_t i = 0; i < kUnion.GetSize(); ++i) {
        const NiBoundingVolume* pkChild = kUnion.GetBoundingVolume(i);
        NiBVTriFindFunction pfn = pkChild != nullptr ? GetTriFind(pkChild->Type()) : nullptr;
        if (pfn != nullptr && pfn(fTime, pkChild, kV0, kP0, kP1, kP2, kV1, fIntrTime, kIntrPt, bCalcNormals,
                                  kNormal0, kNormal1)) {
            kUnion.SetIntersectedChild(i);
            return true;
        }
    }
    return false;
}
