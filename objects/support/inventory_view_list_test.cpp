#include "objects/support/inventory_view_list.h"

#include <gtest/gtest.h>

namespace {

InventoryViewList MakeList(std::initializer_list<std::uint16_t> slots) {
    InventoryViewList list;
    ZatOBJID id = 100;
    for (std::uint16_t slot : slots) list.push_back({id++, 1000, 0, slot});
    NumberInventoryView(list);
    return list;
}

}  // namespace

TEST(InventoryViewList, SortsBySlotAndNumbersInOrder) {
    const InventoryViewList list = MakeList({9, 0xFFFF, 2, 4});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].m_slot, 2);
    EXPECT_EQ(list[1].m_slot, 4);
    EXPECT_EQ(list[2].m_slot, 9);
    EXPECT_EQ(list[3].m_slot, 0xFFFF);  // unsigned 16-bit order
    for (std::uint16_t i = 0; i < 4; ++i) EXPECT_EQ(list[i].m_viewNumber, i);
}

TEST(InventoryViewList, TwoItemsInOneSlotAreBothFound) {
    const InventoryViewList list = MakeList({3, 5, 3});
    const InventoryViewRange range = EqualRangeBySlot(list, 3);
    EXPECT_EQ(range.second - range.first, 2);
    std::uint16_t view = 99;
    ASSERT_TRUE(InventoryViewNumberOfSlot(list, 3, view));
    EXPECT_EQ(view, 0);
    EXPECT_FALSE(InventoryViewNumberOfSlot(list, 4, view));
}

TEST(InventoryViewList, EmptyAndSingleListsStay) {
    InventoryViewList empty;
    NumberInventoryView(empty);
    EXPECT_TRUE(empty.empty());
    std::uint16_t slot = 7;
    EXPECT_FALSE(InventorySlotOfViewNumber(empty, 0, slot));
    EXPECT_EQ(slot, 7);
    const InventoryViewList one = MakeList({6});
    EXPECT_EQ(one[0].m_slot, 6);
    EXPECT_EQ(one[0].m_itemId, 100u);
}

TEST(InventoryViewList, ViewNumberPastTheEndGivesTheSlotAfterTheLast) {
    const InventoryViewList list = MakeList({1, 4, 9});
    std::uint16_t slot = 0;
    ASSERT_TRUE(InventorySlotOfViewNumber(list, 1, slot));
    EXPECT_EQ(slot, 4);
    ASSERT_TRUE(InventorySlotOfViewNumber(list, 7, slot));
    EXPECT_EQ(slot, 10);
}
