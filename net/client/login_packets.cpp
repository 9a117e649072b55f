#include "net/client/login_packets.h"

#include <algorithm>
#include <cstring>

#include "net/packets/game_packet.h"
#include "platform/net/bit_stream.h"

namespace zatnet {
namespace {

template <typename T>
void Put(std::vector<std::uint8_t>& packet, std::size_t offset, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        packet[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutWide(std::vector<std::uint8_t>& packet, std::size_t offset, std::size_t units,
             const std::u16string& text) {
    const std::size_t count = std::min(text.size(), units - 1);
    for (std::size_t i = 0; i < count; ++i) Put<std::uint16_t>(packet, offset + 2 * i, text[i]);
}

std::string ReadNarrowArray(const std::uint8_t* at, std::size_t bytes) {
    const std::uint8_t* end = std::find(at, at + bytes, 0);
    return std::string(reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at));
}

std::u16string ReadWideArray(const std::uint8_t* at, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

template <typename T>
T Get(const std::uint8_t* at) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(at[i]) << (8 * i));
    return value;
}

}  // namespace

std::vector<std::uint8_t> BuildVersionConfirm(std::uint32_t processId, std::uint16_t localPort) {
    return BuildVersionConfirm(kNetworkVersion, kServiceGameClient, processId, localPort);
}

std::vector<std::uint8_t> BuildVersionConfirm(std::uint32_t version, std::uint32_t serviceType,
                                              std::uint32_t processId, std::uint16_t localPort) {
    std::vector<std::uint8_t> packet(kVersionConfirmBytes, 0);
    WriteGameHeader(packet.data(), SERVER, 0);
    Put<std::uint32_t>(packet, 7, version);
    Put<std::uint32_t>(packet, 15, serviceType);
    Put<std::uint32_t>(packet, 19, processId);
    Put<std::uint16_t>(packet, 23, localPort);
    return packet;
}

std::optional<VersionConfirm> ParseVersionConfirm(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 19) return std::nullopt;
    return VersionConfirm{Get<std::uint32_t>(body + 7), Get<std::uint32_t>(body + 15)};
}

std::vector<std::uint8_t> BuildLoginRequest(bool createAccount, const std::u16string& user,
                                            const std::u16string& password, const LoginMachineInfo& info) {
    std::vector<std::uint8_t> packet(kLoginRequestBytes, 0);
    WriteGameHeader(packet.data(), AUTH, createAccount ? 2 : 0);
    PutWide(packet, 7, kUserNameUnits, user);
    PutWide(packet, 73, kPasswordUnits, password);
    if (createAccount) return packet;
    Put<std::uint16_t>(packet, 155, info.language);
    packet[157] = info.platform;
    PutWide(packet, 158, 256, info.memoryReport);
    std::u16string driver(info.driverInfo.begin(), info.driverInfo.end());
    for (char16_t& unit : driver) unit = static_cast<char16_t>(static_cast<unsigned char>(unit));
    PutWide(packet, 670, 128, driver);
    Put<std::uint32_t>(packet, 926, info.processors);
    Put<std::uint32_t>(packet, 930, info.processorType);
    Put<std::uint16_t>(packet, 934, info.processorLevel);
    Put<std::uint16_t>(packet, 936, info.processorRevision);
    Put<std::uint32_t>(packet, 938, 276);
    Put<std::uint32_t>(packet, 942, info.osMajor);
    Put<std::uint32_t>(packet, 946, info.osMinor);
    Put<std::uint32_t>(packet, 950, info.osBuild);
    Put<std::uint32_t>(packet, 954, info.osPlatform);
    return packet;
}

void WipeBytes(void* data, std::size_t length) {
    volatile std::uint8_t* bytes = static_cast<volatile std::uint8_t*>(data);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = 0;
}

