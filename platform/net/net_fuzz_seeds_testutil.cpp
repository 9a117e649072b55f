#include "platform/net/net_fuzz_seeds_testutil.h"

#include "platform/net/bit_stream.h"
#include "platform/net/fragments.h"

namespace {

// The operation list padded with byte alignments to the stream's length.
std::vector<std::uint8_t> SeedOf(std::vector<std::uint8_t> ops, const net::BitStream& stream) {
    std::vector<std::uint8_t> bytes = stream.Bytes();
    while (ops.size() < bytes.size()) ops.push_back(8);
    while (bytes.size() < ops.size()) bytes.push_back(0);
    ops.insert(ops.end(), bytes.begin(), bytes.end());
    return ops;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> BitStreamFuzzSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    {
        // A flag and a short text: bit, u32 count, three bytes.
        net::BitStream stream;
        stream.Write(true);
        stream.Write(std::uint32_t{3});
        stream.WriteBytes("abc", 3);
        seeds.push_back(SeedOf({7, 0, 3, 6, 3, 9}, stream));
    }
    {
        // Optional fields: presence bits with values behind some of them.
        net::BitStream stream;
        stream.Write1();
        stream.Write(std::uint64_t{0x1122334455667788ull});
        stream.Write0();
        stream.Write1();
        stream.Write(1.25f);
        stream.Write(std::uint16_t{0xBEEF});
        stream.Write(std::uint8_t{0x42});
        seeds.push_back(SeedOf({0, 0, 4, 0, 0, 5, 2, 1, 10, 0, 3}, stream));
    }
    {
        // A framed section: aligned 16-bit length, a body, skipped by its length.
        net::BitStream stream;
        stream.Write1();
        stream.AlignWriteToByteBoundary();
        const std::size_t start = stream.GetWriteOffset();
        stream.Write(std::uint16_t{0});
        stream.Write1();
        stream.Write(std::uint32_t{77});
        stream.OverwriteU16At(start, static_cast<std::uint16_t>(stream.GetWriteOffset() - start - 16));
        stream.Write(std::int32_t{-1});
        seeds.push_back(SeedOf({0, 0, 8, 2, 7, 33, 3, 9}, stream));
    }
    return seeds;
}

std::vector<std::vector<std::uint8_t>> FragmentFuzzSeeds() {
    auto frame = [](std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& fragment) {
        out.push_back(static_cast<std::uint8_t>(fragment.size()));
        out.push_back(static_cast<std::uint8_t>(fragment.size() >> 8));
        out.insert(out.end(), fragment.begin(), fragment.end());
    };
    std::vector<std::uint8_t> message(700);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i * 13);
    std::vector<std::vector<std::uint8_t>> seeds;
    {
        // One message in order.
        std::vector<std::uint8_t> seed;
        for (const auto& fragment : net::SplitMessage(message.data(), message.size(), 200, 1))
            frame(seed, fragment);
        seeds.push_back(seed);
    }
    {
        // Two messages interleaved, one fragment repeated, the last first.
        const auto a = net::SplitMessage(message.data(), 450, 150, 2);
        const auto b = net::SplitMessage(message.data() + 100, 300, 128, 3);
        std::vector<std::uint8_t> seed;
        frame(seed, a[2]);
        frame(seed, b[0]);
        frame(seed, a[0]);
        frame(seed, a[0]);
        frame(seed, b[1]);
        frame(seed, a[1]);
        frame(seed, b[2]);
        seeds.push_back(seed);
    }
    return seeds;
}
