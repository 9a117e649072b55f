#include "engine/entities/entity_pointer_list.h"

#include <algorithm>

NiEntityPointerList::NiEntityPointerList(std::uint32_t uiGrowBy, std::uint32_t uiCapacity)
    : m_uiGrowBy(uiGrowBy ? uiGrowBy : 1) {
    SetCapacity(uiCapacity);
}

EntityInterface* NiEntityPointerList::GetAt(std::uint32_t uiIndex) const {
    return uiIndex < m_uiUsed && m_kEntries[uiIndex] ? m_kEntries[uiIndex]->Get() : nullptr;
}

bool NiEntityPointerList::SetAt(std::uint32_t uiIndex, EntityInterface* pkEntity) {
    if (uiIndex >= MAX_ENTRIES) {
        return false;
    }
    if (uiIndex >= m_kEntries.size()) {
        SetCapacity(std::min<std::uint32_t>(uiIndex + m_uiGrowBy, MAX_ENTRIES));
    }
    if (!m_kEntries[uiIndex]) {
        m_kEntries[uiIndex] = std::make_unique<NiEntityWeakRef>();
    }
    m_kEntries[uiIndex]->Set(pkEntity);
    m_uiUsed = std::max(m_uiUsed, uiIndex + 1);
    TrimUsed();
    return true;
}

void NiEntityPointerList::TrimUsed() {
    while (m_uiUsed > 0 && !(m_kEntries[m_uiUsed - 1] && m_kEntries[m_uiUsed - 1]->Get())) {
        --m_uiUsed;
    }
}

bool NiEntityPointerList::SetCapacity(std::uint32_t uiCapacity) {
    if (uiCapacity > MAX_ENTRIES) {
        return false;
    }
    m_kEntries.resize(uiCapacity);
    m_uiUsed = std::min(m_uiUsed, uiCapacity);
    TrimUsed();
    return true;
}

void NiEntityPointerList::CopyFrom(const NiEntityPointerList& kOther) {
    m_kEntries.clear();
    m_uiUsed = 0;
    SetCapacity(kOther.GetCapacity());
    for (std::uint32_t ui = 0; ui < kOther.GetUsedSize(); ++ui) {
        if (EntityInterface* pkEntity = kOther.GetAt(ui)) {
            SetAt(ui, pkEntity);
        }
    }
}