std::optional<LoginResponse> ParseLoginResponse(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr) return std::nullopt;
    net::BitStream stream = net::BitStream::View(body, length);
    std::uint8_t fixed[kLoginResponseFixedBytes];
    if (!stream.ReadBytes(fixed, sizeof fixed)) return std::nullopt;
    LoginResponse response;
    response.result = fixed[7];
    for (int i = 0; i < 8; ++i) {
        std::string name = ReadNarrowArray(fixed + 8 + 33 * i, 33);
        if (!name.empty()) response.features.push_back(std::move(name));
    }
    for (int i = 0; i < 3; ++i) response.featureVersion[i] = Get<std::uint16_t>(fixed + 272 + 2 * i);
    response.sessionKey = ReadWideArray(fixed + 278, 33);
    response.worldAddress = ReadNarrowArray(fixed + 344, 33);
    response.chatAddress = ReadNarrowArray(fixed + 377, 33);
    response.worldPort = Get<std::uint16_t>(fixed + 410);
    response.chatPort = Get<std::uint16_t>(fixed + 412);
    response.textA = ReadNarrowArray(fixed + 414, 33);
    response.textB = ReadNarrowArray(fixed + 447, 37);
    response.locale = Get<std::uint32_t>(fixed + 484);
    const std::uint16_t units = Get<std::uint16_t>(fixed + 501);
    const std::size_t unread = stream.GetNumberOfUnreadBits() / 8;
    if (static_cast<std::size_t>(units) * 2 > unread) return response;
    std::vector<std::uint8_t> message(static_cast<std::size_t>(units) * 2);
    if (!message.empty() && !stream.ReadBytes(message.data(), message.size())) return response;
    for (std::size_t i = 0; i < units; ++i) {
        response.message.push_back(static_cast<char16_t>(message[2 * i] | (message[2 * i + 1] << 8)));
    }
    std::uint32_t listBytes = 0;
    if (!stream.Read(listBytes)) return response;
    // The list length counts itself; a length under 4 holds no stamps, and
    // no more stamps are read than the packet holds.
    const std::uint64_t declared = listBytes >= 4 ? (static_cast<std::uint64_t>(listBytes) - 4) / 16 : 0;
    const std::uint64_t present = (stream.GetNumberOfUnreadBits() / 8) / 16;
    const std::uint64_t count = std::min(declared, present);
    for (std::uint64_t i = 0; i < count; ++i) {
        LoginStamp stamp;
        if (!stream.Read(stamp.type) || !stream.Read(stamp.value) || !stream.Read(stamp.time)) break;
        response.stamps.push_back(stamp);
    }
    return response;
}

std::vector<std::uint8_t> BuildCharacterCreate(const std::u16string& name,
                                               const std::uint32_t (&nameParts)[3], std::uint8_t flag,
                                               const std::uint32_t (&appearance)[12]) {
    std::vector<std::uint8_t> packet(135, 0);
    WriteGameHeader(packet.data(), WORLD, 3);
    PutWide(packet, 7, 33, name);
    for (int i = 0; i < 3; ++i) Put<std::uint32_t>(packet, 73 + 4 * i, nameParts[i]);
    packet[85] = flag;
    for (int i = 0; i < 12; ++i) Put<std::uint32_t>(packet, 86 + 4 * i, appearance[i]);
    return packet;
}

std::vector<std::uint8_t> BuildCharacterRequest(std::uint32_t packetId, std::uint64_t characterId) {
    std::vector<std::uint8_t> packet(15, 0);
    WriteGameHeader(packet.data(), WORLD, packetId);
    Put<std::uint64_t>(packet, 7, characterId);
    return packet;
}

