// The interpolators of the library: the key-based ones and the blend
// interpolators, which mix weighted items, each an interpolator with a float
// kept beside it.
#pragma once

#include "engine/animation/interpolator.h"
#include "engine/animation/key_interpolators.h"

#include <cstdint>
#include <vector>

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
