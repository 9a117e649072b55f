// The operations of every key record and their registration in the tables.
#include "engine/animation/anim_keys.h"

#include "engine/main/stream.h"

#include <cmath>
#include <cstring>

namespace anim_key_records {

using Key = NiAnimationKey;
using Ops = NiKeyOperations;

static_assert(sizeof(NiFloatKeyLinear) == 8 && sizeof(NiFloatKeyBezier) == 16 && sizeof(NiFloatKeyTCB) == 28);
static_assert(sizeof(NiPositionKeyLinear) == 16 && sizeof(NiPositionKeyBezier) == 64 &&
              sizeof(NiPositionKeyTCB) == 76);
static_assert(sizeof(NiRotationKeyLinear) == 20 && sizeof(NiRotationKeyBezier) == 36 &&
              sizeof(NiRotationKeyTCB) == 64);
static_assert(sizeof(NiColorKeyLinear) == 20);

// ---- generic pieces

template <class R>
Key* NewArray(std::uint32_t uiCount) {
    return uiCount ? new R[uiCount]() : nullptr;
}
template <class R>
void DeleteArray(Key* pkKeys) {
    delete[] static_cast<R*>(pkKeys);
}
template <class R>
void CopyRecord(Key* pkDest, const Key* pkSrc) {
    *static_cast<R*>(pkDest) = *static_cast<const R*>(pkSrc);
}
template <class R>
R& At(Key* pkKeys, std::uint32_t i) {
    return static_cast<R*>(pkKeys)[i];
}
const float* Floats(const Key& kKey) { return &kKey.m_fTime; }
float* Floats(Key& kKey) { return &kKey.m_fTime; }

// Records whose file form is the first N floats of the record.
template <class R, std::uint32_t N>
Key* LoadFloats(NiStream& kStream, std::uint32_t uiCount) {
    if (uiCount == 0 || !kStream.CheckBytesLeft(std::uint64_t(uiCount) * N * 4)) {
        return nullptr;
    }
    R* pkKeys = static_cast<R*>(NewArray<R>(uiCount));
    if constexpr (sizeof(R) == N * 4) {
        kStream.ReadValues(Floats(pkKeys[0]), uiCount * N, 4);
    } else {
        for (std::uint32_t i = 0; i < uiCount; ++i) {
            kStream.ReadValues(Floats(pkKeys[i]), N, 4);
        }
    }
    return pkKeys;
}
template <class R, std::uint32_t N>
void SaveFloats(NiStream& kStream, Key* pkKeys, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        kStream.WriteValues(Floats(At<R>(pkKeys, i)), N, 4);
    }
}
// Exact equality of the first N floats (a NaN never equals).
template <std::uint32_t N>
bool FloatsEqual(const Key& kA, const Key& kB) {
    const float* pfA = Floats(kA);
    const float* pfB = Floats(kB);
    for (std::uint32_t i = 0; i < N; ++i) {
        if (!(pfA[i] == pfB[i])) {
            return false;
        }
    }
    return true;
}

void NoFill(Key*, std::uint32_t, std::uint8_t) {}
void NoDelete(Key*) {}
void NoCopy(Key*, const Key*) {}
void NoSave(NiStream&, Key*, std::uint32_t) {}
Key* NoNew(std::uint32_t) { return nullptr; }
Key* NoLoad(NiStream&, std::uint32_t) { return nullptr; }
float NoCurvature(Key*, std::uint32_t) { return 0.0f; }

template <class R>
Ops::Entry Basic() {
    Ops::Entry kEntry;
    kEntry.m_ucKeySize = sizeof(R);
    kEntry.m_pfnDeleteKeys = &DeleteArray<R>;
    kEntry.m_pfnNewKeys = &NewArray<R>;
    kEntry.m_pfnCopyKey = &CopyRecord<R>;
    return kEntry;
}
template <class R>
Ops::Entry Null() {
    Ops::Entry kEntry;
    kEntry.m_ucKeySize = sizeof(R);
    kEntry.m_pfnDeleteKeys = &NoDelete;
    kEntry.m_pfnNewKeys = &NoNew;
    kEntry.m_pfnCopyKey = &NoCopy;
    kEntry.m_pfnSaveKeys = &NoSave;
    kEntry.m_pfnLoadKeys = &NoLoad;
    return kEntry;
}

