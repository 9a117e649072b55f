#include "net/client/chat_packets.h"

#include "client/core/util/byte_cursor.h"
#include "net/client/world_packets.h"
#include "net/packets/game_packet.h"

namespace zatnet {
namespace {

// At most 32 characters; the rest of the 66 bytes stays zero.
void PutNameField(std::uint8_t* at, const std::u16string& name) {
    PutWideUnits(at, name, kNameFieldUnits - 1);
}

std::vector<std::uint8_t> ChatPacket(std::uint16_t type, std::uint32_t id, std::size_t length) {
    std::vector<std::uint8_t> packet(length, 0);
    WriteGameHeader(packet.data(), type, id);
    return packet;
}

char16_t FoldChatUnit(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

void ReplaceCaseBlind(std::u16string& text, const std::u16string& word, const std::u16string& with) {
    if (word.empty() || text.size() < word.size()) return;
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool match = i + word.size() <= text.size();
        for (std::size_t k = 0; match && k < word.size(); ++k)
            match = FoldChatUnit(text[i + k]) == FoldChatUnit(word[k]);
        if (match) {
            out += with;
            i += word.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    text = std::move(out);
}

}  // namespace

std::vector<std::uint8_t> BuildGeneralChat(std::uint8_t channel, const std::u16string& text) {
    const std::size_t units = text.size() + 1;
    std::vector<std::uint8_t> packet = ChatPacket(CHAT, 1, 97 + 2 * units);
    packet[15] = channel;
    PutLittleU32(packet.data() + 16, static_cast<std::uint32_t>(units));
    PutWideUnits(packet.data() + 97, text, text.size());
    return packet;
}

std::vector<std::uint8_t> BuildPrivateChat(const std::u16string& recipient, const std::u16string& text) {
    const std::size_t units = text.size() + 1;
    std::vector<std::uint8_t> packet = ChatPacket(CHAT, 2, 165 + 2 * units);
    packet[15] = 7;
    PutLittleU32(packet.data() + 16, static_cast<std::uint32_t>(units));
    PutNameField(packet.data() + 97, recipient);
    PutWideUnits(packet.data() + 165, text, text.size());
    return packet;
}

std::vector<std::uint8_t> BuildUserChannelChat(std::uint32_t userChannel, const std::u16string& text) {
    const std::size_t units = text.size() + 1;
    std::vector<std::uint8_t> packet = ChatPacket(CHAT, 3, 101 + 2 * units);
    PutLittleU32(packet.data() + 16, static_cast<std::uint32_t>(units));
    PutLittleU32(packet.data() + 97, userChannel);
    PutWideUnits(packet.data() + 101, text, text.size());
    return packet;
}

std::vector<std::uint8_t> BuildWorldChat(std::uint8_t channel, const std::u16string& text) {
    const std::size_t units = text.size() + 1;
    std::vector<std::uint8_t> packet = ChatPacket(WORLD, 14, 14 + 2 * units);
    packet[7] = channel;
    PutLittleU32(packet.data() + 10, static_cast<std::uint32_t>(units));
    PutWideUnits(packet.data() + 14, text, text.size());
    return packet;
}

std::vector<std::uint8_t> BuildMinimumChatMode(std::uint8_t channel) {
    std::vector<std::uint8_t> packet = ChatPacket(CHAT, 50, 16);
    packet[15] = channel;
    return packet;
}

std::vector<std::uint8_t> BuildMinimumChatModePrivate(const std::u16string& recipient) {
    std::vector<std::uint8_t> packet = ChatPacket(CHAT, 51, 82);
    packet[15] = 7;
    PutNameField(packet.data() + 16, recipient);
    return packet;
}

std::vector<std::uint8_t> BuildCloseGMPrivateChat(const std::u16string& name) {
    std::vector<std::uint8_t> packet = ChatPacket(CHAT, 60, 163);
    PutNameField(packet.data() + 97, name);
    return packet;
}

std::uint16_t ChatU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
std::uint32_t ChatU32(const std::uint8_t* at) { return ReadLittleU32(at); }
std::uint64_t ChatU64(const std::uint8_t* at) {
    return static_cast<std::uint64_t>(ChatU32(at)) | static_cast<std::uint64_t>(ChatU32(at + 4)) << 32;
}

std::u16string ReadNameField(const std::uint8_t* at) { return ReadFixedWide(at, kNameFieldUnits - 1); }

std::u16string RewriteChatText(const std::u16string& text) {
    std::u16string out = text;
    ReplaceCaseBlind(out, u"ORVO", u"ORVO");
    ReplaceCaseBlind(out, u"GOD", u"god");
    ReplaceCaseBlind(out, u"OMG", u"omg");
    return out;
}

}  // namespace zatnet
