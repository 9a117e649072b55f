#include "resources/front/sd0_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/front/gunzip.h"
#include "resources/front/resources_testutil.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SD0CodecTest, EmptyInputIsTheMagicAlone) {
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(EncodeSD0(nullptr, 0, packed));
    EXPECT_EQ(packed, std::vector<std::uint8_t>({'s', 'd', '0', 0x01, 0xFF}));
    std::vector<std::uint8_t> plain{1, 2};
    EXPECT_EQ(DecodeSD0(packed.data(), packed.size(), plain, 100), SD0DecodeResult::kOk);
    EXPECT_TRUE(plain.empty());
}

TEST(SD0CodecTest, RoundTripSplitsIntoPiecesOfAtMost0x40000Bytes) {
    const std::string text = resources_test::NoisyBytes(kSD0ChunkSize * 2 + 17, 3);
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(EncodeSD0(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), packed));
    // Three chunks: walk their length words.
    std::size_t offset = kSD0MagicSize;
    int chunks = 0;
    while (offset < packed.size()) {
        const std::uint32_t size = packed[offset] | (packed[offset + 1] << 8) | (packed[offset + 2] << 16) |
                                   (static_cast<std::uint32_t>(packed[offset + 3]) << 24);
        offset += 4 + size;
        ++chunks;
    }
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(offset, packed.size());
    std::vector<std::uint8_t> plain;
    ASSERT_EQ(DecodeSD0(packed.data(), packed.size(), plain, text.size()), SD0DecodeResult::kOk);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
}

TEST(SD0CodecTest, MalformedStreamsFailWithTheirReason) {
    std::vector<std::uint8_t> good;
    const std::string text = "hello hello hello";
    ASSERT_TRUE(EncodeSD0(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), good));

    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t limit;
        SD0DecodeResult expected;
    };
    std::vector<std::uint8_t> truncatedLength(good.begin(), good.begin() + 7);
    std::vector<std::uint8_t> chunkTooLong(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> zeroChunk = Bytes(std::string("sd0\x01\xFF", 5));
    zeroChunk.insert(zeroChunk.end(), {0, 0, 0, 0});
    std::vector<std::uint8_t> corrupt = good;
    corrupt[kSD0MagicSize + 4 + 2] ^= 0xFF;
    std::vector<std::uint8_t> trailingGarbage = good;
    trailingGarbage[kSD0MagicSize] += 1;  // chunk length one byte too long: the stream ends before it
    trailingGarbage.push_back(0);
    const Row rows[] = {
        {"no magic", Bytes("sd1xxxxxxx"), 100, SD0DecodeResult::kBadMagic},
        {"shorter than the magic", Bytes("sd0"), 100, SD0DecodeResult::kBadMagic},
        {"truncated length", truncatedLength, 100, SD0DecodeResult::kTruncatedLength},
        {"chunk past the end", chunkTooLong, 100, SD0DecodeResult::kBadChunkLength},
        {"zero chunk: skipped", zeroChunk, 100, SD0DecodeResult::kOk},
        {"corrupt zlib", corrupt, 100, SD0DecodeResult::kChunkDecodeFailed},
        {"bytes after the zlib end", trailingGarbage, 100, SD0DecodeResult::kChunkDecodeFailed},
        {"over the limit", good, text.size() - 1, SD0DecodeResult::kTooLarge},
    };
    for (const Row& row : rows) {
        std::vector<std::uint8_t> plain;
        EXPECT_EQ(DecodeSD0(row.bytes.data(), row.bytes.size(), plain, row.limit), row.expected) << row.name;
        EXPECT_TRUE(plain.empty()) << row.name;
    }
}

TEST(GunzipTest, DecodesAWholeBody) {
    const std::string text = resources_test::NoisyBytes(0x50000, 9);
    const auto gz = resources_test::GzipBytes(text);
    std::string out = "old";
    EXPECT_TRUE(GunzipToString(gz.data(), static_cast<std::uint32_t>(gz.size()), out, text.size()));
    EXPECT_EQ(out, text);
}

TEST(GunzipTest, TruncatedBodyFailsAndKeepsTheDecodedPrefix) {
    const std::string text = resources_test::NoisyBytes(0x48000, 11);
    const auto gz = resources_test::GzipBytes(text);
    std::string out;
    // Cut in the middle: the stream end and its trailer are missing.
    EXPECT_FALSE(GunzipToString(gz.data(), static_cast<std::uint32_t>(gz.size() / 2), out, text.size()));
    ASSERT_FALSE(out.empty());
    EXPECT_LT(out.size(), text.size());
    EXPECT_EQ(out, text.substr(0, out.size()));
    // Only the 8-byte trailer missing: everything decoded, still false.
    EXPECT_FALSE(GunzipToString(gz.data(), static_cast<std::uint32_t>(gz.size() - 8), out, text.size()));
    EXPECT_EQ(out, text);
}

TEST(GunzipTest, BadInputFails) {
    std::string out = "x";
    EXPECT_FALSE(GunzipToString(nullptr, 10, out, 100));
    const std::string notGzip = "this is not a gzip body";
    EXPECT_FALSE(GunzipToString(reinterpret_cast<const std::uint8_t*>(notGzip.data()),
                                static_cast<std::uint32_t>(notGzip.size()), out, 100));
    EXPECT_TRUE(out.empty());
}

TEST(GunzipTest, OutputIsCappedAtTheExpectedSize) {
    const std::string text(1 << 20, 'z');  // a 1 MiB body from a ~1 KiB stream
    const auto gz = resources_test::GzipBytes(text);
    std::string out;
    EXPECT_FALSE(GunzipToString(gz.data(), static_cast<std::uint32_t>(gz.size()), out, 1000));
    EXPECT_EQ(out, std::string(1000, 'z'));
    EXPECT_TRUE(GunzipToString(gz.data(), static_cast<std::uint32_t>(gz.size()), out, text.size()));
}

}  // namespace