// Insertion of a key at a time into an array of types 1, 2, 3 and 5: the value
// is the range-checked evaluation there; TCB parameters and Bezier tangents
// start at 0 (a Bezier key inside a segment splits it); the array is then
// derived again.
template <class R, Key::KeyContent eContent, Key::KeyType eType, class Setup>
bool InsertKeyInto(float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys, Setup pfnSetup) {
    std::uint32_t uiIndex = 0;
    if (!NiFindInsertIndex(fTime, pkKeys, uiNumKeys, sizeof(R), uiIndex)) {
        return false;
    }
    R* pkNew = static_cast<R*>(NewArray<R>(uiNumKeys + 1));
    for (std::uint32_t i = 0; i < uiIndex; ++i) {
        pkNew[i] = At<R>(pkKeys, i);
    }
    for (std::uint32_t i = uiIndex; i < uiNumKeys; ++i) {
        pkNew[i + 1] = At<R>(pkKeys, i);
    }
    pkNew[uiIndex].m_fTime = fTime;
    pfnSetup(pkKeys, uiNumKeys, pkNew, uiIndex);
    DeleteArray<R>(pkKeys);
    pkKeys = pkNew;
    ++uiNumKeys;
    Ops::ComputeDerivedFunction pfnDerive = Ops::ComputeDerived(eContent, eType);
    if (pfnDerive) {
        pfnDerive(pkKeys, uiNumKeys, sizeof(R));
    }
    return true;
}

// ---- float keys

template <class R, Key::KeyType eType>
bool InsertFloat(float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys) {
    return InsertKeyInto<R, Key::FLOATKEY, eType>(
        fTime, pkKeys, uiNumKeys, [fTime](Key* pkOld, std::uint32_t uiOld, R* pkNew, std::uint32_t uiIndex) {
            pkNew[uiIndex].m_fValue = NiEvaluateFloatKeysAt(uiOld, pkOld, fTime, eType, sizeof(R));
            if constexpr (eType == Key::BEZKEY) {
                pkNew[uiIndex].m_fInTan = 0.0f;
                pkNew[uiIndex].m_fOutTan = 0.0f;
                if (uiIndex > 0 && uiIndex < uiOld) {
                    R& kA = pkNew[uiIndex - 1];
                    R& kB = pkNew[uiIndex + 1];
                    NiSplitBezierSegment(fTime, kA.m_fTime, kA.m_fValue, kA.m_fOutTan, kB.m_fTime,
                                         kB.m_fValue, kB.m_fInTan, pkNew[uiIndex].m_fInTan,
                                         pkNew[uiIndex].m_fOutTan);
                }
            } else if constexpr (eType == Key::TCBKEY) {
                pkNew[uiIndex].m_fTension = 0.0f;
                pkNew[uiIndex].m_fContinuity = 0.0f;
                pkNew[uiIndex].m_fBias = 0.0f;
            }
        });
}

void FloatLinearInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    float f1 = static_cast<NiFloatKey*>(pk1)->m_fValue;
    float f2 = static_cast<NiFloatKey*>(pk2)->m_fValue;
    *static_cast<float*>(pv) = f1 * (1.0f - fS) + f2 * fS;
}
void FloatHoldInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    *static_cast<float*>(pv) =
        fS >= 1.0f ? static_cast<NiFloatKey*>(pk2)->m_fValue : static_cast<NiFloatKey*>(pk1)->m_fValue;
}
void FloatNullInterp(float, Key*, Key*, void*) {}
void FloatBezierInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    auto* pkA = static_cast<NiFloatKeyBezier*>(pk1);
    auto* pkB = static_cast<NiFloatKeyBezier*>(pk2);
    *static_cast<float*>(pv) =
        NiHermiteFloat(fS, pkA->m_fValue, pkA->m_fOutTan, pkB->m_fValue, pkB->m_fInTan);
}
void FloatTCBInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    auto* pkA = static_cast<NiFloatKeyTCB*>(pk1);
    auto* pkB = static_cast<NiFloatKeyTCB*>(pk2);
    *static_cast<float*>(pv) = NiHermiteFloat(fS, pkA->m_fValue, pkA->m_fDD, pkB->m_fValue, pkB->m_fDS);
}

// Kochanek-Bartels tangents of value type V (float or NiPoint3). Neighbours
// with one time would divide by zero: their weights are taken as 1.
template <class R, class V, class B, V B::*pValue, V R::*pIn, V R::*pOut>
void TCBTangents(Key* pkKeys, std::uint32_t uiNumKeys) {
    if (uiNumKeys < 2) {
        return;
    }
    R* pk = static_cast<R*>(pkKeys);
    std::uint32_t uiLast = uiNumKeys - 1;
    for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
        V kP = pk[i].*pValue;
        V kPrev;
        V kNext;
        float fW1 = 1.0f;
        float fW2 = 1.0f;
        if (i == 0) {
            kNext = pk[1].*pValue;
            kPrev = kP * 2.0f - kNext;
        } else if (i == uiLast) {
            kPrev = pk[uiLast - 1].*pValue;
            kNext = kP * 2.0f - kPrev;
        } else {
            kPrev = pk[i - 1].*pValue;
            kNext = pk[i + 1].*pValue;
            fW1 = pk[i].m_fTime - pk[i - 1].m_fTime;
            fW2 = pk[i + 1].m_fTime - pk[i].m_fTime;
            if (fW1 + fW2 == 0.0f) {
                fW1 = 1.0f;
                fW2 = 1.0f;
            }
        }
        float fT = pk[i].m_fTension;
        float fC = pk[i].m_fContinuity;
        float fB = pk[i].m_fBias;
        float fA = (1.0f - fT) * (1.0f + fC) * 0.5f;
        float fBb = (1.0f - fT) * (1.0f - fC) * 0.5f;
        float fScale = 2.0f / (fW1 + fW2);
        V kToNext = kNext - kP;
        V kFromPrev = kP - kPrev;
        pk[i].*pIn = (kToNext * (fA * (1.0f - fB)) + kFromPrev * (fBb * (1.0f + fB))) * (fW1 * fScale);
        pk[i].*pOut = (kFromPrev * (fA * (1.0f + fB)) + kToNext * (fBb * (1.0f - fB))) * (fW2 * fScale);
    }
}

