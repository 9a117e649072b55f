// Key data objects: a counted array of animation keys of one kind, shared by
// the interpolators and modifiers that play it.
#pragma once

#include "engine/animation/anim_keys.h"
#include "engine/main/object.h"

#include <cstdint>

// Float keys.
class NiFloatData : public NiObject {
    NiDeclareRTTI;

public:
    NiFloatData() = default;

    // Frees the keys held, then takes the array (made by NiFloatKey::NewKeys
    // with the kind). With no keys or count 0 the data is left empty. A kind
    // float keys do not have is refused (false) and the array stays the
    // caller's; the data is then empty.
    bool ReplaceAnim(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kKeys.Replace(pkKeys, uiNumKeys, eType);
    }

    std::uint32_t GetNumKeys() const { return m_kKeys.GetNumKeys(); }
    NiFloatKey* GetKeys() const { return m_kKeys.GetKeys(); }
    NiAnimationKey::KeyType GetKeyType() const { return m_kKeys.GetKeyType(); }
    std::uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }
    NiFloatKey* GetKeyAt(std::uint32_t uiIndex) const { return m_kKeys.GetKeyAt(uiIndex); }

private:
    NiKeyArray<NiFloatKey> m_kKeys;
};

// Bool keys.
class NiBoolData : public NiObject {
    NiDeclareRTTI;

public:
    NiBoolData() = default;

    // As NiFloatData::ReplaceAnim, for bool keys.
    bool ReplaceAnim(NiBoolKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kKeys.Replace(pkKeys, uiNumKeys, eType);
    }

    std::uint32_t GetNumKeys() const { return m_kKeys.GetNumKeys(); }
    NiBoolKey* GetKeys() const { return m_kKeys.GetKeys(); }
    NiAnimationKey::KeyType GetKeyType() const { return m_kKeys.GetKeyType(); }
    std::uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }

private:
    NiKeyArray<NiBoolKey> m_kKeys;
};

// Colour keys.
class NiColorData : public NiObject {
    NiDeclareRTTI;

public:
    NiColorData() = default;

    // As NiFloatData::ReplaceAnim, for colour keys.
    bool ReplaceAnim(NiColorKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kKeys.Replace(pkKeys, uiNumKeys, eType);
    }

    std::uint32_t GetNumKeys() const { return m_kKeys.GetNumKeys(); }
    NiColorKey* GetKeys() const { return m_kKeys.GetKeys(); }
    NiAnimationKey::KeyType GetKeyType() const { return m_kKeys.GetKeyType(); }
    std::uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }
    NiColorKey* GetKeyAt(std::uint32_t uiIndex) const { return m_kKeys.GetKeyAt(uiIndex); }

private:
    NiKeyArray<NiColorKey> m_kKeys;
};

using NiFloatDataPtr = NiRefPtr<NiFloatData>;
using NiBoolDataPtr = NiRefPtr<NiBoolData>;
using NiColorDataPtr = NiRefPtr<NiColorData>;
