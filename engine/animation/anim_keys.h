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

// A held array of keys of one kind: the keys, their count, their kind and
// the key size the kind walks with. The array is freed with its kind's delete
// when it is replaced and with the holder.
template <typename Key>
class NiKeyArray {
public:
    NiKeyArray() = default;
    NiKeyArray(const NiKeyArray&) = delete;
    NiKeyArray& operator=(const NiKeyArray&) = delete;
    ~NiKeyArray() { Key::DeleteKeys(m_pkKeys, m_eType); }

    // Frees the array held, then takes the new array (with keys and a
    // count) or stays empty. A kind the key family does not have is refused
    // (false) and the array stays the caller's.
    bool Replace(Key* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        Key::DeleteKeys(m_pkKeys, m_eType);
        m_pkKeys = nullptr;
        m_uiNumKeys = 0;
        m_eType = NiAnimationKey::NOINTERP;
        m_ucKeySize = 0;
        if (!pkKeys || uiNumKeys == 0) {
            return true;
        }
        std::uint8_t ucSize = Key::GetKeySize(eType);
        if (ucSize == 0) {
            return false;
        }
        m_pkKeys = pkKeys;
        m_uiNumKeys = uiNumKeys;
        m_eType = eType;
        m_ucKeySize = ucSize;
        return true;
    }

    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    Key* GetKeys() const { return m_pkKeys; }
    NiAnimationKey::KeyType GetKeyType() const { return m_eType; }
    std::uint8_t GetKeySize() const { return m_ucKeySize; }
    // Null past the count.
    Key* GetKeyAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiNumKeys ? Key::GetKeyAt(m_pkKeys, uiIndex, m_ucKeySize) : nullptr;
    }

private:
    std::uint32_t m_uiNumKeys = 0;
    Key* m_pkKeys = nullptr;
    NiAnimationKey::KeyType m_eType = NiAnimationKey::NOINTERP;
    std::uint8_t m_ucKeySize = 0;
};