void FloatTCBFill(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t) {
    TCBTangents<NiFloatKeyTCB, float, NiFloatKey, &NiFloatKey::m_fValue, &NiFloatKeyTCB::m_fDS,
                &NiFloatKeyTCB::m_fDD>(pkKeys, uiNumKeys);
}

bool FloatKeysEqual(const Key& kA, const Key& kB) { return FloatsEqual<2>(kA, kB); }

// ---- position keys

void PointNullCurve(float, Key*, Key*, void* pv) { *static_cast<NiPoint3*>(pv) = NiPoint3::ZERO; }
void PointLinearInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    const NiPoint3& k1 = static_cast<NiPositionKey*>(pk1)->m_kPos;
    const NiPoint3& k2 = static_cast<NiPositionKey*>(pk2)->m_kPos;
    *static_cast<NiPoint3*>(pv) = k1 * (1.0f - fS) + k2 * fS;
}
void PointLinearFirst(float, Key* pk1, Key* pk2, void* pv) {
    *static_cast<NiPoint3*>(pv) =
        static_cast<NiPositionKey*>(pk2)->m_kPos - static_cast<NiPositionKey*>(pk1)->m_kPos;
}
void PointHoldInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    *static_cast<NiPoint3*>(pv) =
        fS >= 1.0f ? static_cast<NiPositionKey*>(pk2)->m_kPos : static_cast<NiPositionKey*>(pk1)->m_kPos;
}
void PointHoldFirst(float, Key* pk1, Key* pk2, void* pv) {
    *static_cast<NiPoint3*>(pv) =
        static_cast<NiPositionKey*>(pk1)->m_kPos - static_cast<NiPositionKey*>(pk2)->m_kPos;
}

// Bezier and TCB positions: value + s (O + s (A + s B)).
template <class R, NiPoint3 R::*pOut>
void PointCubicInterp(float fS, Key* pk1, Key*, void* pv) {
    R* pk = static_cast<R*>(pk1);
    *static_cast<NiPoint3*>(pv) = pk->m_kPos + (pk->*pOut + (pk->m_kA + pk->m_kB * fS) * fS) * fS;
}
template <class R, NiPoint3 R::*pOut>
void PointCubicFirst(float fS, Key* pk1, Key*, void* pv) {
    R* pk = static_cast<R*>(pk1);
    *static_cast<NiPoint3*>(pv) = pk->*pOut + (pk->m_kA * 2.0f + pk->m_kB * (3.0f * fS)) * fS;
}
template <class R>
void PointCubicSecond(float fS, Key* pk1, Key*, void* pv) {
    R* pk = static_cast<R*>(pk1);
    *static_cast<NiPoint3*>(pv) = pk->m_kA * 2.0f + pk->m_kB * (6.0f * fS);
}
template <class R, NiPoint3 R::*pOut>
float PointCubicCurvature(Key* pkKeys, std::uint32_t uiNumKeys) {
    float fMax = 0.0f;
    for (std::uint32_t i = 0; i + 1 < uiNumKeys; ++i) {
        Key* pk1 = &At<R>(pkKeys, i);
        Key* pk2 = &At<R>(pkKeys, i + 1);
        for (std::uint32_t j = 0; j <= 20; ++j) {
            float fS = static_cast<float>(j) * 0.05f;
            NiPoint3 kD1;
            NiPoint3 kD2;
            PointCubicFirst<R, pOut>(fS, pk1, pk2, &kD1);
            PointCubicSecond<R>(fS, pk1, pk2, &kD2);
            float fSqr = kD1.SqrLength();
            if (fSqr > 0.0f) {
                float fCurvature = kD1.Cross(kD2).Length() / fSqr;
                if (fCurvature > fMax) {
                    fMax = fCurvature;
                }
            }
        }
    }
    return fMax;
}
// A = 3d - (2 O + I), B = (O + I) - 2d for every segment.
template <class R, NiPoint3 R::*pOut, NiPoint3 R::*pIn>
void PointCoefficients(Key* pkKeys, std::uint32_t uiNumKeys) {
    R* pk = static_cast<R*>(pkKeys);
    for (std::uint32_t i = 0; i + 1 < uiNumKeys; ++i) {
        NiPoint3 kD = pk[i + 1].m_kPos - pk[i].m_kPos;
        const NiPoint3& kO = pk[i].*pOut;
        const NiPoint3& kI = pk[i + 1].*pIn;
        pk[i].m_kA = kD * 3.0f - (kO * 2.0f + kI);
        pk[i].m_kB = (kO + kI) - kD * 2.0f;
    }
}
void PointBezierFill(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t) {
    PointCoefficients<NiPositionKeyBezier, &NiPositionKeyBezier::m_kOutTan, &NiPositionKeyBezier::m_kInTan>(
        pkKeys, uiNumKeys);
}
void PointTCBFill(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t) {
    TCBTangents<NiPositionKeyTCB, NiPoint3, NiPositionKey, &NiPositionKey::m_kPos, &NiPositionKeyTCB::m_kDS,
                &NiPositionKeyTCB::m_kDD>(pkKeys, uiNumKeys);
    PointCoefficients<NiPositionKeyTCB, &NiPositionKeyTCB::m_kDD, &NiPositionKeyTCB::m_kDS>(pkKeys,
                                                                                            uiNumKeys);
}

