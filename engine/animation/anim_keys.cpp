// The key operation tables, the evaluations and the editing operations that
// work on any key content through the tables.
#include "engine/animation/anim_keys.h"

#include "engine/main/ni_math.h"

#include <cmath>

NiKeyOperations::Entry NiKeyOperations::ms_akEntries[NiKeyOperations::NUM_ENTRIES];
bool NiKeyOperations::ms_abRegistered[NiKeyOperations::NUM_ENTRIES];

bool NiKeyOperations::HasRecord(std::uint32_t uiContent, std::uint32_t uiType) {
    if (uiContent >= NiAnimationKey::NUMKEYCONTENTS || uiType >= NiAnimationKey::NUMKEYTYPES ||
        uiType == NiAnimationKey::NULLKEY) {
        return false;
    }
    return ms_akEntries[uiContent * NiAnimationKey::NUMKEYTYPES + uiType].m_ucKeySize != 0;
}

bool NiKeyOperations::Register(KeyContent eContent, KeyType eType, const Entry& kEntry) {
    std::uint32_t uiIndex = Index(eContent, eType);
    if (ms_abRegistered[uiIndex]) {
        return false;
    }
    ms_abRegistered[uiIndex] = true;
    ms_akEntries[uiIndex] = kEntry;
    return true;
}

void NiKeyOperations::FreeKeys(KeyContent eContent, KeyType eType, NiAnimationKey* pkKeys) {
    if (!pkKeys || eContent >= NiAnimationKey::NUMKEYCONTENTS || eType >= NiAnimationKey::NUMKEYTYPES) {
        return;
    }
    DeleteKeysFunction pfnDelete = DeleteKeys(eContent, eType);
    if (pfnDelete) {
        pfnDelete(pkKeys);
    }
}

namespace anim_keys_detail {

// The registry is complete before any other static initialiser of the
// program can read a file.
struct RegisterAtStart {
    RegisterAtStart() { NiKeyOperations::RegisterAll(); }
};
const RegisterAtStart g_kRegisterAtStart;

inline float TimeAt(NiAnimationKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize) {
    return NiAnimationKey::GetKeyAt(pkKeys, uiIndex, ucKeySize)->m_fTime;
}

// The shared search of the cached-index evaluations: the two keys around the
// time and the segment parameter. False when the time is after the last key
// (or NaN): the caller answers the last key's value.
bool FindSegment(float fTime, NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx,
                 std::uint8_t ucKeySize, NiAnimationKey*& pkKey1, NiAnimationKey*& pkKey2, float& fS) {
    std::uint32_t uiLast = uiNumKeys - 1;
    if (uiLastIdx >= uiLast) {
        uiLastIdx = 0;
    }
    if (!(fTime <= TimeAt(pkKeys, uiLast, ucKeySize))) {
        return false;
    }
    if (TimeAt(pkKeys, uiLastIdx, ucKeySize) > fTime) {
        uiLastIdx = 0;
    }
    std::uint32_t uiNext = uiLastIdx + 1;
    // Unrolled by four; the last key's time is at or after fTime, so the
    // scan ends at the last key at the latest.
    while (uiNext + 3 < uiLast) {
        if (TimeAt(pkKeys, uiNext, ucKeySize) >= fTime) {
            break;
        }
        if (TimeAt(pkKeys, uiNext + 1, ucKeySize) >= fTime) {
            uiNext += 1;
            break;
        }
        if (TimeAt(pkKeys, uiNext + 2, ucKeySize) >= fTime) {
            uiNext += 2;
            break;
        }
        if (TimeAt(pkKeys, uiNext + 3, ucKeySize) >= fTime) {
            uiNext += 3;
            break;
        }
        uiNext += 4;
    }
    while (uiNext < uiLast && TimeAt(pkKeys, uiNext, ucKeySize) < fTime) {
        ++uiNext;
    }
    uiLastIdx = uiNext - 1;
    pkKey1 = NiAnimationKey::GetKeyAt(pkKeys, uiLastIdx, ucKeySize);
    pkKey2 = NiAnimationKey::GetKeyAt(pkKeys, uiNext, ucKeySize);
    float fSpan = pkKey2->m_fTime - pkKey1->m_fTime;
    fS = fSpan != 0.0f ? (fTime - pkKey1->m_fTime) / fSpan : 0.0f;
    return true;
}

template <class Value, class KeyClass, Value KeyClass::*pValue>
Value EvaluateCached(NiAnimationKey::KeyContent eContent, float fTime, NiAnimationKey* pkKeys,
                     NiAnimationKey::KeyType eType, std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx,
                     std::uint8_t ucKeySize) {
    if (uiNumKeys == 1) {
        return static_cast<KeyClass*>(pkKeys)->*pValue;
    }
    NiAnimationKey* pkKey1 = nullptr;
    NiAnimationKey* pkKey2 = nullptr;
    float fS = 0.0f;
    if (!FindSegment(fTime, pkKeys, uiNumKeys, uiLastIdx, ucKeySize, pkKey1, pkKey2, fS)) {
        return static_cast<KeyClass*>(NiAnimationKey::GetKeyAt(pkKeys, uiNumKeys - 1, ucKeySize))->*pValue;
    }
    Value kResult = static_cast<KeyClass*>(pkKey1)->*pValue;
    NiKeyOperations::Interpolate(eContent, eType)(fS, pkKey1, pkKey2, &kResult);
    return kResult;
}

template <class Value, class KeyClass, Value KeyClass::*pValue, class Cached>
Value EvaluateRangeChecked(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                           std::uint8_t ucKeySize, const Value& kDefault, Cached pfnCached) {
    if (uiNumKeys == 0 || !pkKeys) {
        return kDefault;
    }
    if (fTime < pkKeys->m_fTime) {
        return static_cast<KeyClass*>(pkKeys)->*pValue;
    }
    NiAnimationKey* pkLast = NiAnimationKey::GetKeyAt(pkKeys, uiNumKeys - 1, ucKeySize);
    if (fTime > pkLast->m_fTime) {
        return static_cast<KeyClass*>(pkLast)->*pValue;
    }
    std::uint32_t uiIndex = 0;
    return pfnCached(uiIndex);
}

}  // namespace anim_keys_detail

