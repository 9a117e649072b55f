// Interpolators: objects that give a controller its value at a time. The
// key-based float and bool interpolators play key data; the blend
// interpolators mix weighted items, each an interpolator with a float kept
// beside it.
#pragma once

#include "engine/animation/key_data.h"
#include "engine/main/object.h"

#include <cstdint>
#include <vector>

class NiInterpolator : public NiObject {
    NiDeclareRTTI;

protected:
    NiInterpolator() = default;
};

using NiInterpolatorPtr = NiRefPtr<NiInterpolator>;

class NiFloatInterpolator : public NiInterpolator {
    NiDeclareRTTI;

public:
    NiFloatInterpolator() = default;
    explicit NiFloatInterpolator(NiFloatData* pkData) : m_spFloatData(pkData) {}

    NiFloatData* GetFloatData() const { return m_spFloatData; }
    void SetFloatData(NiFloatData* pkData) { m_spFloatData = pkData; }
    // Replaces the keys played (used when older files are linked). With a
    // count the data is made when missing, takes the keys and the cached
    // key index is forgotten; with count 0 the keys of existing data are
    // freed. False for a key kind float keys do not have (the array stays
    // the caller's).
    bool ReplaceKeys(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);
    // The key the last evaluation started from.
    std::uint32_t GetLastIndex() const { return m_uiLastIdx; }
    void SetLastIndex(std::uint32_t uiIndex) { m_uiLastIdx = uiIndex; }

private:
    NiFloatDataPtr m_spFloatData;
    std::uint32_t m_uiLastIdx = 0;
};

class NiBoolInterpolator : public NiInterpolator {
    NiDeclareRTTI;

public:
    NiBoolInterpolator() = default;
    explicit NiBoolInterpolator(NiBoolData* pkData) : m_spBoolData(pkData) {}

    NiBoolData* GetBoolData() const { return m_spBoolData; }
    void SetBoolData(NiBoolData* pkData) { m_spBoolData = pkData; }

private:
    NiBoolDataPtr m_spBoolData;
};

class NiBlendInterpolator : public NiInterpolator {
    NiDeclareRTTI;

public:
    static constexpr std::uint8_t INVALID_INDEX = 0xFF;

    std::uint8_t GetInterpCount() const { return m_ucInterpCount; }
    std::uint8_t GetArraySize() const { return static_cast<std::uint8_t>(m_kItems.size()); }

    // Puts the item into the first free place; its index, or INVALID_INDEX
    // for a null interpolator or when all 255 places are taken.
    std::uint8_t AddInterpInfo(NiInterpolator* pkInterpolator, float fWeight, float fValue = 0.0f);
    // Frees the place (out-of-range and free places are ignored).
    void RemoveInterpInfo(std::uint8_t ucIndex);

    NiInterpolator* GetInterpolator(std::uint8_t ucIndex) const;
    float GetWeight(std::uint8_t ucIndex) const;
    // The float kept with the item; with a single item, the blend's
    // single-item value. 0 for a free or out-of-range place.
    float GetItemValue(std::uint8_t ucIndex) const;
    void SetItemValue(std::uint8_t ucIndex, float fValue);

    // The item of the highest weight (the first of equal ones); the single
    // item when there is one; null when there is none.
    NiInterpolator* GetHighestWeightedInterpolator() const;

protected:
    NiBlendInterpolator() = default;

private:
    struct InterpArrayItem {
        NiInterpolatorPtr m_spInterpolator;
        float m_fWeight = 0.0f;
        float m_fValue = 0.0f;
    };

    void UpdateSingleItem();

    std::vector<InterpArrayItem> m_kItems;
    std::uint8_t m_ucInterpCount = 0;
    // With exactly one item: its place and its value.
    std::uint8_t m_ucSingleIdx = INVALID_INDEX;
    float m_fSingleValue = 0.0f;
};

class NiBlendFloatInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;

public:
    NiBlendFloatInterpolator() = default;
};

class NiBlendBoolInterpolator : public NiBlendInterpolator {
    NiDeclareRTTI;

public:
    NiBlendBoolInterpolator() = default;
};