template <class R, Key::KeyType eType>
bool InsertPoint(float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys) {
    return InsertKeyInto<R, Key::POSKEY, eType>(
        fTime, pkKeys, uiNumKeys, [fTime](Key* pkOld, std::uint32_t uiOld, R* pkNew, std::uint32_t uiIndex) {
            pkNew[uiIndex].m_kPos = NiPositionKey::ValueAtTime(uiOld, pkOld, fTime, eType, sizeof(R));
            if constexpr (eType == Key::BEZKEY) {
                R& kNew = pkNew[uiIndex];
                kNew.m_kInTan = NiPoint3::ZERO;
                kNew.m_kOutTan = NiPoint3::ZERO;
                if (uiIndex > 0 && uiIndex < uiOld) {
                    R& kA = pkNew[uiIndex - 1];
                    R& kB = pkNew[uiIndex + 1];
                    float* pfOutA = &kA.m_kOutTan.x;
                    float* pfInB = &kB.m_kInTan.x;
                    float* pfNewIn = &kNew.m_kInTan.x;
                    float* pfNewOut = &kNew.m_kOutTan.x;
                    const float* pfA = &kA.m_kPos.x;
                    const float* pfB = &kB.m_kPos.x;
                    for (int c = 0; c < 3; ++c) {
                        NiSplitBezierSegment(fTime, kA.m_fTime, pfA[c], pfOutA[c], kB.m_fTime, pfB[c],
                                             pfInB[c], pfNewIn[c], pfNewOut[c]);
                    }
                }
            } else if constexpr (eType == Key::TCBKEY) {
                pkNew[uiIndex].m_fTension = 0.0f;
                pkNew[uiIndex].m_fContinuity = 0.0f;
                pkNew[uiIndex].m_fBias = 0.0f;
            }
        });
}

// ---- rotation keys

// q x exp(-(log(q^-1 next) + log(q^-1 prev)) / 4).
NiQuaternion SquadControl(const NiQuaternion& kPrev, const NiQuaternion& kQ, const NiQuaternion& kNext) {
    NiQuaternion kInv = NiQuaternion::UnitInverse(kQ);
    NiQuaternion kSum = NiQuaternion::Log(kInv * kNext) + NiQuaternion::Log(kInv * kPrev);
    return kQ * NiQuaternion::Exp(kSum * -0.25f);
}

