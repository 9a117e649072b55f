#include "net/packets/game_packet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zatnet {
namespace {

TEST(GamePacket, ConnectionNoticesMapToDropReasons) {
    struct Case {
        std::uint8_t message;
        ConnectionDropReason reason;
        bool drop;
    };
    const Case cases[] = {
        {14, kDropUnknown, false},       {15, kDropAttemptFailed, true},
        {16, kDropUnknown, true},        {17, kDropUnknown, false},
        {18, kDropNoFreeIncoming, true}, {19, kDropRemoteDisconnected, true},
        {20, kDropConnectionLost, true}, {21, kDropPublicKeyMismatch, true},
        {22, kDropBanned, true},         {23, kDropInvalidPassword, true},
        {24, kDropUnknown, false},       {83, kDropUnknown, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapConnectionFailure(c.message), c.reason) << int(c.message);
        EXPECT_EQ(IsConnectionFailure(c.message), c.drop) << int(c.message);
    }
}

TEST(GamePacket, PacketNames) {
    EXPECT_EQ(GetPacketName(SERVER, 0), L"MSG_SERVER_VERSION_CONFIRM");
    EXPECT_EQ(GetPacketName(AUTH, 5), L"MSG_AUTH_RUNTIME_CONFIG");
    EXPECT_EQ(GetPacketName(CHAT, 1), L"MSG_CHAT_GENERAL_CHAT_MESSAGE");
    EXPECT_EQ(GetPacketName(WORLD, 120), L"MSG_WORLD_CLIENT_UGC_DOWNLOAD_FAILED");
    EXPECT_EQ(GetPacketName(CLIENT, 64), L"MSG_CLIENT_GENERAL_TEXT_FOR_LOCALIZATION");
    EXPECT_EQ(GetPacketName(DBPROXY, 0), L"MSG_DBPROXY_QUERY_DATABASE");
    EXPECT_EQ(GetPacketName(CLIENT, 50), L"MSG_CLIENT_DB_PROXY_RESULT");
    EXPECT_EQ(GetPacketName(IM, 25), L"MSG_CAPTURE_PAYLOAD");
    EXPECT_EQ(GetPacketName(IM, 24), L"MSG_IM_CHAT_RELOAD_INIS");
    // Past a table, a gap in one, and the unused types.
    EXPECT_EQ(GetPacketName(SERVER, 3), L"unknown message");
    EXPECT_EQ(GetPacketName(WORLD, 32), L"unknown message");
    EXPECT_EQ(GetPacketName(WORLD, 121), L"unknown message");
    for (std::uint16_t type : {3, 6, 7, 9}) EXPECT_EQ(GetPacketName(type, 0), L"unknown message") << type;
}

std::vector<std::uint8_t> Body(std::uint16_t type, std::uint32_t id, std::size_t length) {
    std::vector<std::uint8_t> body(length, 0);
    if (length >= kGameHeaderLength) WriteGameHeader(body.data(), type, id);
    return body;
}

TEST(GamePacket, HeadersShorterThanThePacketsMinimumAreRefused) {
    struct Case {
        std::uint16_t type;
        std::uint32_t id;
        std::uint32_t minimum;
    };
    const Case cases[] = {{SERVER, 0, 19}, {SERVER, 1, 15},  {SERVER, 2, 12}, {CLIENT, 0, 503},
                          {CLIENT, 2, 37}, {CLIENT, 61, 19}, {CLIENT, 12, 7}, {WORLD, 5, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(MinimumPacketLength(c.type, c.id), c.minimum);
        std::uint16_t type = 0xBEEF;
        std::uint32_t id = 0xBEEF;
        const auto shortBody = Body(c.type, c.id, c.minimum - 1);
        if (c.minimum > 7) {
            EXPECT_FALSE(ReadGameHeader(shortBody.data(), shortBody.size(), type, id));
        }
        EXPECT_EQ(type, 0xBEEF);
        const auto body = Body(c.type, c.id, c.minimum);
        ASSERT_TRUE(ReadGameHeader(body.data(), body.size(), type, id));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(id, c.id);
    }
    std::uint16_t type = 0;
    std::uint32_t id = 0;
    const std::uint8_t six[6] = {};
    EXPECT_FALSE(ReadGameHeader(six, 6, type, id));
    EXPECT_FALSE(ReadGameHeader(nullptr, 0, type, id));
}

TEST(GamePacket, PacketRefReadsPlainAndTimestampedPackets) {
    std::vector<std::uint8_t> plain = {83, 5, 0, 0, 0, 0, 0, 0};
    net::Packet packet;
    packet.data = plain.data();
    packet.length = static_cast<std::uint32_t>(plain.size());
    NetPacketRef ref(3, &packet, nullptr);
    EXPECT_TRUE(ref.IsGamePacket());
    EXPECT_EQ(ref.HeaderLength(), 1u);
    EXPECT_EQ(ref.PayloadLength(), 7u);
    EXPECT_EQ(ref.Payload(), plain.data() + 1);

    std::vector<std::uint8_t> stamped = {25, 1, 2, 3, 4, 83, 5, 0, 0, 0, 0, 0, 0};
    net::Packet stampedPacket;
    stampedPacket.data = stamped.data();
    stampedPacket.length = static_cast<std::uint32_t>(stamped.size());
    NetPacketRef stampedRef(3, &stampedPacket, nullptr);
    EXPECT_EQ(stampedRef.GetPacketId(), 83);
    EXPECT_EQ(stampedRef.HeaderLength(), 6u);
    EXPECT_EQ(stampedRef.PayloadLength(), stamped.size() - 6);
    EXPECT_EQ(stampedRef.Payload(), stamped.data() + 6);

    // A timestamped packet cut before its id is not read past its end.
    for (std::uint32_t length = 1; length <= 5; ++length) {
        stampedPacket.length = length;
        EXPECT_EQ(stampedRef.GetPacketId(), -1) << length;
        EXPECT_EQ(stampedRef.PayloadLength(), 0u) << length;
        EXPECT_EQ(stampedRef.Payload(), nullptr) << length;
    }

    net::Packet empty;
    NetPacketRef emptyRef(kNoNetID, &empty, nullptr);
    EXPECT_EQ(emptyRef.GetPacketId(), -1);
    EXPECT_EQ(emptyRef.PayloadLength(), 0u);
    EXPECT_EQ(emptyRef.Payload(), nullptr);
    NetPacketRef none;
    EXPECT_EQ(none.GetPacketId(), -1);
    EXPECT_EQ(none.HeaderLength(), 1u);
    EXPECT_FALSE(none.IsGamePacket());
}

}  // namespace
}  // namespace zatnet
