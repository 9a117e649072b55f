// Animation keys: a time and a value, with the fields an interpolation kind
// needs beside the value. Keys live in plain arrays of one record type, walked
// with the record's size; whoever holds an array keeps its count, type and key
// size beside it.
//
// Every operation on keys is looked up by (content, type) in the process-wide
// tables of NiKeyOperations, index content x 6 + type. Tables are filled once
// at start-up; a pair without a record has key size 0 and null operations, and
// readers refuse such pairs before any lookup (NiKeyOperations::HasRecord).
#pragma once

#include "engine/main/ni_color.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiStream;

class NiAnimationKey : public NiMemObject {
public:
    enum KeyType : std::uint32_t {
        NULLKEY = 0,
        LINKEY = 1,
        BEZKEY = 2,
        TCBKEY = 3,
        XYZKEY = 4,
        HOLDKEY = 5,
        NUMKEYTYPES = 6
    };
    enum KeyContent : std::uint32_t {
        FLOATKEY = 0,
        POSKEY = 1,
        ROTKEY = 2,
        COLORKEY = 3,
        UNUSEDKEY = 4,
        BOOLKEY = 5,
        // Answered for a key channel that does not exist; never a table index.
        NUMKEYCONTENTS = 6
    };

    float m_fTime;

    // The record at index in an array of records of the given size.
    static NiAnimationKey* GetKeyAt(NiAnimationKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize) {
        return reinterpret_cast<NiAnimationKey*>(reinterpret_cast<std::uint8_t*>(pkKeys) +
                                                 static_cast<std::size_t>(uiIndex) * ucKeySize);
    }
};

// ---- float keys

class NiFloatKey : public NiAnimationKey {
public:
    float m_fValue;
};
class NiFloatKeyNull : public NiFloatKey {};
class NiFloatKeyLinear : public NiFloatKey {};
class NiFloatKeyHold : public NiFloatKey {};
class NiFloatKeyBezier : public NiFloatKey {
public:
    float m_fInTan;
    float m_fOutTan;
};
class NiFloatKeyTCB : public NiFloatKey {
public:
    float m_fTension;
    float m_fContinuity;
    float m_fBias;
    // Derived: incoming and outgoing tangent.
    float m_fDS;
    float m_fDD;
};

// ---- position keys

class NiPositionKey : public NiAnimationKey {
public:
    NiPoint3 m_kPos;

    // Range-checked lookup: no keys gives the zero point; before the first
    // key its value, after the last key the last value; otherwise the
    // interval search from the caller's cached index (updated), or from
    // index 0 without one. Equal key times give u = 0.
    static NiPoint3 ValueAtTime(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                                NiAnimationKey::KeyType eType, std::uint8_t ucKeySize,
                                std::uint32_t* puiLastIdx = nullptr);
    // The curve frame of a position segment at s: unit tangent, unit normal,
    // binormal and bend (0 with a fixed perpendicular normal on a straight
    // segment).
    static void PathFrame(NiAnimationKey::KeyType eType, float fS, NiAnimationKey* pkKey1,
                          NiAnimationKey* pkKey2, NiPoint3& kTangent, NiPoint3& kNormal, NiPoint3& kBinormal,
                          float& fCurvature);
};
class NiPositionKeyNull : public NiPositionKey {};
class NiPositionKeyLinear : public NiPositionKey {};
class NiPositionKeyHold : public NiPositionKey {};
class NiPositionKeyBezier : public NiPositionKey {
public:
    NiPoint3 m_kInTan;
    NiPoint3 m_kOutTan;
    // Derived: the segment's polynomial coefficients.
    NiPoint3 m_kA;
    NiPoint3 m_kB;
};
class NiPositionKeyTCB : public NiPositionKey {
public:
    float m_fTension;
    float m_fContinuity;
    float m_fBias;
    // Derived: incoming and outgoing tangent, polynomial coefficients.
    NiPoint3 m_kDS;
    NiPoint3 m_kDD;
    NiPoint3 m_kA;
    NiPoint3 m_kB;
};

// ---- rotation keys

class NiRotationKey : public NiAnimationKey {
public:
    NiQuaternion m_kQuat;
};
class NiRotationKeyNull : public NiRotationKey {};
class NiRotationKeyLinear : public NiRotationKey {};
class NiRotationKeyHold : public NiRotationKey {};
class NiRotationKeyBezier : public NiRotationKey {
public:
    // Derived: the squad control point.
    NiQuaternion m_kIntQuat;
};
class NiRotationKeyTCB : public NiRotationKey {
public:
    float m_fTension;
    float m_fContinuity;
    float m_fBias;
    // Derived: outgoing and incoming control quaternions.
    NiQuaternion m_kA;
    NiQuaternion m_kB;
};
// One key that holds three float key channels, the angles about x, y and z.
// An array of these always holds exactly one key, which owns its three axis
// arrays (freed by the Euler DeleteKeys and Clear).
class NiEulerAnglesKey : public NiRotationKey {
public:
    std::uint32_t m_auiNumKeys[3];
    NiAnimationKey::KeyType m_aeKeyType[3];
    std::uint8_t m_aucKeySize[3];
    NiFloatKey* m_apkKeys[3];
    std::uint32_t m_auiLastIdx[3];

