#include "net/client/world_packets.h"

#include <cstring>

#include "client/core/util/byte_cursor.h"
#include "net/packets/game_packet.h"

namespace zatnet {
namespace {

std::uint16_t ReadU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
float ReadF32(const std::uint8_t* at) {
    const std::uint32_t bits = ReadLittleU32(at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

std::u16string ReadFixedWide(const std::uint8_t* at, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = static_cast<char16_t>(ReadU16(at + 2 * i));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

std::vector<std::uint8_t> BuildModeNotice(bool enabled) {
    std::vector<std::uint8_t> packet(8, 0);
    WriteGameHeader(packet.data(), WORLD, 8);
    packet[7] = enabled ? 1 : 0;
    return packet;
}

std::vector<std::uint8_t> BuildLevelLoadComplete(std::uint16_t zone, std::uint16_t instance,
                                                 std::uint32_t clone) {
    std::vector<std::uint8_t> packet(15, 0);
    WriteGameHeader(packet.data(), WORLD, 19);
    PutLittleU16(&packet[7], zone);
    PutLittleU16(&packet[9], instance);
    PutLittleU32(&packet[11], clone);
    return packet;
}

std::vector<std::uint8_t> BuildMailPacket(std::uint32_t value) {
    std::vector<std::uint8_t> packet(11, 0);
    WriteGameHeader(packet.data(), WORLD, 23);
    PutLittleU32(&packet[7], value);
    return packet;
}

std::optional<LoadZone> ParseLoadZone(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 37) return std::nullopt;
    LoadZone zone;
    zone.zone = ReadU16(body + 7);
    zone.instance = ReadU16(body + 9);
    zone.clone = ReadLittleU32(body + 11);
    zone.mapChecksum = ReadLittleU32(body + 15);
    zone.x = ReadF32(body + 21);
    zone.y = ReadF32(body + 25);
    zone.z = ReadF32(body + 29);
    zone.flagWord = ReadLittleU32(body + 33);
    return zone;
}

std::optional<NameValue> ParseLocalCharacter(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 11) return std::nullopt;
    const std::uint32_t storeBytes = ReadLittleU32(body + 7);
    if (storeBytes > length - 11) return std::nullopt;
    NameValue store;
    if (storeBytes == 0 || store.ReadBinary(body + 11, storeBytes) == 0) return std::nullopt;
    return store;
}

std::optional<LoginQueue> ParseLoginQueue(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 19) return std::nullopt;
    return LoginQueue{ReadLittleU32(body + 7), ReadLittleU32(body + 11), ReadLittleU32(body + 15)};
}

std::optional<TwoWords> ParseDisconnectNotify(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 15) return std::nullopt;
    return TwoWords{ReadLittleU32(body + 7), ReadLittleU32(body + 11)};
}

std::optional<TwoWords> ParseGeneralNotify(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 12) return std::nullopt;
    return TwoWords{ReadLittleU32(body + 7), body[11]};
}

std::optional<BrickModels> ParseBrickModels(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 73) return std::nullopt;
    const std::size_t count = ReadU16(body + 71);
    if (length != 73 + kBrickModelEntryBytes * count) return std::nullopt;
    BrickModels models;
    models.accountName = ReadFixedWide(body + 7, 32);
    models.entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(models.entries[i].data(), body + 73 + kBrickModelEntryBytes * i, kBrickModelEntryBytes);
    }
    return models;
}

void PutWideUnits(std::uint8_t* at, const std::u16string& text, std::size_t units) {
    for (std::size_t i = 0; i < units && i < text.size(); ++i) {
        at[2 * i] = static_cast<std::uint8_t>(text[i]);
        at[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

std::optional<std::uint8_t> ParseResultByte(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 8) return std::nullopt;
    return body[7];
}

}  // namespace zatnet
