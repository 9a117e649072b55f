#include "objects/support/inventory_view_list.h"

#include <algorithm>

namespace {

bool ViewSlotLess(const InventoryViewEntry& a, const InventoryViewEntry& b) { return a.m_slot < b.m_slot; }

struct ViewSlotKey {
    bool operator()(const InventoryViewEntry& entry, std::uint16_t slot) const { return entry.m_slot < slot; }
    bool operator()(std::uint16_t slot, const InventoryViewEntry& entry) const { return slot < entry.m_slot; }
};

struct ViewNumberKey {
    bool operator()(const InventoryViewEntry& entry, std::uint16_t number) const {
        return entry.m_viewNumber < number;
    }
    bool operator()(std::uint16_t number, const InventoryViewEntry& entry) const {
        return number < entry.m_viewNumber;
    }
};

}  // namespace

void SortInventoryViewBySlot(InventoryViewList& list) { std::sort(list.begin(), list.end(), ViewSlotLess); }

void NumberInventoryView(InventoryViewList& list) {
    SortInventoryViewBySlot(list);
    std::uint16_t number = 0;
    for (InventoryViewEntry& entry : list) entry.m_viewNumber = number++;
}

InventoryViewRange EqualRangeBySlot(const InventoryViewList& list, std::uint16_t slot) {
    return std::equal_range(list.begin(), list.end(), slot, ViewSlotKey{});
}

InventoryViewRange EqualRangeByViewNumber(const InventoryViewList& list, std::uint16_t viewNumber) {
    return std::equal_range(list.begin(), list.end(), viewNumber, ViewNumberKey{});
}

bool InventoryViewNumberOfSlot(const InventoryViewList& list, std::uint16_t slot, std::uint16_t& viewNumber) {
    const InventoryViewRange range = EqualRangeBySlot(list, slot);
    if (range.first == range.second) return false;
    viewNumber = range.first->m_viewNumber;
    return true;
}

bool InventorySlotOfViewNumber(const InventoryViewList& list, std::uint16_t viewNumber, std::uint16_t& slot) {
    const InventoryViewRange range = EqualRangeByViewNumber(list, viewNumber);
    if (range.first != range.second) {
        slot = range.first->m_slot;
        return true;
    }
    if (list.empty()) return false;
    slot = static_cast<std::uint16_t>(list.back().m_slot + 1);
    return true;
}
