// Animation keys: a time and a value, with extra fields per interpolation
// kind. Key arrays are allocated per kind and walked with the kind's key
// size, so every array is freed with the delete operation of its kind.
#pragma once

#include "engine/main/ni_color.h"

#include <cstdint>

class NiAnimationKey {
public:
    enum KeyType : std::uint32_t {
        NOINTERP = 0,
        LINKEY = 1,
        BEZKEY = 2,
        TCBKEY = 3,
        EULERKEY = 4,
        STEPKEY = 5,
        NUMKEYTYPES = 6
    };

    float m_fTime = 0.0f;
};

class NiFloatKey : public NiAnimationKey {
public:
    float m_fValue = 0.0f;

    // Size of one key of the kind; 0 for kinds float keys do not have.
    static std::uint8_t GetKeySize(KeyType eType);
    // An array of default keys of the kind; null for count 0 or an unknown
    // kind.
    static NiFloatKey* NewKeys(std::uint32_t uiCount, KeyType eType);
    // Frees an array made by NewKeys with the same kind (null is ignored).
    static void DeleteKeys(NiFloatKey* pkKeys, KeyType eType);
    static NiFloatKey* GetKeyAt(NiFloatKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize);
};

class NiLinFloatKey : public NiFloatKey {};
class NiStepFloatKey : public NiFloatKey {};
class NiBezFloatKey : public NiFloatKey {
public:
    float m_fInTan = 0.0f;
    float m_fOutTan = 0.0f;
};
class NiTCBFloatKey : public NiFloatKey {
public:
    float m_fTension = 0.0f;
    float m_fContinuity = 0.0f;
    float m_fBias = 0.0f;
};

// Bool keys are linear (switching at the key) or step keys.
class NiBoolKey : public NiAnimationKey {
public:
    bool m_bBool = false;

    static std::uint8_t GetKeySize(KeyType eType);
    static NiBoolKey* NewKeys(std::uint32_t uiCount, KeyType eType);
    static void DeleteKeys(NiBoolKey* pkKeys, KeyType eType);
    static NiBoolKey* GetKeyAt(NiBoolKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize);
};

class NiStepBoolKey : public NiBoolKey {};

// Colour keys are linear.
class NiColorKey : public NiAnimationKey {
public:
    NiColorA m_kColor{0.0f, 0.0f, 0.0f, 0.0f};

    static std::uint8_t GetKeySize(KeyType eType);
    static NiColorKey* NewKeys(std::uint32_t uiCount, KeyType eType);
    static void DeleteKeys(NiColorKey* pkKeys, KeyType eType);
    static NiColorKey* GetKeyAt(NiColorKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize);
};

class NiLinColorKey : public NiColorKey {};

// The replacement every key holder shares: frees the array held with its
// kind's delete, then takes the new array (with keys and a count) or stays
// empty. A kind the key family does not have is refused (false) and the
// array stays the caller's.
template <typename Key>
bool NiReplaceKeys(Key*& pkHeld, std::uint32_t& uiCount, NiAnimationKey::KeyType& eHeldType,
                   std::uint8_t& ucKeySize, Key* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
    Key::DeleteKeys(pkHeld, eHeldType);
    pkHeld = nullptr;
    uiCount = 0;
    eHeldType = NiAnimationKey::NOINTERP;
    ucKeySize = 0;
    if (!pkKeys || uiNumKeys == 0) {
        return true;
    }
    std::uint8_t ucSize = Key::GetKeySize(eType);
    if (ucSize == 0) {
        return false;
    }
    pkHeld = pkKeys;
    uiCount = uiNumKeys;
    eHeldType = eType;
    ucKeySize = ucSize;
    return true;
}