    // Frees the three axis arrays and empties the axes.
    void Clear();
    // Replaces the axis's keys (the old array is freed); size from the type.
    void ReplaceAxis(std::uint32_t uiAxis, NiFloatKey* pkKeys, std::uint32_t uiNumKeys, KeyType eType);

    // Fills the Euler row of the rotation-key tables; true the first time,
    // false (nothing changed) afterwards.
    static bool Register();
};

// ---- colour and bool keys

class NiColorKey : public NiAnimationKey {
public:
    NiColorA m_kColor;
};
class NiColorKeyNull : public NiColorKey {};
class NiColorKeyLinear : public NiColorKey {};
class NiColorKeyHold : public NiColorKey {};

class NiBoolKey : public NiAnimationKey {
public:
    bool m_bBool;
};
class NiBoolKeyNull : public NiBoolKey {};
class NiBoolKeyHold : public NiBoolKey {};

// ---- the operation tables

class NiKeyOperations {
public:
    using KeyType = NiAnimationKey::KeyType;
    using KeyContent = NiAnimationKey::KeyContent;

    using ComputeDerivedFunction = void (*)(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys,
                                            std::uint8_t ucKeySize);
    using InsertKeyFunction = bool (*)(float fTime, NiAnimationKey*& pkKeys, std::uint32_t& uiNumKeys);
    using DeleteKeysFunction = void (*)(NiAnimationKey* pkKeys);
    using NewKeysFunction = NiAnimationKey* (*)(std::uint32_t uiNumKeys);
    using CopyKeyFunction = void (*)(NiAnimationKey* pkDest, const NiAnimationKey* pkSrc);
    using SaveKeysFunction = void (*)(NiStream& kStream, NiAnimationKey* pkKeys, std::uint32_t uiNumKeys);
    using KeysEqualFunction = bool (*)(const NiAnimationKey& kA, const NiAnimationKey& kB);
    // (s, key 1, key 2, out value): interpolation and both derivatives.
    using CurveFunction = void (*)(float fS, NiAnimationKey* pkKey1, NiAnimationKey* pkKey2, void* pvResult);
    using MaxCurvatureFunction = float (*)(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys);
    // Null (and the stream failed) when the bytes left cannot hold the keys.
    using LoadKeysFunction = NiAnimationKey* (*)(NiStream& kStream, std::uint32_t uiNumKeys);

    static constexpr std::uint32_t NUM_ENTRIES = 36;

    struct Entry {
        std::uint8_t m_ucKeySize = 0;
        ComputeDerivedFunction m_pfnComputeDerived = nullptr;
        InsertKeyFunction m_pfnInsertKey = nullptr;
        DeleteKeysFunction m_pfnDeleteKeys = nullptr;
        NewKeysFunction m_pfnNewKeys = nullptr;
        CopyKeyFunction m_pfnCopyKey = nullptr;
        SaveKeysFunction m_pfnSaveKeys = nullptr;
        KeysEqualFunction m_pfnKeysEqual = nullptr;
        CurveFunction m_pfnSecondDerivative = nullptr;
        CurveFunction m_pfnFirstDerivative = nullptr;
        CurveFunction m_pfnInterpolate = nullptr;
        MaxCurvatureFunction m_pfnMaxCurvature = nullptr;
        LoadKeysFunction m_pfnLoadKeys = nullptr;
    };

    static constexpr std::uint32_t Index(KeyContent eContent, KeyType eType) {
        return static_cast<std::uint32_t>(eContent) * NiAnimationKey::NUMKEYTYPES +
               static_cast<std::uint32_t>(eType);
    }
    // True when the pair is a record that arrays may hold: content and type
    // in range, a registered record, and not type 0 (arrays of type 0 are
    // never created).
    static bool HasRecord(std::uint32_t uiContent, std::uint32_t uiType);
    // The entry of an existing pair (callers check pairs from files with
    // HasRecord first).
    static const Entry& Get(KeyContent eContent, KeyType eType) {
        return ms_akEntries[Index(eContent, eType)];
    }

