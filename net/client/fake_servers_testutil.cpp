#include "net/client/fake_servers_testutil.h"

#include <cstring>

#include "client/core/namevalue/namevalue.h"
#include "net/client/login_packets.h"
#include "net/mail/mail_packets.h"
#include "net/mail/mail_testutil.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

void PutLE(std::vector<std::uint8_t>& body, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) body[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLE(const std::vector<std::uint8_t>& body, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes && at + i < body.size(); ++i)
        value |= static_cast<std::uint64_t>(body[at + i]) << (8 * i);
    return value;
}

}  // namespace

std::u16string FakeBodyText(const std::vector<std::uint8_t>& body, std::size_t offset, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units && offset + 2 * i + 1 < body.size(); ++i) {
        const char16_t unit = static_cast<char16_t>(body[offset + 2 * i] | (body[offset + 2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

FakeGameServer::FakeGameServer(std::uint32_t serverKind)
    : kind(serverKind), peer(net::HandDrivenLoopbackOptions()) {
    peer.Startup(3, 0);
}

void FakeGameServer::Poll() {
    for (NetPacketRef ref = peer.Receive(); ref.GetPacket() != nullptr; ref = peer.Receive()) {
        if (!ref.IsGamePacket()) continue;
        std::vector<std::uint8_t> body(ref.Payload(), ref.Payload() + ref.PayloadLength());
        std::uint16_t type = 0;
        std::uint32_t id = 0;
        if (!PeekGameHeader(body.data(), body.size(), type, id)) continue;
        if (type == SERVER && id == 0) {
            auto confirm = BuildVersionConfirm(1, 0);
            PutLE(confirm, 15, kind, 4);
            PutLE(confirm, 7, version, 4);
            Send(confirm, ref.GetNetID());
            continue;
        }
        got.push_back({type, id, std::move(body), ref.GetNetID()});
        const FakeGotPacket packet = got.back();
        Answer(packet);
        if (onPacket) onPacket(packet);
    }
}

bool FakeGameServer::Has(std::uint16_t type, std::uint32_t id) const { return Find(type, id) != nullptr; }

const FakeGotPacket* FakeGameServer::Find(std::uint16_t type, std::uint32_t id) const {
    for (const FakeGotPacket& packet : got) {
        if (packet.type == type && packet.id == id) return &packet;
    }
    return nullptr;
}

void FakeGameServer::Send(const std::vector<std::uint8_t>& body, NetID to) {
    peer.SendToNetID(body.data(), static_cast<std::uint32_t>(body.size()), 2, 3, 0, to, false);
}

std::vector<std::uint8_t> FakeLoginResponse(std::uint8_t result, const std::u16string& key,
                                            const std::string& world, std::uint16_t worldPort) {
    std::vector<std::uint8_t> packet(503 + 4, 0);
    WriteGameHeader(packet.data(), CLIENT, 0);
    packet[7] = result;
    for (std::size_t i = 0; i < key.size() && i < 32; ++i) PutLE(packet, 278 + 2 * i, key[i], 2);
    std::memcpy(&packet[344], world.data(), std::min<std::size_t>(world.size(), 32));
    PutLE(packet, 410, worldPort, 2);
    packet[503] = 4;
    return packet;
}

void FakeAuthServer::Answer(const FakeGotPacket& packet) {
    if (packet.type != AUTH || packet.id != 0) return;
    const bool good =
        FakeBodyText(packet.body, 7, 33) == user && FakeBodyText(packet.body, 73, 41) == password;
    Send(FakeLoginResponse(good ? result : 6, sessionKey, worldAddress, worldPort), packet.from);
}

std::vector<std::uint8_t> FakeCharacterList(std::uint8_t count, std::uint8_t selected) {
    std::vector<std::uint8_t> packet(9, 0);
    WriteGameHeader(packet.data(), CLIENT, 6);
    packet[7] = count;
    packet[8] = selected;
    for (std::uint8_t c = 0; c < count; ++c) {
        std::vector<std::uint8_t> record(kCharacterRecordBytes, static_cast<std::uint8_t>(0xA0 + c));
        packet.insert(packet.end(), record.begin(), record.end());
        const std::uint16_t items = static_cast<std::uint16_t>(c + 1);
        packet.push_back(static_cast<std::uint8_t>(items));
        packet.push_back(0);
        for (std::uint16_t i = 0; i < items; ++i) {
            const std::uint32_t item = 6000u + 10u * c + i;
            for (int b = 0; b < 4; ++b) packet.push_back(static_cast<std::uint8_t>(item >> (8 * b)));
        }
    }
    return packet;
}

std::vector<std::uint8_t> FakeLocalCharacter(std::uint64_t id, const float (&rotation)[4]) {
    NameValue store;
    store.SetInt64(u"objid", static_cast<std::int64_t>(id));
    store.SetInt32(u"template", 1);
    store.SetWString(u"name", u"Brickster");
    store.SetFloat(u"position.x", 10.0f);
    store.SetFloat(u"position.y", 20.0f);
    store.SetFloat(u"position.z", 30.0f);
    store.SetFloat(u"rotation.x", rotation[0]);
    store.SetFloat(u"rotation.y", rotation[1]);
    store.SetFloat(u"rotation.z", rotation[2]);
    store.SetFloat(u"rotation.w", rotation[3]);
    store.SetWString(u"xmlData", u"<obj v=\"1\"><char/></obj>");
    std::vector<std::uint8_t> binary;
    if (!store.WriteBinary(binary, false)) return {};
    std::vector<std::uint8_t> packet(11, 0);
    WriteGameHeader(packet.data(), CLIENT, 4);
    PutLE(packet, 7, binary.size(), 4);
    packet.insert(packet.end(), binary.begin(), binary.end());
    return packet;
}

std::vector<std::uint8_t> FakeLoadZone(std::uint16_t zone, std::uint16_t instance, std::uint32_t clone,
                                       std::uint32_t mapChecksum) {
    std::vector<std::uint8_t> packet(37, 0);
    WriteGameHeader(packet.data(), CLIENT, 2);
    PutLE(packet, 7, zone, 2);
    PutLE(packet, 9, instance, 2);
    PutLE(packet, 11, clone, 4);
    PutLE(packet, 15, mapChecksum, 4);
    const float spawn[3] = {1.5f, 2.5f, 3.5f};
    for (int i = 0; i < 3; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &spawn[i], 4);
        PutLE(packet, 21 + 4 * i, bits, 4);
    }
    PutLE(packet, 33, 0x0102037Fu, 4);
    return packet;
}

std::vector<std::uint8_t> FakeResultPacket(std::uint32_t clientId, std::uint8_t result) {
    std::vector<std::uint8_t> packet(8, 0);
    WriteGameHeader(packet.data(), CLIENT, clientId);
    packet[7] = result;
    return packet;
}

void FakeWorldServer::Answer(const FakeGotPacket& packet) {
    if (packet.type != WORLD) return;
    if (packet.id == 1) {
        std::string checksum(reinterpret_cast<const char*>(packet.body.data()) + 139, 32);
        bool checksumRight = packet.body.size() == 172 && packet.body[171] == 0;
        if (databaseChecksum.empty()) {
            for (std::size_t i = 139; i < 172 && i < packet.body.size(); ++i)
                checksumRight &= packet.body[i] == 0;
        } else {
            checksumRight &= checksum == databaseChecksum;
        }
        validated = checksumRight && FakeBodyText(packet.body, 7, 33) == user &&
                    FakeBodyText(packet.body, 73, 33) == sessionKey;
        refusedValidation = !validated;
        return;
    }
    if (!validated) return;
    switch (packet.id) {
        case 2:
            Send(FakeCharacterList(characters, 0), packet.from);
            break;
        case 3:
            if (characters < 4) ++characters;
            Send(FakeResultPacket(7, 0), packet.from);
            Send(FakeCharacterList(characters, characters - 1), packet.from);
            break;
        case 6:
            if (GetLE(packet.body, 7, 8) == characterId && characters > 0) --characters;
            Send(FakeResultPacket(11, 1), packet.from);
            break;
        case 23:
            AnswerMail(packet);
            break;
        case 4: {
            if (GetLE(packet.body, 7, 8) != characterId) break;
            const float unset[4] = {0, 0, 0, 0};
            Send(FakeLocalCharacter(characterId, unset), packet.from);
            Send(FakeLoadZone(zone, 0, 0, mapChecksum), packet.from);
            break;
        }
        default:
            break;
    }
}

void FakeWorldServer::AnswerMail(const FakeGotPacket& packet) {
    if (packet.body.size() < kGameHeaderLength + 4) return;
    const std::vector<std::uint8_t> body(packet.body.begin() + kGameHeaderLength, packet.body.end());
    if (!IsValidMailPacket(body.data(), body.size())) return;
    const auto reply = [&](const std::vector<std::uint8_t>& answer) {
        Send(mailtest::AsClientPacket(answer), packet.from);
    };
    switch (MailKindOf(body.data())) {
        case kMailSendRequest: {
            Mail mail;
            mail.id = nextMailId++;
            mail.subject = FakeBodyText(body, 4, 50);
            mail.text = FakeBodyText(body, 104, 400);
            mail.recipient = FakeBodyText(body, 904, 32);
            mailbox.push_back(mail);
            reply(mailtest::ResultBody(kMailSendResponse, 0, 0, 8));
            break;
        }
        case kMailListRequest: {
            std::vector<mailtest::EntrySpec> entries;
            for (const Mail& mail : mailbox) {
                mailtest::EntrySpec entry;
                entry.id = mail.id;
                entry.subject = mail.subject;
                entry.body = mail.text;
                entry.sender = user;
                entry.read = mail.read ? 1 : 0;
                entries.push_back(entry);
            }
            reply(mailtest::ListBody(entries));
            break;
        }
        case kMailReadRequest:
        case kMailDeleteRequest: {
            const bool reading = MailKindOf(body.data()) == kMailReadRequest;
            const std::uint64_t id = GetLE(body, 8, 8);
            auto found = mailbox.begin();
            while (found != mailbox.end() && found->id != id) ++found;
            const std::uint32_t result = found == mailbox.end() ? 2 : 0;
            if (found != mailbox.end()) {
                if (reading) {
                    found->read = true;
                } else {
                    mailbox.erase(found);
                }
            }
            reply(mailtest::ResultBody(reading ? kMailReadResponse : kMailDeleteResponse, result, id));
            break;
        }
        default:
            break;
    }
}

}  // namespace zatnet
