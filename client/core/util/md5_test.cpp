#include "client/core/util/md5.h"

#include "client/core/util/md5_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Md5HexOf(const std::string& input) {
    MD5Context context;
    MD5Init(context);
    MD5Update(context, input.data(), static_cast<std::int32_t>(input.size()));
    std::uint8_t digest[16];
    MD5Final(context, digest);
    char hex[33] = {};
    MD5ToHex(digest, hex);
    return hex;
}

struct Md5Vector {
    std::string input;
    const char* hex;
};

// RFC 1321, appendix A.5, plus the lengths around the end of a block.
const Md5Vector kMd5Vectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
};

TEST(MD5, KnownVectors) {
    for (const auto& v : kMd5Vectors) EXPECT_EQ(Md5HexOf(v.input), v.hex) << v.input.size();
}

TEST(MD5, ManySmallUpdatesEqualOne) {
    std::string input;
    for (int i = 0; i < 1000; ++i) input.push_back(static_cast<char>(i * 7));
    for (const std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{63}, std::size_t{65}}) {
        MD5Context context;
        MD5Init(context);
        for (std::size_t pos = 0; pos < input.size(); pos += step) {
            const std::size_t n = std::min(step, input.size() - pos);
            MD5Update(context, input.data() + pos, static_cast<std::int32_t>(n));
        }
        MD5Update(context, input.data(), 0);
        MD5Update(context, input.data(), -5);
        std::uint8_t digest[16];
        MD5Final(context, digest);
        char hex[33] = {};
        MD5ToHex(digest, hex);
        EXPECT_EQ(hex, Md5HexOf(input)) << step;
    }
}

TEST(MD5, TransformAcceptsAnUnalignedBlock) {
    alignas(4) std::uint8_t storage[65] = {};
    for (int i = 0; i < 64; ++i) storage[i + 1] = static_cast<std::uint8_t>(i);
    std::uint32_t aligned[4] = {1, 2, 3, 4};
    std::uint32_t unaligned[4] = {1, 2, 3, 4};
    std::uint8_t copy[64];
    for (int i = 0; i < 64; ++i) copy[i] = static_cast<std::uint8_t>(i);
    MD5Transform(aligned, copy);
    MD5Transform(unaligned, storage + 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(aligned[i], unaligned[i]);
}

TEST(MD5, ToHexWritesExactly32Characters) {
    const std::uint8_t digest[16] = {0x00, 0x01, 0xAB, 0xFF};
    char hex[34];
    std::fill(std::begin(hex), std::end(hex), 'z');
    MD5ToHex(digest, hex);
    EXPECT_EQ(std::string(hex, 32), "0001abff000000000000000000000000");
    EXPECT_EQ(hex[32], 'z');
}

TEST(MD5, BufferHelpers) {
    std::string out;
    EXPECT_TRUE(MD5HexOfBuffer("abc", 3, out));
    EXPECT_EQ(out, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(MD5HexOfBuffer("abc", 0, out));
    EXPECT_EQ(out, "d41d8cd98f00b204e9800998ecf8427e");
    out.clear();
    EXPECT_FALSE(MD5HexOfBuffer(nullptr, 3, out));
    EXPECT_EQ(out, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_FALSE(MD5HexOfBuffer("abc", -1, out));

    std::uint8_t digest[16];
    std::fill(std::begin(digest), std::end(digest), 0xEE);
    EXPECT_FALSE(MD5OfBuffer(nullptr, 3, digest));
    for (const auto b : digest) EXPECT_EQ(b, 0);
    EXPECT_TRUE(MD5OfBuffer("a", 1, digest));
    EXPECT_EQ(digest[0], 0x0c);
    EXPECT_EQ(digest[15], 0x61);
}

}  // namespace
