#include "client/core/ui/owned_string_ui_value.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/kit_heap.h"

namespace {

class NumberedOwner : public UIStringOwner {
public:
    explicit NumberedOwner(std::uint32_t number) : m_number(number) {}
    std::uint32_t GetNumber() const override { return m_number; }

private:
    std::uint32_t m_number;
};

TEST(OwnedStringUIValue, KeepsItsOwnCopyOnTheKitHeap) {
    const std::size_t before = ui::KitHeapLiveBlocks();
    {
        NumberedOwner owner(42);
        OwnedStringUIValue v(nullptr);
        std::string text = "kept";
        v.SetOwnedString(text.c_str(), 7, &owner);
        text = "gone";
        EXPECT_STREQ(v.Text(), "kept");
        EXPECT_TRUE(v.OwnsBuffer());
        EXPECT_TRUE(v.HasString());
        EXPECT_EQ(v.Tag(), 7u);
        EXPECT_EQ(v.Owner(), &owner);
        EXPECT_EQ(v.OwnerNumber(), 42u);
        EXPECT_EQ(ui::KitHeapLiveBlocks(), before + 1);

        v.SetOwnedString("second", 8, nullptr);  // the first copy is freed
        EXPECT_STREQ(v.Text(), "second");
        EXPECT_EQ(v.OwnerNumber(), 0u);
        EXPECT_EQ(ui::KitHeapLiveBlocks(), before + 1);

        v.SetOwnedString(nullptr, 9, nullptr);
        EXPECT_STREQ(v.Text(), "");
    }
    EXPECT_EQ(ui::KitHeapLiveBlocks(), before);
}

TEST(OwnedStringUIValue, BorrowsWithoutCopying) {
    const std::size_t before = ui::KitHeapLiveBlocks();
    NumberedOwner owner(3);
    OwnedStringUIValue v(nullptr);
    EXPECT_EQ(v.Text(), nullptr);
    v.SetOwnedString("owned", 1, nullptr);
    const char* borrowed = "borrowed";
    v.SetBorrowedString(borrowed, 2, &owner);
    EXPECT_EQ(ui::KitHeapLiveBlocks(), before);
    EXPECT_EQ(v.Text(), borrowed);
    EXPECT_FALSE(v.OwnsBuffer());
    EXPECT_TRUE(v.HasString());
    EXPECT_EQ(v.Tag(), 2u);
    EXPECT_EQ(v.OwnerNumber(), 3u);
}

TEST(OwnedStringUIValue, SettersReplaceTheValueButNotTheText) {
    OwnedStringUIValue v(nullptr);
    v.SetOwnedString("text", 0, nullptr);
    v.Kit() = ui::KitValue::MakeObject();
    UIValue& base = v;
    base.SetBool(true);
    EXPECT_EQ(v.GetType(), ui::ValueType::Boolean);
    EXPECT_FALSE(v.IsManaged());
    base.SetNumber(2.0);
    EXPECT_EQ(v.GetNumber(), 2.0);
    v = 3.0;
    EXPECT_EQ(v.GetNumber(), 3.0);
    EXPECT_STREQ(v.Text(), "text");
}

}  // namespace