// ---- cached-index evaluation

float NiEvaluateFloatKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateCached<float, NiFloatKey, &NiFloatKey::m_fValue>(
        NiAnimationKey::FLOATKEY, fTime, pkKeys, eType, uiNumKeys, uiLastIdx, ucKeySize);
}

NiPoint3 NiEvaluatePoint3Keys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                              std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateCached<NiPoint3, NiPositionKey, &NiPositionKey::m_kPos>(
        NiAnimationKey::POSKEY, fTime, pkKeys, eType, uiNumKeys, uiLastIdx, ucKeySize);
}

NiColorA NiEvaluateColorKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                             std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateCached<NiColorA, NiColorKey, &NiColorKey::m_kColor>(
        NiAnimationKey::COLORKEY, fTime, pkKeys, eType, uiNumKeys, uiLastIdx, ucKeySize);
}

bool NiEvaluateBoolKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                        std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateCached<bool, NiBoolKey, &NiBoolKey::m_bBool>(
        NiAnimationKey::BOOLKEY, fTime, pkKeys, eType, uiNumKeys, uiLastIdx, ucKeySize);
}

NiQuaternion NiEvaluateRotationKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                                    std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx,
                                    std::uint8_t ucKeySize) {
    if (eType == NiAnimationKey::XYZKEY) {
        // The Euler key searches its own axis arrays at the time itself.
        NiQuaternion kResult = NiQuaternion::IDENTITY;
        NiKeyOperations::Interpolate(NiAnimationKey::ROTKEY, eType)(fTime, pkKeys, nullptr, &kResult);
        return kResult;
    }
    return anim_keys_detail::EvaluateCached<NiQuaternion, NiRotationKey, &NiRotationKey::m_kQuat>(
        NiAnimationKey::ROTKEY, fTime, pkKeys, eType, uiNumKeys, uiLastIdx, ucKeySize);
}