void RotationIdentity(float, Key*, Key*, void* pv) {
    *static_cast<NiQuaternion*>(pv) = NiQuaternion::IDENTITY;
}
void RotationLinearInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    *static_cast<NiQuaternion*>(pv) = NiQuaternion::Slerp(fS, static_cast<NiRotationKey*>(pk1)->m_kQuat,
                                                          static_cast<NiRotationKey*>(pk2)->m_kQuat);
}
void RotationHoldInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    *static_cast<NiQuaternion*>(pv) =
        fS >= 1.0f ? static_cast<NiRotationKey*>(pk2)->m_kQuat : static_cast<NiRotationKey*>(pk1)->m_kQuat;
}
void RotationBezierInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    auto* pkA = static_cast<NiRotationKeyBezier*>(pk1);
    auto* pkB = static_cast<NiRotationKeyBezier*>(pk2);
    *static_cast<NiQuaternion*>(pv) =
        NiQuaternion::Squad(fS, pkA->m_kQuat, pkA->m_kIntQuat, pkB->m_kIntQuat, pkB->m_kQuat);
}
void RotationTCBInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    auto* pkA = static_cast<NiRotationKeyTCB*>(pk1);
    auto* pkB = static_cast<NiRotationKeyTCB*>(pk2);
    *static_cast<NiQuaternion*>(pv) =
        NiQuaternion::Squad(fS, pkA->m_kQuat, pkA->m_kA, pkB->m_kB, pkB->m_kQuat);
}
void RotationAlignFill(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize) {
    NiAlignRotationKeys(pkKeys, uiNumKeys, ucKeySize);
}
void RotationBezierFill(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize) {
    if (uiNumKeys < 2) {
        return;
    }
    NiAlignRotationKeys(pkKeys, uiNumKeys, ucKeySize);
    auto* pk = static_cast<NiRotationKeyBezier*>(pkKeys);
    for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
        const NiQuaternion& kPrev = pk[i > 0 ? i - 1 : 0].m_kQuat;
        const NiQuaternion& kNext = pk[i + 1 < uiNumKeys ? i + 1 : i].m_kQuat;
        pk[i].m_kIntQuat = SquadControl(kPrev, pk[i].m_kQuat, kNext);
    }
}
// Neighbours with one time would divide by zero: both intervals then count
// as half the span (the even spacing).
void RotationTCBFill(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize) {
    if (uiNumKeys < 2) {
        return;
    }
    NiAlignRotationKeys(pkKeys, uiNumKeys, ucKeySize);
    auto* pk = static_cast<NiRotationKeyTCB*>(pkKeys);
    for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
        const NiRotationKeyTCB& kPrev = pk[i > 0 ? i - 1 : 0];
        const NiRotationKeyTCB& kNext = pk[i + 1 < uiNumKeys ? i + 1 : i];
        NiRotationKeyTCB& kKey = pk[i];
        NiQuaternion kL1 = NiQuaternion::Log(NiQuaternion::UnitInverse(kPrev.m_kQuat) * kKey.m_kQuat);
        NiQuaternion kL2 = NiQuaternion::Log(NiQuaternion::UnitInverse(kKey.m_kQuat) * kNext.m_kQuat);
        float fSpan = kNext.m_fTime - kPrev.m_fTime;
        float fR1 = 0.5f;
        float fR2 = 0.5f;
        if (fSpan != 0.0f) {
            float fInv = 1.0f / fSpan;
            fR1 = (kKey.m_fTime - kPrev.m_fTime) * fInv;
            fR2 = (kNext.m_fTime - kKey.m_fTime) * fInv;
        }
        float fT = 1.0f - kKey.m_fTension;
        float fC = kKey.m_fContinuity;
        float fB = kKey.m_fBias;
        float fC1 = fR1 * fT * (1.0f + fC) * (1.0f + fB);
        float fC2 = fR1 * fT * (1.0f - fC) * (1.0f - fB);
        float fD1 = fR2 * fT * (1.0f - fC) * (1.0f + fB);
        float fD2 = fR2 * fT * (1.0f + fC) * (1.0f - fB);
        kKey.m_kA = kKey.m_kQuat * NiQuaternion::Exp((kL1 * fC1 + kL2 * fC2 - kL2) * 0.5f);
        kKey.m_kB = kKey.m_kQuat * NiQuaternion::Exp((kL1 - (kL1 * fD1 + kL2 * fD2)) * 0.5f);
    }
}

template <class R, Key::KeyType eType>
bool InsertRotation(float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys) {
    return InsertKeyInto<R, Key::ROTKEY, eType>(
        fTime, pkKeys, uiNumKeys, [fTime](Key* pkOld, std::uint32_t uiOld, R* pkNew, std::uint32_t uiIndex) {
            pkNew[uiIndex].m_kQuat = NiEvaluateRotationKeysAt(uiOld, pkOld, fTime, eType, sizeof(R));
            if constexpr (eType == Key::TCBKEY) {
                pkNew[uiIndex].m_fTension = 0.0f;
                pkNew[uiIndex].m_fContinuity = 0.0f;
                pkNew[uiIndex].m_fBias = 0.0f;
            }
        });
}

// Rotation file forms: time, w, x, y, z (and TCB: tension, continuity, bias).
template <class R, std::uint32_t N>
Key* LoadRotations(NiStream& kStream, std::uint32_t uiCount) {
    return LoadFloats<R, N>(kStream, uiCount);
}

// ---- colour and bool keys

void ColorNullInterp(float, Key*, Key*, void* pv) { *static_cast<NiColorA*>(pv) = NiColorA::BLACK; }
void ColorLinearInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    const NiColorA& k1 = static_cast<NiColorKey*>(pk1)->m_kColor;
    const NiColorA& k2 = static_cast<NiColorKey*>(pk2)->m_kColor;
    float fR = 1.0f - fS;
    *static_cast<NiColorA*>(pv) =
        NiColorA(k1.r * fR + k2.r * fS, k1.g * fR + k2.g * fS, k1.b * fR + k2.b * fS, k1.a * fR + k2.a * fS);
}
void ColorHoldInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    *static_cast<NiColorA*>(pv) =
        fS >= 1.0f ? static_cast<NiColorKey*>(pk2)->m_kColor : static_cast<NiColorKey*>(pk1)->m_kColor;
}
template <class R, Key::KeyType eType>
bool InsertColor(float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys) {
    return InsertKeyInto<R, Key::COLORKEY, eType>(
        fTime, pkKeys, uiNumKeys, [fTime](Key* pkOld, std::uint32_t uiOld, R* pkNew, std::uint32_t uiIndex) {
            pkNew[uiIndex].m_kColor = NiEvaluateColorKeysAt(uiOld, pkOld, fTime, eType, sizeof(R));
        });
}

