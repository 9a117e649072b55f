#include "net/client/login_packets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zatnet {
namespace {

std::u16string Units(std::size_t count, char16_t unit) { return std::u16string(count, unit); }

std::u16string WideAt(const std::vector<std::uint8_t>& packet, std::size_t offset, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit =
            static_cast<char16_t>(packet[offset + 2 * i] | (packet[offset + 2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

TEST(LoginPackets, VersionConfirmLayout) {
    const auto packet = BuildVersionConfirm(0x01020304, 0xABCD);
    ASSERT_EQ(packet.size(), 58u);
    EXPECT_EQ(std::vector<std::uint8_t>(packet.begin(), packet.begin() + 25),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,    0,   0,
                                         0, 0, 5, 0, 0, 0, 4, 3, 2, 1, 0xCD, 0xAB}));
    const auto parsed = ParseVersionConfirm(packet.data(), packet.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->version, 1u);
    EXPECT_EQ(parsed->serviceType, 5u);
    EXPECT_FALSE(ParseVersionConfirm(packet.data(), 18));
}

TEST(LoginPackets, UserNameAndPasswordFitTheirArrays) {
    struct Case {
        std::size_t userUnits, passwordUnits, wantUser, wantPassword;
    };
    for (const Case c : {Case{32, 40, 32, 40}, Case{33, 41, 32, 40}, Case{0, 0, 0, 0}}) {
        const auto packet =
            BuildLoginRequest(false, Units(c.userUnits, u'u'), Units(c.passwordUnits, u'p'), {});
        ASSERT_EQ(packet.size(), 958u);
        EXPECT_EQ(packet[0], 1);
        EXPECT_EQ(packet[2], 0);
        EXPECT_EQ(WideAt(packet, 7, 33), Units(c.wantUser, u'u'));
        EXPECT_EQ(WideAt(packet, 73, 41), Units(c.wantPassword, u'p'));
        // The terminators stay inside the arrays.
        EXPECT_EQ(packet[7 + 64] | packet[7 + 65], 0);
        EXPECT_EQ(packet[73 + 80] | packet[73 + 81], 0);
        EXPECT_EQ(packet[155], 1033 & 0xFF);
        EXPECT_EQ(packet[938], 276 & 0xFF);
    }
    const auto create = BuildLoginRequest(true, u"name", u"secret", {});
    EXPECT_EQ(create[2], 2);
    EXPECT_EQ(WideAt(create, 73, 41), u"secret");
    for (std::size_t i = 155; i < create.size(); ++i) ASSERT_EQ(create[i], 0) << i;
    std::vector<std::uint8_t> wiped = create;
    WipeBytes(wiped.data(), wiped.size());
    EXPECT_EQ(wiped, std::vector<std::uint8_t>(958, 0));
}

std::vector<std::uint8_t> Response(std::uint8_t result, const std::u16string& message,
                                   std::uint32_t listBytes, std::size_t stampsPresent) {
    std::vector<std::uint8_t> packet(503, 0);
    packet[0] = 5;
    packet[7] = result;
    const char* feature = "feature";
    std::copy(feature, feature + 7, packet.begin() + 8 + 33);
    for (std::size_t i = 0; i < 33; ++i) packet[278 + 2 * i] = 'k';  // no NUL in the session key
    for (std::size_t i = 0; i < 33; ++i) packet[344 + i] = '1';      // nor in the world address
    packet[410] = 0x39;
    packet[411] = 0x30;
    packet[501] = static_cast<std::uint8_t>(message.size());
    for (char16_t unit : message) {
        packet.push_back(unit & 0xFF);
        packet.push_back(unit >> 8);
    }
    for (int i = 0; i < 4; ++i) packet.push_back(static_cast<std::uint8_t>(listBytes >> (8 * i)));
    for (std::size_t s = 0; s < stampsPresent; ++s) {
        for (int i = 0; i < 16; ++i) packet.push_back(static_cast<std::uint8_t>(i == 0 ? s : 0));
    }
    return packet;
}

TEST(LoginPackets, LoginResponseBoundsTextsAndStampCount) {
    EXPECT_FALSE(ParseLoginResponse(Response(1, u"", 4, 0).data(), 502));
    const auto full = Response(1, u"hello", 4 + 2 * 16, 2);
    const auto parsed = ParseLoginResponse(full.data(), full.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->result, 1);
    EXPECT_EQ(parsed->features, std::vector<std::string>{"feature"});
    EXPECT_EQ(parsed->sessionKey, std::u16string(33, u'k'));
    EXPECT_EQ(parsed->worldAddress, std::string(33, '1'));
    EXPECT_EQ(parsed->worldPort, 0x3039);
    EXPECT_EQ(parsed->message, u"hello");
    ASSERT_EQ(parsed->stamps.size(), 2u);
    EXPECT_EQ(parsed->stamps[1].type, 1u);

    struct Case {
        std::uint32_t listBytes;
        std::size_t present, want;
    };
    // Lengths under 4 (which would wrap), lengths claiming more than is there.
    for (const Case c :
         {Case{0, 0, 0}, Case{3, 1, 0}, Case{0xFFFFFFFF, 2, 2}, Case{4 + 16 * 5, 1, 1}, Case{20, 3, 1}}) {
        const auto packet = Response(6, u"", c.listBytes, c.present);
        const auto result = ParseLoginResponse(packet.data(), packet.size());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->stamps.size(), c.want) << c.listBytes;
    }
    // A message longer than the packet is left out.
    auto cut = Response(1, u"hello", 4, 0);
    cut.resize(503 + 4);
    const auto noMessage = ParseLoginResponse(cut.data(), cut.size());
    ASSERT_TRUE(noMessage);
    EXPECT_TRUE(noMessage->message.empty());
}

TEST(LoginPackets, HostsLongerThanTheirArrayAreRefused) {
    EXPECT_EQ(CheckedServerHost("127.0.0.1"), std::optional<std::string>("127.0.0.1"));
    EXPECT_TRUE(CheckedServerHost(std::string(32, 'a')));
    EXPECT_FALSE(CheckedServerHost(std::string(33, 'a')));
    EXPECT_FALSE(CheckedServerHost(""));
}

}  // namespace
}  // namespace zatnet