// ---- range-checked evaluation

float NiEvaluateFloatKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                            NiAnimationKey::KeyType eType, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateRangeChecked<float, NiFloatKey, &NiFloatKey::m_fValue>(
        uiNumKeys, pkKeys, fTime, ucKeySize, 0.0f, [&](std::uint32_t& uiIndex) {
            return NiEvaluateFloatKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucKeySize);
        });
}

NiPoint3 NiPositionKey::ValueAtTime(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                                    NiAnimationKey::KeyType eType, std::uint8_t ucKeySize,
                                    std::uint32_t* puiLastIdx) {
    return anim_keys_detail::EvaluateRangeChecked<NiPoint3, NiPositionKey, &NiPositionKey::m_kPos>(
        uiNumKeys, pkKeys, fTime, ucKeySize, NiPoint3::ZERO, [&](std::uint32_t& uiIndex) {
            return NiEvaluatePoint3Keys(fTime, pkKeys, eType, uiNumKeys, puiLastIdx ? *puiLastIdx : uiIndex,
                                        ucKeySize);
        });
}

NiQuaternion NiEvaluateRotationKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                                      NiAnimationKey::KeyType eType, std::uint8_t ucKeySize) {
    if (eType == NiAnimationKey::XYZKEY && uiNumKeys > 0 && pkKeys) {
        std::uint32_t uiIndex = 0;
        return NiEvaluateRotationKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucKeySize);
    }
    return anim_keys_detail::EvaluateRangeChecked<NiQuaternion, NiRotationKey, &NiRotationKey::m_kQuat>(
        uiNumKeys, pkKeys, fTime, ucKeySize, NiQuaternion::IDENTITY, [&](std::uint32_t& uiIndex) {
            return NiEvaluateRotationKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucKeySize);
        });
}

NiColorA NiEvaluateColorKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                               NiAnimationKey::KeyType eType, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateRangeChecked<NiColorA, NiColorKey, &NiColorKey::m_kColor>(
        uiNumKeys, pkKeys, fTime, ucKeySize, NiColorA::BLACK, [&](std::uint32_t& uiIndex) {
            return NiEvaluateColorKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucKeySize);
        });
}

bool NiEvaluateBoolKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                          NiAnimationKey::KeyType eType, std::uint8_t ucKeySize) {
    return anim_keys_detail::EvaluateRangeChecked<bool, NiBoolKey, &NiBoolKey::m_bBool>(
        uiNumKeys, pkKeys, fTime, ucKeySize, false, [&](std::uint32_t& uiIndex) {
            return NiEvaluateBoolKeys(fTime, pkKeys, eType, uiNumKeys, uiIndex, ucKeySize);
        });
}

// ---- curve frame

void NiPositionKey::PathFrame(NiAnimationKey::KeyType eType, float fS, NiAnimationKey* pkKey1,
                              NiAnimationKey* pkKey2, NiPoint3& kTangent, NiPoint3& kNormal,
                              NiPoint3& kBinormal, float& fCurvature) {
    NiPoint3 kD1 = NiPoint3::ZERO;
    NiPoint3 kD2 = NiPoint3::ZERO;
    NiKeyOperations::CurveFunction pfnFirst = NiKeyOperations::FirstDerivative(NiAnimationKey::POSKEY, eType);
    NiKeyOperations::CurveFunction pfnSecond =
        NiKeyOperations::SecondDerivative(NiAnimationKey::POSKEY, eType);
    if (pfnFirst) {
        pfnFirst(fS, pkKey1, pkKey2, &kD1);
    }
    if (pfnSecond) {
        pfnSecond(fS, pkKey1, pkKey2, &kD2);
    }
    float fSqrLength = kD1.SqrLength();
    float fLength = NiSqrt(fSqrLength);
    kTangent = fLength > 0.0f ? kD1 * (1.0f / fLength) : NiPoint3::ZERO;
    NiPoint3 kCross = kD1.Cross(kD2);
    fCurvature = fSqrLength > 0.0f ? kCross.Length() / fSqrLength : 0.0f;
    if (!(std::fabs(fCurvature) > 1e-6f)) {
        fCurvature = 0.0f;
        if (std::fabs(kTangent.x) <= 1e-6f && std::fabs(kTangent.y) <= 1e-6f) {
            kNormal = NiPoint3(0.0f, -kTangent.z, kTangent.y);
        } else {
            kNormal = NiPoint3(kTangent.y, -kTangent.x, 0.0f);
        }
    } else {
        kNormal = kD2 * fSqrLength - kD1 * kD1.Dot(kD2);
    }
    kNormal.Unitize();
    kBinormal = kTangent.Cross(kNormal);
}