void BoolFalse(float, Key*, Key*, void* pv) { *static_cast<bool*>(pv) = false; }
void BoolHoldInterp(float fS, Key* pk1, Key* pk2, void* pv) {
    *static_cast<bool*>(pv) =
        fS >= 1.0f ? static_cast<NiBoolKey*>(pk2)->m_bBool : static_cast<NiBoolKey*>(pk1)->m_bBool;
}
bool BoolKeysEqual(const Key& kA, const Key& kB) {
    return kA.m_fTime == kB.m_fTime &&
           static_cast<const NiBoolKey&>(kA).m_bBool == static_cast<const NiBoolKey&>(kB).m_bBool;
}
// Five bytes per key: the time and one byte, true when not zero.
Key* LoadBools(NiStream& kStream, std::uint32_t uiCount) {
    if (uiCount == 0 || !kStream.CheckBytesLeft(std::uint64_t(uiCount) * 5)) {
        return nullptr;
    }
    auto* pkKeys = static_cast<NiBoolKeyHold*>(NewArray<NiBoolKeyHold>(uiCount));
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        std::uint8_t ucValue = 0;
        kStream.ReadValues(&pkKeys[i].m_fTime, 1, 4);
        kStream.ReadValues(&ucValue, 1, 1);
        pkKeys[i].m_bBool = ucValue != 0;
    }
    return pkKeys;
}
void SaveBools(NiStream& kStream, Key* pkKeys, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiBoolKeyHold& kKey = At<NiBoolKeyHold>(pkKeys, i);
        std::uint8_t ucValue = kKey.m_bBool ? 1 : 0;
        kStream.WriteValues(&kKey.m_fTime, 1, 4);
        kStream.WriteValues(&ucValue, 1, 1);
    }
}

// ---- registration, one routine per record

bool RegisterFloatNull() {
    Ops::Entry k = Null<NiFloatKeyNull>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnKeysEqual = &FloatKeysEqual;
    k.m_pfnInterpolate = &FloatNullInterp;
    return Ops::Register(Key::FLOATKEY, Key::NULLKEY, k);
}
bool RegisterFloatLinear() {
    Ops::Entry k = Basic<NiFloatKeyLinear>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnInsertKey = &InsertFloat<NiFloatKeyLinear, Key::LINKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiFloatKeyLinear, 2>;
    k.m_pfnLoadKeys = &LoadFloats<NiFloatKeyLinear, 2>;
    k.m_pfnKeysEqual = &FloatKeysEqual;
    k.m_pfnInterpolate = &FloatLinearInterp;
    return Ops::Register(Key::FLOATKEY, Key::LINKEY, k);
}
bool RegisterFloatBezier() {
    Ops::Entry k = Basic<NiFloatKeyBezier>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnInsertKey = &InsertFloat<NiFloatKeyBezier, Key::BEZKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiFloatKeyBezier, 4>;
    k.m_pfnLoadKeys = &LoadFloats<NiFloatKeyBezier, 4>;
    k.m_pfnKeysEqual = &FloatsEqual<4>;
    k.m_pfnInterpolate = &FloatBezierInterp;
    return Ops::Register(Key::FLOATKEY, Key::BEZKEY, k);
}
bool RegisterFloatTCB() {
    Ops::Entry k = Basic<NiFloatKeyTCB>();
    k.m_pfnComputeDerived = &FloatTCBFill;
    k.m_pfnInsertKey = &InsertFloat<NiFloatKeyTCB, Key::TCBKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiFloatKeyTCB, 5>;
    k.m_pfnLoadKeys = &LoadFloats<NiFloatKeyTCB, 5>;
    k.m_pfnKeysEqual = &FloatsEqual<7>;
    k.m_pfnInterpolate = &FloatTCBInterp;
    return Ops::Register(Key::FLOATKEY, Key::TCBKEY, k);
}
bool RegisterFloatHold() {
    Ops::Entry k = Basic<NiFloatKeyHold>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnInsertKey = &InsertFloat<NiFloatKeyHold, Key::HOLDKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiFloatKeyHold, 2>;
    k.m_pfnLoadKeys = &LoadFloats<NiFloatKeyHold, 2>;
    k.m_pfnKeysEqual = &FloatKeysEqual;
    k.m_pfnInterpolate = &FloatHoldInterp;
    return Ops::Register(Key::FLOATKEY, Key::HOLDKEY, k);
}

