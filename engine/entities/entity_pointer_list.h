// A component's list of entities it names (lit entities, shadow exclusions):
// entries by index with a capacity that grows by a step, a used size up to
// the last non-null entry, and weak references, so that an entity destroyed
// while listed reads as null instead of being touched. Indexes are 16-bit as
// in scene files: 65535 and above are refused.
#pragma once

#include "engine/entities/entity_interface.h"

#include <cstdint>
#include <memory>
#include <vector>

class NiEntityPointerList {
public:
    static constexpr std::uint32_t MAX_ENTRIES = 0xFFFF;

    explicit NiEntityPointerList(std::uint32_t uiGrowBy = 8, std::uint32_t uiCapacity = 0);
    NiEntityPointerList(const NiEntityPointerList&) = delete;
    NiEntityPointerList& operator=(const NiEntityPointerList&) = delete;

    // Null at or past the used size, or once the entity is gone.
    EntityInterface* GetAt(std::uint32_t uiIndex) const;
    // Grows the capacity to index plus the step when needed, stores the
    // entity and drops trailing nulls from the used size. False (nothing
    // changed) for an index of MAX_ENTRIES or more.
    bool SetAt(std::uint32_t uiIndex, EntityInterface* pkEntity);
    std::uint32_t GetUsedSize() const { return m_uiUsed; }
    std::uint32_t GetCapacity() const { return static_cast<std::uint32_t>(m_kEntries.size()); }
    std::uint32_t GetGrowBy() const { return m_uiGrowBy; }
    // Entries at or past the new capacity are dropped. False for a
    // capacity above MAX_ENTRIES.
    bool SetCapacity(std::uint32_t uiCapacity);
    // The other list's capacity and entries (the step is kept).
    void CopyFrom(const NiEntityPointerList& kOther);

private:
    void TrimUsed();

    std::vector<std::unique_ptr<NiEntityWeakRef>> m_kEntries;
    std::uint32_t m_uiUsed = 0;
    std::uint32_t m_uiGrowBy;
};