namespace zatnet {
namespace {

TEST(LoginPackets, CharacterRequests) {
    const std::uint32_t parts[3] = {1, 2, 3};
    std::uint32_t looks[12];
    for (std::uint32_t i = 0; i < 12; ++i) looks[i] = 100 + i;
    const auto create = BuildCharacterCreate(std::u16string(40, u'n'), parts, 1, looks);
    ASSERT_EQ(create.size(), 135u);
    EXPECT_EQ(create[2], 3);
    EXPECT_EQ(WideAt(create, 7, 33), std::u16string(32, u'n'));
    EXPECT_EQ(create[73], 1);
    EXPECT_EQ(create[81], 3);
    EXPECT_EQ(create[85], 1);
    EXPECT_EQ(create[86], 100);
    EXPECT_EQ(create[130], 111);
    EXPECT_EQ(create[134], 0);
    for (std::uint32_t id : {4u, 6u}) {
        const auto request = BuildCharacterRequest(id, 0x1122334455667788ull);
        ASSERT_EQ(request.size(), 15u);
        EXPECT_EQ(request[0], 4);
        EXPECT_EQ(request[2], id);
        EXPECT_EQ(request[7], 0x88);
        EXPECT_EQ(request[14], 0x11);
    }
}

std::vector<std::uint8_t> CharacterListPacket(std::uint8_t count, std::size_t written) {
    std::vector<std::uint8_t> packet(9, 0);
    packet[0] = 5;
    packet[2] = 6;
    packet[7] = count;
    packet[8] = 1;
    for (std::size_t c = 0; c < written; ++c) {
        std::vector<std::uint8_t> record(216, static_cast<std::uint8_t>(c + 1));
        packet.insert(packet.end(), record.begin(), record.end());
        packet.push_back(2);
        packet.push_back(0);
        for (std::uint32_t item : {7u, 9u}) {
            for (int i = 0; i < 4; ++i) packet.push_back(static_cast<std::uint8_t>(item >> (8 * i)));
        }
    }
    return packet;
}

TEST(LoginPackets, CharacterListKeepsFourCompleteCharacters) {
    struct Case {
        std::uint8_t count;
        std::size_t written, cutBytes, want;
    };
    for (const Case c :
         {Case{1, 1, 0, 1}, Case{5, 5, 0, 4}, Case{3, 3, 1, 2}, Case{4, 1, 0, 1}, Case{0, 0, 0, 0}}) {
        auto packet = CharacterListPacket(c.count, c.written);
        packet.resize(packet.size() - c.cutBytes);
        const auto list = ParseCharacterList(packet.data(), packet.size());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count, c.count);
        EXPECT_EQ(list->selected, 1);
        ASSERT_EQ(list->characters.size(), c.want) << int(c.count) << "/" << c.cutBytes;
        if (c.want > 0) {
            EXPECT_EQ(list->characters[0].record, std::vector<std::uint8_t>(216, 1));
            EXPECT_EQ(list->characters[0].items, (std::vector<std::uint32_t>{7, 9}));
        }
    }
    const auto header = CharacterListPacket(0, 0);
    EXPECT_FALSE(ParseCharacterList(header.data(), 8));
}

}  // namespace
}  // namespace zatnet