bool RegisterPositionNull() {
    Ops::Entry k = Null<NiPositionKeyNull>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnKeysEqual = &FloatsEqual<4>;
    k.m_pfnInterpolate = &PointNullCurve;
    k.m_pfnFirstDerivative = &PointNullCurve;
    k.m_pfnSecondDerivative = &PointNullCurve;
    k.m_pfnMaxCurvature = &NoCurvature;
    return Ops::Register(Key::POSKEY, Key::NULLKEY, k);
}
bool RegisterPositionLinear() {
    Ops::Entry k = Basic<NiPositionKeyLinear>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnInsertKey = &InsertPoint<NiPositionKeyLinear, Key::LINKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiPositionKeyLinear, 4>;
    k.m_pfnLoadKeys = &LoadFloats<NiPositionKeyLinear, 4>;
    k.m_pfnKeysEqual = &FloatsEqual<4>;
    k.m_pfnInterpolate = &PointLinearInterp;
    k.m_pfnFirstDerivative = &PointLinearFirst;
    k.m_pfnSecondDerivative = &PointNullCurve;
    k.m_pfnMaxCurvature = &NoCurvature;
    return Ops::Register(Key::POSKEY, Key::LINKEY, k);
}
bool RegisterPositionBezier() {
    using R = NiPositionKeyBezier;
    Ops::Entry k = Basic<R>();
    k.m_pfnComputeDerived = &PointBezierFill;
    k.m_pfnInsertKey = &InsertPoint<R, Key::BEZKEY>;
    k.m_pfnSaveKeys = &SaveFloats<R, 10>;
    k.m_pfnLoadKeys = &LoadFloats<R, 10>;
    k.m_pfnKeysEqual = &FloatsEqual<10>;
    k.m_pfnInterpolate = &PointCubicInterp<R, &R::m_kOutTan>;
    k.m_pfnFirstDerivative = &PointCubicFirst<R, &R::m_kOutTan>;
    k.m_pfnSecondDerivative = &PointCubicSecond<R>;
    k.m_pfnMaxCurvature = &PointCubicCurvature<R, &R::m_kOutTan>;
    return Ops::Register(Key::POSKEY, Key::BEZKEY, k);
}
bool RegisterPositionTCB() {
    using R = NiPositionKeyTCB;
    Ops::Entry k = Basic<R>();
    k.m_pfnComputeDerived = &PointTCBFill;
    k.m_pfnInsertKey = &InsertPoint<R, Key::TCBKEY>;
    k.m_pfnSaveKeys = &SaveFloats<R, 7>;
    k.m_pfnLoadKeys = &LoadFloats<R, 7>;
    k.m_pfnKeysEqual = &FloatsEqual<19>;
    k.m_pfnInterpolate = &PointCubicInterp<R, &R::m_kDD>;
    k.m_pfnFirstDerivative = &PointCubicFirst<R, &R::m_kDD>;
    k.m_pfnSecondDerivative = &PointCubicSecond<R>;
    k.m_pfnMaxCurvature = &PointCubicCurvature<R, &R::m_kDD>;
    return Ops::Register(Key::POSKEY, Key::TCBKEY, k);
}
bool RegisterPositionHold() {
    Ops::Entry k = Basic<NiPositionKeyHold>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnInsertKey = &InsertPoint<NiPositionKeyHold, Key::HOLDKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiPositionKeyHold, 4>;
    k.m_pfnLoadKeys = &LoadFloats<NiPositionKeyHold, 4>;
    k.m_pfnKeysEqual = &FloatsEqual<4>;
    k.m_pfnInterpolate = &PointHoldInterp;
    k.m_pfnFirstDerivative = &PointHoldFirst;
    k.m_pfnSecondDerivative = &PointNullCurve;
    k.m_pfnMaxCurvature = &NoCurvature;
    return Ops::Register(Key::POSKEY, Key::HOLDKEY, k);
}

bool RegisterRotationNull() {
    Ops::Entry k = Null<NiRotationKeyNull>();
    k.m_pfnComputeDerived = &RotationAlignFill;
    k.m_pfnKeysEqual = &FloatsEqual<5>;
    k.m_pfnInterpolate = &RotationIdentity;
    return Ops::Register(Key::ROTKEY, Key::NULLKEY, k);
}
bool RegisterRotationLinear() {
    using R = NiRotationKeyLinear;
    Ops::Entry k = Basic<R>();
    k.m_pfnComputeDerived = &RotationAlignFill;
    k.m_pfnInsertKey = &InsertRotation<R, Key::LINKEY>;
    k.m_pfnSaveKeys = &SaveFloats<R, 5>;
    k.m_pfnLoadKeys = &LoadRotations<R, 5>;
    k.m_pfnKeysEqual = &FloatsEqual<5>;
    k.m_pfnInterpolate = &RotationLinearInterp;
    return Ops::Register(Key::ROTKEY, Key::LINKEY, k);
}
bool RegisterRotationBezier() {
    using R = NiRotationKeyBezier;
    Ops::Entry k = Basic<R>();
    k.m_pfnComputeDerived = &RotationBezierFill;
    k.m_pfnInsertKey = &InsertRotation<R, Key::BEZKEY>;
    k.m_pfnSaveKeys = &SaveFloats<R, 5>;
    k.m_pfnLoadKeys = &LoadRotations<R, 5>;
    k.m_pfnKeysEqual = &FloatsEqual<9>;
    k.m_pfnInterpolate = &RotationBezierInterp;
    return Ops::Register(Key::ROTKEY, Key::BEZKEY, k);
}
bool RegisterRotationTCB() {
    using R = NiRotationKeyTCB;
    Ops::Entry k = Basic<R>();
    k.m_pfnComputeDerived = &RotationTCBFill;
    k.m_pfnInsertKey = &InsertRotation<R, Key::TCBKEY>;
    k.m_pfnSaveKeys = &SaveFloats<R, 8>;
    k.m_pfnLoadKeys = &LoadRotations<R, 8>;
    k.m_pfnKeysEqual = &FloatsEqual<16>;
    k.m_pfnInterpolate = &RotationTCBInterp;
    return Ops::Register(Key::ROTKEY, Key::TCBKEY, k);
}
bool RegisterRotationHold() {
    using R = NiRotationKeyHold;
    Ops::Entry k = Basic<R>();
    k.m_pfnComputeDerived = &RotationAlignFill;
    k.m_pfnInsertKey = &InsertRotation<R, Key::HOLDKEY>;
    k.m_pfnSaveKeys = &SaveFloats<R, 5>;
    k.m_pfnLoadKeys = &LoadRotations<R, 5>;
    k.m_pfnKeysEqual = &FloatsEqual<5>;
    k.m_pfnInterpolate = &RotationHoldInterp;
    return Ops::Register(Key::ROTKEY, Key::HOLDKEY, k);
}

