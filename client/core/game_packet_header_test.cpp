#include "client/core/game_packet_header.h"

#include <gtest/gtest.h>

#include <array>

#include "client/core/float4.h"

namespace {

TEST(GamePacketHeader, InitWorldSetsTheConnectionTypeAndClearsThePad) {
    GamePacketHeader header;
    header.m_connectionType = 2;
    header.m_pad = 0xAA;
    header.InitWorld();
    header.m_packetId = 0x0102030Au;  // the caller's part
    EXPECT_EQ(header.m_connectionType, 4);
    EXPECT_EQ(header.m_pad, 0);

    std::array<std::uint8_t, GamePacketHeader::kSize> bytes{};
    header.WriteTo(bytes.data());
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 7>{0x04, 0x00, 0x0A, 0x03, 0x02, 0x01, 0x00}));
}

TEST(Float4, SetStoresInOrderAndReturnsTheRecord) {
    Float4 f;
    Float4& result = f.Set(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(&result, &f);
    EXPECT_EQ(f.x, 1.0f);
    EXPECT_EQ(f.y, 2.0f);
    EXPECT_EQ(f.z, 3.0f);
    EXPECT_EQ(f.w, 4.0f);
}

}  // namespace