// ---- editing

bool NiFindInsertIndex(float fTime, NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize,
                       std::uint32_t& uiIndex) {
    for (uiIndex = 0; uiIndex < uiNumKeys; ++uiIndex) {
        float fKeyTime = anim_keys_detail::TimeAt(pkKeys, uiIndex, ucKeySize);
        if (fKeyTime >= fTime) {
            return fKeyTime > fTime;
        }
    }
    return true;
}

void NiInsertKeysAtTimes(NiAnimationKey::KeyContent eContent, NiAnimationKey::KeyType eType,
                         NiAnimationKey*& pkKeys, std::uint32_t& uiNumKeys, float fStart, float fEnd) {
    if (eContent == NiAnimationKey::ROTKEY && eType == NiAnimationKey::XYZKEY) {
        if (!pkKeys || uiNumKeys == 0) {
            return;
        }
        auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkKeys);
        for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
            if (pkEuler->m_auiNumKeys[uiAxis] > 0) {
                NiAnimationKey* pkAxis = pkEuler->m_apkKeys[uiAxis];
                NiInsertKeysAtTimes(NiAnimationKey::FLOATKEY, pkEuler->m_aeKeyType[uiAxis], pkAxis,
                                    pkEuler->m_auiNumKeys[uiAxis], fStart, fEnd);
                pkEuler->m_apkKeys[uiAxis] = static_cast<NiFloatKey*>(pkAxis);
            }
            pkEuler->m_auiLastIdx[uiAxis] = 0;
            pkEuler->m_aucKeySize[uiAxis] =
                pkEuler->m_auiNumKeys[uiAxis] > 0
                    ? NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, pkEuler->m_aeKeyType[uiAxis])
                    : 0;
        }
        return;
    }
    if (uiNumKeys == 1 && pkKeys && pkKeys->m_fTime == fStart) {
        return;
    }
    NiKeyOperations::InsertKeyFunction pfnInsert = NiKeyOperations::InsertKey(eContent, eType);
    if (!pfnInsert) {
        return;
    }
    pfnInsert(fStart, pkKeys, uiNumKeys);
    pfnInsert(fEnd, pkKeys, uiNumKeys);
}