bool RegisterColorNull() {
    Ops::Entry k = Null<NiColorKeyNull>();
    k.m_pfnKeysEqual = &FloatsEqual<5>;
    k.m_pfnInterpolate = &ColorNullInterp;
    return Ops::Register(Key::COLORKEY, Key::NULLKEY, k);
}
bool RegisterColorLinear() {
    Ops::Entry k = Basic<NiColorKeyLinear>();
    k.m_pfnInsertKey = &InsertColor<NiColorKeyLinear, Key::LINKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiColorKeyLinear, 5>;
    k.m_pfnLoadKeys = &LoadFloats<NiColorKeyLinear, 5>;
    k.m_pfnKeysEqual = &FloatsEqual<5>;
    k.m_pfnInterpolate = &ColorLinearInterp;
    return Ops::Register(Key::COLORKEY, Key::LINKEY, k);
}
bool RegisterColorHold() {
    Ops::Entry k = Basic<NiColorKeyHold>();
    k.m_pfnInsertKey = &InsertColor<NiColorKeyHold, Key::HOLDKEY>;
    k.m_pfnSaveKeys = &SaveFloats<NiColorKeyHold, 5>;
    k.m_pfnLoadKeys = &LoadFloats<NiColorKeyHold, 5>;
    k.m_pfnKeysEqual = &FloatsEqual<5>;
    k.m_pfnInterpolate = &ColorHoldInterp;
    return Ops::Register(Key::COLORKEY, Key::HOLDKEY, k);
}

bool RegisterBoolNull() {
    Ops::Entry k = Null<NiBoolKeyNull>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnKeysEqual = &BoolKeysEqual;
    k.m_pfnInterpolate = &BoolFalse;
    k.m_pfnFirstDerivative = &BoolFalse;
    k.m_pfnSecondDerivative = &BoolFalse;
    k.m_pfnMaxCurvature = &NoCurvature;
    return Ops::Register(Key::BOOLKEY, Key::NULLKEY, k);
}
bool RegisterBoolHold() {
    Ops::Entry k = Basic<NiBoolKeyHold>();
    k.m_pfnComputeDerived = &NoFill;
    k.m_pfnInsertKey = [](float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys) {
        return InsertKeyInto<NiBoolKeyHold, Key::BOOLKEY, Key::HOLDKEY>(
            fTime, pkKeys, uiNumKeys,
            [fTime](Key* pkOld, std::uint32_t uiOld, NiBoolKeyHold* pkNew, std::uint32_t uiIndex) {
                pkNew[uiIndex].m_bBool =
                    NiEvaluateBoolKeysAt(uiOld, pkOld, fTime, Key::HOLDKEY, sizeof(NiBoolKeyHold));
            });
    };
    k.m_pfnSaveKeys = &SaveBools;
    k.m_pfnLoadKeys = &LoadBools;
    k.m_pfnKeysEqual = &BoolKeysEqual;
    k.m_pfnInterpolate = &BoolHoldInterp;
    return Ops::Register(Key::BOOLKEY, Key::HOLDKEY, k);
}

}  // namespace anim_key_records

void NiKeyOperations::RegisterAll() {
    using namespace anim_key_records;
    RegisterFloatNull();
    RegisterFloatLinear();
    RegisterFloatBezier();
    RegisterFloatTCB();
    RegisterFloatHold();
    RegisterPositionNull();
    RegisterPositionLinear();
    RegisterPositionBezier();
    RegisterPositionTCB();
    RegisterPositionHold();
    RegisterRotationNull();
    RegisterRotationLinear();
    RegisterRotationBezier();
    RegisterRotationTCB();
    RegisterRotationHold();
    NiEulerAnglesKey::Register();
    RegisterColorNull();
    RegisterColorLinear();
    RegisterColorHold();
    RegisterBoolNull();
    RegisterBoolHold();
}
