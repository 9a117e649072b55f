#include "platform/net/fragments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Result = net::FragmentAssembler::Result;

Bytes Message(std::size_t length) {
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

TEST(Fragments, SplitMessageReassemblesInAnyOrderWithRepeats) {
    const Bytes message = Message(1000);
    auto fragments = net::SplitMessage(message.data(), message.size(), 96, 7);
    ASSERT_EQ(fragments.size(), 11u);
    EXPECT_EQ(fragments.back().size(), net::kFragmentHeaderSize + 1000 - 10 * 96);
    std::mt19937 random(3);
    std::shuffle(fragments.begin(), fragments.end(), random);
    fragments.insert(fragments.begin() + 3, fragments[1]);  // a repeat

    net::FragmentAssembler assembler;
    Bytes out;
    for (std::size_t i = 0; i + 1 < fragments.size(); ++i) {
        EXPECT_EQ(assembler.Add(fragments[i].data(), fragments[i].size(), 0, out), Result::kIncomplete) << i;
    }
    ASSERT_EQ(assembler.Add(fragments.back().data(), fragments.back().size(), 0, out), Result::kComplete);
    EXPECT_EQ(out, message);
    EXPECT_EQ(assembler.PendingMessages(), 0u);
    EXPECT_EQ(assembler.PendingBytes(), 0u);
}

TEST(Fragments, InterleavedMessagesKeepApart) {
    const Bytes a = Message(300);
    const Bytes b(250, 0xEE);
    const auto fa = net::SplitMessage(a.data(), a.size(), 100, 1);
    const auto fb = net::SplitMessage(b.data(), b.size(), 100, 2);
    net::FragmentAssembler assembler;
    Bytes out;
    EXPECT_EQ(assembler.Add(fa[0].data(), fa[0].size(), 0, out), Result::kIncomplete);
    EXPECT_EQ(assembler.Add(fb[0].data(), fb[0].size(), 0, out), Result::kIncomplete);
    EXPECT_EQ(assembler.Add(fb[2].data(), fb[2].size(), 0, out), Result::kIncomplete);
    EXPECT_EQ(assembler.Add(fa[1].data(), fa[1].size(), 0, out), Result::kIncomplete);
    ASSERT_EQ(assembler.Add(fb[1].data(), fb[1].size(), 0, out), Result::kComplete);
    EXPECT_EQ(out, b);
    ASSERT_EQ(assembler.Add(fa[2].data(), fa[2].size(), 0, out), Result::kComplete);
    EXPECT_EQ(out, a);
}

// Fragments whose header lies about counts, numbers, offsets or lengths.
TEST(Fragments, MalformedHeadersAreRefused) {
    const Bytes message = Message(300);
    const auto good = net::SplitMessage(message.data(), message.size(), 100, 9);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        bool truncate;
    };
    const Case cases[] = {
        {"fragment number beyond the count", 10, 3, false},
        {"zero chunk", 8, 0, false},
        {"total of zero", 4, 0, false},
        {"total above the limit", 7, 0x7F, false},
        {"bytes shorter than the chunk", 0, 0, true},
    };
    for (const Case& c : cases) {
        Bytes bad = good[0];
        if (c.truncate) {
            bad.pop_back();
        } else {
            bad[c.at] = c.value;
            if (c.at == 8) bad[9] = 0;
            if (c.at == 4) bad[5] = bad[6] = bad[7] = 0;
        }
        net::FragmentAssembler assembler;
        Bytes out;
        EXPECT_EQ(assembler.Add(bad.data(), bad.size(), 0, out), Result::kMalformed) << c.what;
        EXPECT_EQ(assembler.PendingMessages(), 0u) << c.what;
    }
    net::FragmentAssembler assembler;
    Bytes out;
    EXPECT_EQ(assembler.Add(good[0].data(), 5, 0, out), Result::kMalformed);  // shorter than a header
    // A fragment that disagrees with the earlier ones drops the message.
    ASSERT_EQ(assembler.Add(good[0].data(), good[0].size(), 0, out), Result::kIncomplete);
    Bytes other = good[1];
    other[4] = 0x2D;  // another total for the same split id
    EXPECT_EQ(assembler.Add(other.data(), other.size(), 0, out), Result::kMalformed);
    EXPECT_EQ(assembler.PendingMessages(), 0u);
    // A message that is one fragment long is never split.
    const auto single = net::SplitMessage(message.data(), 50, 100, 4);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(assembler.Add(single[0].data(), single[0].size(), 0, out), Result::kMalformed);
}

TEST(Fragments, UnfinishedMessagesAreBoundedAndExpire) {
    net::FragmentLimits limits;
    limits.maxPendingMessages = 2;
    limits.maxPendingBytes = 1000;
    limits.expireMs = 500;
    net::FragmentAssembler assembler(limits);
    const Bytes message = Message(400);
    Bytes out;
    for (std::uint32_t id = 0; id < 3; ++id) {
        const auto fragments = net::SplitMessage(message.data(), message.size(), 100, id);
        const Result result = assembler.Add(fragments[0].data(), fragments[0].size(), id * 100, out);
        EXPECT_EQ(result, id < 2 ? Result::kIncomplete : Result::kMalformed) << id;
    }
    EXPECT_EQ(assembler.PendingMessages(), 2u);
    EXPECT_EQ(assembler.PendingBytes(), 800u);
    const Bytes big = Message(700);
    const auto over = net::SplitMessage(big.data(), big.size(), 100, 5);
    assembler.Expire(550);  // drops the first only
    EXPECT_EQ(assembler.PendingMessages(), 1u);
    EXPECT_EQ(assembler.Add(over[0].data(), over[0].size(), 550, out),
              Result::kMalformed);  // 400 + 700 bytes
    assembler.Expire(600);
    EXPECT_EQ(assembler.PendingMessages(), 0u);
    EXPECT_EQ(assembler.Add(over[0].data(), over[0].size(), 600, out), Result::kIncomplete);
}

}  // namespace
