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
    ~NiFloatData() override;
    NiFloatData(const NiFloatData&) = delete;
    NiFloatData& operator=(const NiFloatData&) = delete;

    // Frees the keys held, then takes the array (made by NiFloatKey::NewKeys
    // with the kind). With no keys or count 0 the data is left empty. A kind
    // float keys do not have is refused (false) and the array stays the
    // caller's; the data is then empty.
    bool ReplaceAnim(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);

    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    NiFloatKey* GetKeys() const { return m_pkKeys; }
    NiAnimationKey::KeyType GetKeyType() const { return m_eType; }
    std::uint8_t GetKeySize() const { return m_ucKeySize; }
    NiFloatKey* GetKeyAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiNumKeys ? NiFloatKey::GetKeyAt(m_pkKeys, uiIndex, m_ucKeySize) : nullptr;
    }

private:
    std::uint32_t m_uiNumKeys = 0;
    NiFloatKey* m_pkKeys = nullptr;
    NiAnimationKey::KeyType m_eType = NiAnimationKey::NOINTERP;
    std::uint8_t m_ucKeySize = 0;
};

// Bool keys.
class NiBoolData : public NiObject {
    NiDeclareRTTI;

public:
    NiBoolData() = default;
    ~NiBoolData() override;
    NiBoolData(const NiBoolData&) = delete;
    NiBoolData& operator=(const NiBoolData&) = delete;

    // As NiFloatData::ReplaceAnim, for bool keys.
    bool ReplaceAnim(NiBoolKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);

    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    NiBoolKey* GetKeys() const { return m_pkKeys; }
    NiAnimationKey::KeyType GetKeyType() const { return m_eType; }
    std::uint8_t GetKeySize() const { return m_ucKeySize; }

private:
    std::uint32_t m_uiNumKeys = 0;
    NiBoolKey* m_pkKeys = nullptr;
    NiAnimationKey::KeyType m_eType = NiAnimationKey::NOINTERP;
    std::uint8_t m_ucKeySize = 0;
};

// Colour keys.
class NiColorData : public NiObject {
    NiDeclareRTTI;

public:
    NiColorData() = default;
    ~NiColorData() override;
    NiColorData(const NiColorData&) = delete;
    NiColorData& operator=(const NiColorData&) = delete;

    // As NiFloatData::ReplaceAnim, for colour keys.
    bool ReplaceAnim(NiColorKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);

    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    NiColorKey* GetKeys() const { return m_pkKeys; }
    NiAnimationKey::KeyType GetKeyType() const { return m_eType; }
    std::uint8_t GetKeySize() const { return m_ucKeySize; }
    NiColorKey* GetKeyAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiNumKeys ? NiColorKey::GetKeyAt(m_pkKeys, uiIndex, m_ucKeySize) : nullptr;
    }

private:
    std::uint32_t m_uiNumKeys = 0;
    NiColorKey* m_pkKeys = nullptr;
    NiAnimationKey::KeyType m_eType = NiAnimationKey::NOINTERP;
    std::uint8_t m_ucKeySize = 0;
};

using NiFloatDataPtr = NiRefPtr<NiFloatData>;
using NiBoolDataPtr = NiRefPtr<NiBoolData>;
using NiColorDataPtr = NiRefPtr<NiColorData>;