std::optional<CharacterList> ParseCharacterList(const std::uint8_t* body, std::size_t length) {
    if (body == nullptr || length < 9) return std::nullopt;
    CharacterList list;
    list.count = body[7];
    list.selected = body[8];
    std::size_t at = 9;
    for (std::size_t i = 0; i < list.count && i < kCharacterSlots; ++i) {
        if (length - at < kCharacterRecordBytes + 2) break;
        CharacterEntry entry;
        entry.record.assign(body + at, body + at + kCharacterRecordBytes);
        at += kCharacterRecordBytes;
        const std::size_t items = Get<std::uint16_t>(body + at);
        at += 2;
        if ((length - at) / 4 < items) break;
        for (std::size_t k = 0; k < items; ++k) entry.items.push_back(Get<std::uint32_t>(body + at + 4 * k));
        at += 4 * items;
        list.characters.push_back(std::move(entry));
    }
    return list;
}

std::optional<std::string> CheckedServerHost(const std::string& host) {
    if (host.empty() || host.size() > 32) return std::nullopt;
    return host;
}

const char* LoginStampName(std::uint32_t type) {
    static const char* const kNames[] = {
        "PASSPORT_AUTH_START",
        "PASSPORT_AUTH_BYPASS",
        "PASSPORT_AUTH_ERROR",
        "PASSPORT_AUTH_DB_SELECT_START",
        "PASSPORT_AUTH_DB_SELECT_FINISH",
        "PASSPORT_AUTH_DB_INSERT_START",
        "PASSPORT_AUTH_DB_INSERT_FINISH",
        "PASSPORT_AUTH_ORVOINT_COMMUNICATION_START",
        "PASSPORT_AUTH_ORVOINT_RECEIVED",
        "PASSPORT_AUTH_ORVOINT_THREAD_SPAWN",
        "PASSPORT_AUTH_ORVOINT_WEBSERVICE_START",
        "PASSPORT_AUTH_ORVOINT_WEBSERVICE_FINISH",
        "PASSPORT_AUTH_ORVOINT_ORVOCLUB_START",
        "PASSPORT_AUTH_ORVOINT_ORVOCLUB_FINISH",
        "PASSPORT_AUTH_ORVOINT_THREAD_FINISH",
        "PASSPORT_AUTH_ORVOINT_REPLY",
        "PASSPORT_AUTH_ORVOINT_ERROR",
        "PASSPORT_AUTH_ORVOINT_COMMUNICATION_END",
        "PASSPORT_AUTH_ORVOINT_DISCONNECT",
        "PASSPORT_AUTH_WORLD_COMMUNICATION_START",
        "PASSPORT_AUTH_CLIENT_OS",
        "PASSPORT_AUTH_WORLD_PACKET_RECEIVED",
        "PASSPORT_AUTH_IM_COMMUNICATION_START",
        "PASSPORT_AUTH_IM_LOGIN_START",
        "PASSPORT_AUTH_IM_LOGIN_ALREADY_LOGGED_IN",
        "PASSPORT_AUTH_IM_OTHER_LOGIN_REMOVED",
        "PASSPORT_AUTH_IM_LOGIN_QUEUED",
        "PASSPORT_AUTH_IM_LOGIN_RESPONSE",
        "PASSPORT_AUTH_IM_COMMUNICATION_END",
        "PASSPORT_AUTH_WORLD_SESSION_CONFIRM_TO_AUTH",
        "PASSPORT_AUTH_WORLD_COMMUNICATION_FINISH",
        "PASSPORT_AUTH_WORLD_DISCONNECT",
        "NO_ORVO_INTERFACE",
        "DB_ERROR",
        "GM_REQUIRED",
        "NO_ORVO_WEBSERVICE_XML",
        "ORVO_WEBSERVICE_TIMEOUT",
        "ORVO_WEBSERVICE_ERROR",
        "NO_WORLD_SERVER",
    };
    return type < sizeof kNames / sizeof kNames[0] ? kNames[type] : "unknown";
}

void WriteDatabaseChecksum(std::uint8_t* at, const std::string& checksum) {
    std::memset(at, 0, 33);
    if (checksum.size() != 32) return;
    for (char c : checksum) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return;
    }
    std::memcpy(at, checksum.data(), 32);
}

}  // namespace zatnet
