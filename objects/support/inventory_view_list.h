#pragma once
// The item list of one filter of the client inventory component: entries
// sorted by slot (unstable), numbered 0, 1, 2 ... in that order, and searched
// by slot or by view number.
#include <cstdint>
#include <utility>
#include <vector>

#include "objects/object_id.h"

struct InventoryViewEntry {
    ZatOBJID m_itemId = 0;
    std::int32_t m_template = -1;    // KOT
    std::uint16_t m_viewNumber = 0;  // set once the list is sorted
    std::uint16_t m_slot = 0;
};

using InventoryViewList = std::vector<InventoryViewEntry>;
using InventoryViewRange = std::pair<InventoryViewList::const_iterator, InventoryViewList::const_iterator>;

// Ascending slot; entries of one slot in no defined order.
void SortInventoryViewBySlot(InventoryViewList& list);
// Sorts the list and numbers its entries in array order.
void NumberInventoryView(InventoryViewList& list);

// The entries of one slot / one view number of a sorted list.
InventoryViewRange EqualRangeBySlot(const InventoryViewList& list, std::uint16_t slot);
InventoryViewRange EqualRangeByViewNumber(const InventoryViewList& list, std::uint16_t viewNumber);

// The view number of the first entry of the slot; false when none.
bool InventoryViewNumberOfSlot(const InventoryViewList& list, std::uint16_t slot, std::uint16_t& viewNumber);
// The slot of the entry with the view number; when none has it and the list
// is not empty, one more than the last entry's slot. False for an empty list.
bool InventorySlotOfViewNumber(const InventoryViewList& list, std::uint16_t viewNumber, std::uint16_t& slot);
