// The object-id generator: sequential and keyed ids, observed ids, the
// history of recorded values.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "objects/object_id_generator.h"

namespace {

constexpr std::uint64_t KeyedId(std::uint64_t key, std::uint64_t count) { return (key << 30) | count; }

TEST(ObjectIdGenerator, KindZeroCountsFromTwoToTheFiftyEightPlusOne) {
    ObjectIdGenerator generator;
    EXPECT_EQ(generator.GenerateId(0, 0), (std::uint64_t{1} << 58) + 1);
    EXPECT_EQ(generator.GenerateId(0, 12345), (std::uint64_t{1} << 58) + 2);
}

TEST(ObjectIdGenerator, KindThreeCountsPerKey) {
    auto generator = std::make_unique<ObjectIdGenerator>();
    EXPECT_EQ(generator->GenerateId(3, 0x0102), KeyedId(0x0102, 1));
    EXPECT_EQ(generator->GenerateId(3, 0x0102), KeyedId(0x0102, 2));
    EXPECT_EQ(generator->GenerateId(3, 0x0201), KeyedId(0x0201, 1));  // another key, its own counter
    // Only the parameter's two low bytes make the key.
    EXPECT_EQ(generator->GenerateId(3, 0x1FFFF), KeyedId(0xFFFF, 1));
    EXPECT_EQ(generator->GetCounter(0xFF, 0xFF), 2u);
    // Kind 3 does not touch the sequential counter.
    EXPECT_EQ(generator->GenerateId(0, 0), (std::uint64_t{1} << 58) + 1);
}

TEST(ObjectIdGenerator, OtherKindsGiveZeroAndChangeNothing) {
    ObjectIdGenerator generator;
    for (std::uint32_t kind : {1u, 2u, 4u, 0xFFFFFFFFu}) {
        EXPECT_EQ(generator.GenerateId(kind, 0x0102), 0u) << kind;
    }
    EXPECT_EQ(generator.GenerateId(0, 0), (std::uint64_t{1} << 58) + 1);
    EXPECT_EQ(generator.GenerateId(3, 0x0102), KeyedId(0x0102, 1));
}

TEST(ObjectIdGenerator, ObserveOnlyIfHigherRaisesButNeverLowers) {
    ObjectIdGenerator generator;
    const std::uint64_t id41 = KeyedId(0x0102, 41) | (std::uint64_t{7} << 50);  // high bits are ignored
    generator.ObserveId(1, 2, id41, true);
    EXPECT_EQ(generator.GenerateId(3, 0x0102), KeyedId(0x0102, 42));

    ObjectIdGenerator at50;
    at50.ObserveId(1, 2, 49, false);
    ASSERT_EQ(at50.GetCounter(1, 2), 50u);
    at50.ObserveId(1, 2, id41, true);
    EXPECT_EQ(at50.GetCounter(1, 2), 50u);
    at50.ObserveId(1, 2, 50, true);  // equal to the counter: no change
    EXPECT_EQ(at50.GetCounter(1, 2), 50u);
    at50.ObserveId(1, 2, 50, false);  // without the flag it sets the counter
    EXPECT_EQ(at50.GetCounter(1, 2), 51u);
    at50.ObserveId(1, 2, 3, false);  // ... also downwards
    EXPECT_EQ(at50.GetCounter(1, 2), 4u);
}

TEST(ObjectIdGenerator, KeyBytesOutOfRangeAreRefused) {
    ObjectIdGenerator generator;
    generator.ObserveId(256, 0, 100, false);
    generator.ObserveId(0xFFFFFFFFu, 0, 100, false);
    generator.ObserveId(0, 256, 100, false);
    EXPECT_EQ(generator.GetCounter(256, 0), 0u);
    EXPECT_EQ(generator.GetCounter(0, 0xFFFFFFFFu), 0u);
    EXPECT_EQ(generator.GetCounter(0, 0), 1u);
    EXPECT_EQ(generator.GetCounter(255, 255), 1u);
}

TEST(ObjectIdGenerator, HistoryKeepsTheLatestThousandValues) {
    ObjectIdGenerator generator;
    EXPECT_EQ(generator.RecordAndGenerate(7, 0, 0), (std::uint64_t{1} << 58) + 1);
    EXPECT_EQ(generator.RecordAndGenerate(8, 3, 0x0102), KeyedId(0x0102, 1));
    for (std::uint32_t value = 0; value < 1000; ++value) generator.RecordAndGenerate(100 + value, 1, 0);
    ASSERT_EQ(generator.GetHistory().size(), 1000u);
    EXPECT_EQ(generator.GetHistory().front(), 100u);
    EXPECT_EQ(generator.GetHistory().back(), 1099u);
}

}  // namespace