    static std::uint8_t KeySize(KeyContent c, KeyType t) { return Get(c, t).m_ucKeySize; }
    static ComputeDerivedFunction ComputeDerived(KeyContent c, KeyType t) {
        return Get(c, t).m_pfnComputeDerived;
    }
    static InsertKeyFunction InsertKey(KeyContent c, KeyType t) { return Get(c, t).m_pfnInsertKey; }
    static DeleteKeysFunction DeleteKeys(KeyContent c, KeyType t) { return Get(c, t).m_pfnDeleteKeys; }
    static NewKeysFunction NewKeys(KeyContent c, KeyType t) { return Get(c, t).m_pfnNewKeys; }
    static CopyKeyFunction CopyKey(KeyContent c, KeyType t) { return Get(c, t).m_pfnCopyKey; }
    static SaveKeysFunction SaveKeys(KeyContent c, KeyType t) { return Get(c, t).m_pfnSaveKeys; }
    static KeysEqualFunction KeysEqual(KeyContent c, KeyType t) { return Get(c, t).m_pfnKeysEqual; }
    static CurveFunction SecondDerivative(KeyContent c, KeyType t) { return Get(c, t).m_pfnSecondDerivative; }
    static CurveFunction FirstDerivative(KeyContent c, KeyType t) { return Get(c, t).m_pfnFirstDerivative; }
    static CurveFunction Interpolate(KeyContent c, KeyType t) { return Get(c, t).m_pfnInterpolate; }
    static MaxCurvatureFunction MaxCurvature(KeyContent c, KeyType t) { return Get(c, t).m_pfnMaxCurvature; }
    static LoadKeysFunction LoadKeys(KeyContent c, KeyType t) { return Get(c, t).m_pfnLoadKeys; }

    // Fills one record's entry; true the first time, false afterwards.
    static bool Register(KeyContent eContent, KeyType eType, const Entry& kEntry);
    // Registers every record (each once); safe to call again.
    static void RegisterAll();

    // Frees an array of the pair (null and pairs without a record are ignored).
    static void FreeKeys(KeyContent eContent, KeyType eType, NiAnimationKey* pkKeys);

private:
    static Entry ms_akEntries[NUM_ENTRIES];
    static bool ms_abRegistered[NUM_ENTRIES];
};

// ---- evaluation and editing (the per-frame path allocates nothing)

// Cached-index evaluation; uiNumKeys at least 1. The index restarts at 0 when
// it is at or past the last key or its key lies after the time; a time after
// the last key (or NaN) gives the last key's value; two keys with one time
// give the first of them (s = 0).
float NiEvaluateFloatKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                          std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize);
NiPoint3 NiEvaluatePoint3Keys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                              std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize);
NiQuaternion NiEvaluateRotationKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                                    std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx,
                                    std::uint8_t ucKeySize);
NiColorA NiEvaluateColorKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                             std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize);
bool NiEvaluateBoolKeys(float fTime, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType,
                        std::uint32_t uiNumKeys, std::uint32_t& uiLastIdx, std::uint8_t ucKeySize);

// Range-checked evaluation: no keys gives the content's default (0, zero
// vector, identity, (0, 0, 0, 1), false); before the first key its value,
// after the last key the last value; otherwise the cached form from index 0.
float NiEvaluateFloatKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                            NiAnimationKey::KeyType eType, std::uint8_t ucKeySize);
NiQuaternion NiEvaluateRotationKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                                      NiAnimationKey::KeyType eType, std::uint8_t ucKeySize);
NiColorA NiEvaluateColorKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                               NiAnimationKey::KeyType eType, std::uint8_t ucKeySize);
bool NiEvaluateBoolKeysAt(std::uint32_t uiNumKeys, NiAnimationKey* pkKeys, float fTime,
                          NiAnimationKey::KeyType eType, std::uint8_t ucKeySize);

// Index of the first key at or after the time; false when a key has exactly
// that time. With every key earlier the index is the count.
bool NiFindInsertIndex(float fTime, NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize,
                       std::uint32_t& uiIndex);
// Keys at the start and the end time (each only when missing); an array of one
// key at the start time is left alone. Euler keys do it per axis.
void NiInsertKeysAtTimes(NiAnimationKey::KeyContent eContent, NiAnimationKey::KeyType eType,
                         NiAnimationKey*& pkKeys, std::uint32_t& uiNumKeys, float fStart, float fEnd);
// A new array of the keys with start <= time <= end, times shifted by -start;
// null and count 0 when none.
void NiCopyKeyRange(NiAnimationKey::KeyContent eContent, NiAnimationKey::KeyType eType,
                    NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, float fStart, float fEnd,
                    NiAnimationKey*& pkNewKeys, std::uint32_t& uiNewNumKeys);
// p0 + s (m0 + s ((3d - (m1 + 2 m0)) + s (m0 + m1 - 2d))), d = p1 - p0.
float NiHermiteFloat(float fS, float fP0, float fOutTan0, float fP1, float fInTan1);
// Tangent update of a key inserted at the time between keys a and b (one
// component): the new key's in and out tangents and a's out, b's in tangent
// so that the curve stays the same.
void NiSplitBezierSegment(float fTime, float fTimeA, float fValueA, float& fOutTanA, float fTimeB,
                          float fValueB, float& fInTanB, float& fNewInTan, float& fNewOutTan);
// Clamps w into [-1, 1], then flips each quaternion into the hemisphere of
// its aligned predecessor (so aligning again changes nothing).
void NiAlignRotationKeys(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, std::uint8_t ucKeySize);
