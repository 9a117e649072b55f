#include "net/fields/bit_stream_fields.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "client/core/namevalue/namevalue.h"
#include "platform/net/bit_stream.h"

namespace zatnet {
namespace {

std::vector<std::uint8_t> FieldBytes(const net::BitStream& stream) { return stream.Bytes(); }

TEST(BitStreamFields, WideStringBitsByHand) {
    struct Case {
        bool leadingBit;
        std::u16string text;
        std::vector<std::uint8_t> bytes;
        std::size_t bits;
    };
    const Case cases[] = {
        {false, u"", {0, 0, 0, 0}, 32},
        {false, u"AB", {2, 0, 0, 0, 0x41, 0, 0x42, 0}, 64},
        // After one bit every byte is shifted by one position.
        {true, u"A", {0x80, 0x80, 0x00, 0x00, 0x20, 0x80, 0x00}, 49},
    };
    for (const Case& c : cases) {
        net::BitStream stream;
        if (c.leadingBit) stream.Write1();
        WriteWStringToBitStream(stream, c.text);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits);
        EXPECT_EQ(FieldBytes(stream), c.bytes);
        if (c.leadingBit) {
            EXPECT_TRUE(stream.ReadBit());
        }
        std::u16string back = u"old";
        EXPECT_TRUE(ReadWStringFromBitStream(stream, back));
        EXPECT_EQ(back, c.text);
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    }
}

TEST(BitStreamFields, WideStringCountBeyondTheStreamIsRefusedUnread) {
    // Count 3 but only two units follow.
    const std::uint8_t bytes[] = {3, 0, 0, 0, 0x41, 0, 0x42, 0};
    net::BitStream stream = net::BitStream::View(bytes, sizeof(bytes));
    std::u16string text = u"keep";
    EXPECT_FALSE(ReadWStringFromBitStream(stream, text));
    EXPECT_EQ(text, u"keep");
    EXPECT_EQ(stream.GetReadOffset(), 32u);
    // A stream that ends inside the count.
    net::BitStream shortStream = net::BitStream::View(bytes, 3);
    EXPECT_FALSE(ReadWStringFromBitStream(shortStream, text));
}

TEST(BitStreamFields, EmptySettingsBlockIsOneBit) {
    NameValue empty;
    net::BitStream stream;
    WriteNameValueToBitStream(stream, empty);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 1u);
    EXPECT_EQ(FieldBytes(stream), std::vector<std::uint8_t>{0x00});

    NameValue target;
    target.SetInt32(u"kept", 5);
    EXPECT_TRUE(ReadNameValueFromBitStream(stream, target, false));
    EXPECT_EQ(target.GetInt32Value(u"kept"), 5);
    stream.ResetReadPointer();
    EXPECT_TRUE(ReadNameValueFromBitStream(stream, target, true));
    EXPECT_EQ(target.Count(), 0);
    // No bit left at all also counts as an absent block.
    net::BitStream nothing;
    EXPECT_TRUE(ReadNameValueFromBitStream(nothing, target, false));
}

TEST(BitStreamFields, SettingsBlockFollowsThePresenceBitUnaligned) {
    NameValue settings;
    settings.SetInt32(u"spawnerid", 7);
    settings.SetWString(u"name", u"Brick");
    std::vector<std::uint8_t> form;
    ASSERT_TRUE(settings.WriteBinary(form, true));

    net::BitStream stream;
    WriteNameValueToBitStream(stream, settings);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 1 + 32 + form.size() * 8);
    EXPECT_TRUE(stream.ReadBit());
    std::uint32_t length = 0;
    ASSERT_TRUE(stream.Read(length));
    EXPECT_EQ(length, form.size());
    std::vector<std::uint8_t> body(length);
    ASSERT_TRUE(stream.ReadBytes(body.data(), body.size()));
    EXPECT_EQ(body, form);

    stream.ResetReadPointer();
    NameValue back;
    ASSERT_TRUE(ReadNameValueFromBitStream(stream, back, true));
    EXPECT_EQ(back.GetInt32Value(u"spawnerid"), 7);
    EXPECT_EQ(back.GetWStringValue(u"name"), u"Brick");
}

TEST(BitStreamFields, SettingsBlockLongerThanTheRestIsRefused) {
    net::BitStream stream;
    stream.Write1();
    stream.Write(static_cast<std::uint32_t>(40));
    for (int i = 0; i < 39; ++i) stream.Write(static_cast<std::uint8_t>(0));
    NameValue target;
    EXPECT_FALSE(ReadNameValueFromBitStream(stream, target, false));
    // Length 0 behind a set bit reads as an empty block.
    net::BitStream zero;
    zero.Write1();
    zero.Write(static_cast<std::uint32_t>(0));
    EXPECT_TRUE(ReadNameValueFromBitStream(zero, target, false));
}

}  // namespace
}  // namespace zatnet