void NiCopyKeyRange(NiAnimationKey::KeyContent eContent, NiAnimationKey::KeyType eType,
                    NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, float fStart, float fEnd,
                    NiAnimationKey*& pkNewKeys, std::uint32_t& uiNewNumKeys) {
    pkNewKeys = nullptr;
    uiNewNumKeys = 0;
    if (!pkKeys || uiNumKeys == 0) {
        return;
    }
    if (eContent == NiAnimationKey::ROTKEY && eType == NiAnimationKey::XYZKEY) {
        auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkKeys);
        auto* pkCopy = static_cast<NiEulerAnglesKey*>(
            NiKeyOperations::NewKeys(NiAnimationKey::ROTKEY, NiAnimationKey::XYZKEY)(1));
        for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
            NiAnimationKey* pkAxis = nullptr;
            std::uint32_t uiAxisCount = 0;
            NiCopyKeyRange(NiAnimationKey::FLOATKEY, pkEuler->m_aeKeyType[uiAxis], pkEuler->m_apkKeys[uiAxis],
                           pkEuler->m_auiNumKeys[uiAxis], fStart, fEnd, pkAxis, uiAxisCount);
            pkCopy->ReplaceAxis(uiAxis, static_cast<NiFloatKey*>(pkAxis), uiAxisCount,
                                pkEuler->m_aeKeyType[uiAxis]);
        }
        pkNewKeys = pkCopy;
        uiNewNumKeys = 1;
        return;
    }
    std::uint8_t ucKeySize = NiKeyOperations::KeySize(eContent, eType);
    std::uint32_t uiFirst = uiNumKeys;
    std::uint32_t uiCount = 0;
    for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
        float fTime = anim_keys_detail::TimeAt(pkKeys, i, ucKeySize);
        if (fTime > fEnd) {
            break;
        }
        if (fTime >= fStart) {
            if (uiCount == 0) {
                uiFirst = i;
            }
            ++uiCount;
        }
    }
    if (uiCount == 0) {
        return;
    }
    pkNewKeys = NiKeyOperations::NewKeys(eContent, eType)(uiCount);
    NiKeyOperations::CopyKeyFunction pfnCopy = NiKeyOperations::CopyKey(eContent, eType);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        NiAnimationKey* pkDest = NiAnimationKey::GetKeyAt(pkNewKeys, i, ucKeySize);
        pfnCopy(pkDest, NiAnimationKey::GetKeyAt(pkKeys, uiFirst + i, ucKeySize));
        pkDest->m_fTime -= fStart;
    }
    uiNewNumKeys = uiCount;
}

float NiHermiteFloat(float fS, float fP0, float fOutTan0, float fP1, float fInTan1) {
    float fD = fP1 - fP0;
    return fP0 + fS * (fOutTan0 + fS * ((3.0f * fD - (fInTan1 + 2.0f * fOutTan0)) +
                                        fS * (fOutTan0 + fInTan1 - 2.0f * fD)));
}

void NiSplitBezierSegment(float fTime, float fTimeA, float fValueA, float& fOutTanA, float fTimeB,
                          float fValueB, float& fInTanB, float& fNewInTan, float& fNewOutTan) {
    float fU = fTime - fTimeA;
    float fW = fTimeB - fTimeA;
    if (fW == 0.0f) {
        fNewInTan = 0.0f;
        fNewOutTan = 0.0f;
        return;
    }
    float fS = fU / fW;
    float fD = fValueB - fValueA;
    float fDeriv = (fOutTanA + fS * (2.0f * (3.0f * fD - 2.0f * fOutTanA - fInTanB) +
                                     3.0f * fS * (fOutTanA - 2.0f * fD + fInTanB))) /
                   fW;
    fNewInTan = fDeriv * fU;
    fNewOutTan = fDeriv * (fTimeB - fTime);
    fOutTanA = fS * fOutTanA;
    fInTanB = ((fTimeB - fTime) / fW) * fInTanB;
}

void NiAlignRotationKeys(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize) {
    if (!pkKeys) {
        return;
    }
    // w is clamped before the keys are compared: comparing first and
    // clamping afterwards could leave a pair that the next load flips again.
    for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
        NiQuaternion& kQ =
            static_cast<NiRotationKey*>(NiAnimationKey::GetKeyAt(pkKeys, i, ucKeySize))->m_kQuat;
        if (kQ.m_fW > 1.0f) {
            kQ.m_fW = 1.0f;
        } else if (kQ.m_fW < -1.0f) {
            kQ.m_fW = -1.0f;
        }
    }
    for (std::uint32_t i = 0; i + 1 < uiNumKeys; ++i) {
        NiQuaternion& kQ0 =
            static_cast<NiRotationKey*>(NiAnimationKey::GetKeyAt(pkKeys, i, ucKeySize))->m_kQuat;
        NiQuaternion& kQ1 =
            static_cast<NiRotationKey*>(NiAnimationKey::GetKeyAt(pkKeys, i + 1, ucKeySize))->m_kQuat;
        if (NiQuaternion::Dot(kQ0, kQ1) < 0.0f) {
            kQ1 = -kQ1;
        }
    }
}
