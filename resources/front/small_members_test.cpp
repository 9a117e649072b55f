#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/main/ref_ptr.h"
#include "resources/front/bounds_differ.h"
#include "resources/front/memory_stream_readers.h"
#include "resources/front/not_nearly_equal.h"
#include "resources/pack/pack_format.h"
#include "resources/front/resource_locator.h"

namespace {

TEST(MemoryStreamReadersTest, ReadAndAdvance) {
    const std::vector<std::uint8_t> bytes = {7, 3, 'a', 'b', 'c', 0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    const std::uint8_t* position = bytes.data();
    const std::uint8_t* end = bytes.data() + bytes.size();
    std::uint8_t u8 = 0;
    ASSERT_TRUE(MemoryStreamReadU8(u8, position, end));
    EXPECT_EQ(u8, 7);
    std::string text;
    ASSERT_TRUE(MemoryStreamReadShortString(text, position, end));
    EXPECT_EQ(text, "abc");
    ASSERT_TRUE(MemoryStreamReadShortString(text, position, end));  // length 0
    EXPECT_EQ(text, "");
    EXPECT_EQ(position, bytes.data() + 6);
    std::uint64_t u64 = 0;
    ASSERT_TRUE(MemoryStreamReadU64(u64, position, end));
    EXPECT_EQ(u64, 0x0807060504030201u);
    ASSERT_TRUE(MemoryStreamReadU8(u8, position, end));
    EXPECT_EQ(position, end);
}

TEST(MemoryStreamReadersTest, NothingIsReadPastTheEnd) {
    const std::vector<std::uint8_t> bytes = {5, 'a', 'b', 1, 2, 3, 4, 5};
    const std::uint8_t* start = bytes.data();
    struct Row {
        const char* name;
        std::size_t size;
        int reader;  // 0 u8, 1 short string, 2 u64
    };
    const Row rows[] = {
        {"u8 at the end", 0, 0},
        {"string without its length", 0, 1},
        {"string longer than the bytes", 3, 1},
        {"u64 short by one", 7, 2},
    };
    for (const Row& row : rows) {
        const std::uint8_t* position = start;
        std::uint8_t u8 = 9;
        std::string text = "old";
        std::uint64_t u64 = 9;
        bool ok = true;
        if (row.reader == 0) ok = MemoryStreamReadU8(u8, position, start + row.size);
        if (row.reader == 1) ok = MemoryStreamReadShortString(text, position, start + row.size);
        if (row.reader == 2) ok = MemoryStreamReadU64(u64, position, start + row.size);
        EXPECT_FALSE(ok) << row.name;
        EXPECT_EQ(position, start) << row.name;
        if (row.reader == 0) {
            EXPECT_EQ(u8, 0) << row.name;
        }
        if (row.reader == 1) {
            EXPECT_EQ(text, "") << row.name;
        }
        if (row.reader == 2) {
            EXPECT_EQ(u64, 0u) << row.name;
        }
    }
    // A position past the end, and null pointers.
    const std::uint8_t* past = start + 4;
    std::uint8_t u8 = 0;
    EXPECT_FALSE(MemoryStreamReadU8(u8, past, start + 2));
    const std::uint8_t* none = nullptr;
    EXPECT_FALSE(MemoryStreamReadU8(u8, none, nullptr));
}

TEST(PackRecordTest, FillKeepsTheChildLinks) {
    PackRecord record;
    record.lowerChild = 11;
    record.higherChild = 22;
    record.offset = 33;
    PackRecordSource entry{100, "0123456789abcdef0123456789abcdefEXTRA", 50, "short"};
    FillPackRecord(record, 0xDEADBEEF, entry, 1);
    EXPECT_EQ(record.crc, 0xDEADBEEFu);
    EXPECT_EQ(record.lowerChild, 11);
    EXPECT_EQ(record.higherChild, 22);
    EXPECT_EQ(record.rawSize, 100u);
    EXPECT_EQ(std::string(record.rawMd5.data()), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(record.rawMd5[32], '\0');
    EXPECT_EQ(record.storedSize, 50u);
    EXPECT_EQ(std::string(record.storedMd5.data()), "short");
    EXPECT_EQ(record.offset, 0u);
    EXPECT_EQ(record.compressed, 1);
}

TEST(BoundsDifferTest, EitherPointPairDiffers) {
    const NiPoint3 a(1, 2, 3), b(4, 5, 6), c(1, 2, 4);
    EXPECT_FALSE(BoundsDiffer(a, b, a, b));
    EXPECT_TRUE(BoundsDiffer(a, b, c, b));
    EXPECT_TRUE(BoundsDiffer(a, b, a, c));
}

}  // namespace

namespace {

TEST(NotNearlyEqualTest, NegatesTheToleranceTest) {
    struct Row {
        float a, b, eps;
        bool apart;
    };
    const Row rows[] = {
        {1.0f, 1.05f, 0.1f, false}, {1.0f, 1.5f, 0.1f, true},
        {0.0f, 0.25f, 0.25f, true},  // exactly eps apart is not nearly equal
        {-2.0f, -2.0f, 0.0f, true},  // no tolerance: nothing is nearly equal
        {NAN, 1.0f, 1.0f, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NotNearlyEqual(row.a, row.b, row.eps), row.apart)
            << row.a << " " << row.b << " " << row.eps;
    }
}

}  // namespace
