#include "engine/animation/interpolators.h"

NiImplementRTTI(NiBlendInterpolator, NiInterpolator);
NiImplementRTTI(NiBlendFloatInterpolator, NiBlendInterpolator);
NiImplementRTTI(NiBlendBoolInterpolator, NiBlendInterpolator);

std::uint8_t NiBlendInterpolator::AddInterpInfo(NiInterpolator* pkInterpolator, float fWeight, float fValue) {
    if (!pkInterpolator) {
        return INVALID_INDEX;
    }
    std::size_t stIndex = 0;
    while (stIndex < m_kItems.size() && m_kItems[stIndex].m_spInterpolator) {
        ++stIndex;
    }
    if (stIndex >= INVALID_INDEX) {
        return INVALID_INDEX;
    }
    if (stIndex == m_kItems.size()) {
        m_kItems.emplace_back();
    }
    // A single item's value lives in the blend; give it back to its item.
    if (m_ucInterpCount == 1) {
        m_kItems[m_ucSingleIdx].m_fValue = m_fSingleValue;
    }
    InterpArrayItem& kItem = m_kItems[stIndex];
    kItem.m_spInterpolator = pkInterpolator;
    kItem.m_fWeight = fWeight;
    kItem.m_fValue = fValue;
    ++m_ucInterpCount;
    UpdateSingleItem();
    return static_cast<std::uint8_t>(stIndex);
}

void NiBlendInterpolator::RemoveInterpInfo(std::uint8_t ucIndex) {
    if (ucIndex >= m_kItems.size() || !m_kItems[ucIndex].m_spInterpolator) {
        return;
    }
    m_kItems[ucIndex] = InterpArrayItem();
    --m_ucInterpCount;
    UpdateSingleItem();
}

void NiBlendInterpolator::UpdateSingleItem() {
    m_ucSingleIdx = INVALID_INDEX;
    m_fSingleValue = 0.0f;
    if (m_ucInterpCount != 1) {
        return;
    }
    for (std::size_t i = 0; i < m_kItems.size(); ++i) {
        if (m_kItems[i].m_spInterpolator) {
            m_ucSingleIdx = static_cast<std::uint8_t>(i);
            m_fSingleValue = m_kItems[i].m_fValue;
            return;
        }
    }
}

NiInterpolator* NiBlendInterpolator::GetInterpolator(std::uint8_t ucIndex) const {
    return ucIndex < m_kItems.size() ? m_kItems[ucIndex].m_spInterpolator.Get() : nullptr;
}

float NiBlendInterpolator::GetWeight(std::uint8_t ucIndex) const {
    return ucIndex < m_kItems.size() ? m_kItems[ucIndex].m_fWeight : 0.0f;
}

float NiBlendInterpolator::GetItemValue(std::uint8_t ucIndex) const {
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) {
        return m_fSingleValue;
    }
    if (ucIndex >= m_kItems.size() || !m_kItems[ucIndex].m_spInterpolator) {
        return 0.0f;
    }
    return m_kItems[ucIndex].m_fValue;
}

void NiBlendInterpolator::SetItemValue(std::uint8_t ucIndex, float fValue) {
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) {
        m_fSingleValue = fValue;
    } else if (ucIndex < m_kItems.size() && m_kItems[ucIndex].m_spInterpolator) {
        m_kItems[ucIndex].m_fValue = fValue;
    }
}

NiInterpolator* NiBlendInterpolator::GetHighestWeightedInterpolator() const {
    if (m_ucInterpCount == 1) {
        return m_kItems[m_ucSingleIdx].m_spInterpolator;
    }
    const InterpArrayItem* pkBest = nullptr;
    for (const InterpArrayItem& kItem : m_kItems) {
        if (kItem.m_spInterpolator && (!pkBest || kItem.m_fWeight > pkBest->m_fWeight)) {
            pkBest = &kItem;
        }
    }
    return pkBest ? pkBest->m_spInterpolator.Get() : nullptr;
}
