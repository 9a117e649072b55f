#pragma once
// A fake authentication server and a fake world server for tests, on the
// networking layer's server mode on 127.0.0.1. Both answer the client's
// version confirm with their own kind and keep the game packets they get.
// The authentication server answers the login; the world server checks the
// validation (user, session key, database checksum) and plays the
// character steps: the list, creation, deletion and the character login,
// which it answers with the local character and the load-zone answer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/packets/zat_net_peer.h"

namespace zatnet {

struct FakeGotPacket {
    std::uint16_t type;
    std::uint32_t id;
    std::vector<std::uint8_t> body;
    NetID from;
};

class FakeGameServer {
public:
    explicit FakeGameServer(std::uint32_t kind);
    virtual ~FakeGameServer() = default;
    // Takes what arrived; answers version confirms, keeps and answers game packets.
    void Poll();
    bool Has(std::uint16_t type, std::uint32_t id) const;
    const FakeGotPacket* Find(std::uint16_t type, std::uint32_t id) const;
    void Send(const std::vector<std::uint8_t>& body, NetID to);
    std::uint16_t Port() { return peer.GetPeer().GetLocalPort(); }

    std::uint32_t kind;
    std::uint32_t version = 1;
    ZatNetPeer peer;
    std::vector<FakeGotPacket> got;
    std::function<void(const FakeGotPacket&)> onPacket;

protected:
    virtual void Answer(const FakeGotPacket&) {}
};

class FakeAuthServer : public FakeGameServer {
public:
    FakeAuthServer() : FakeGameServer(1) {}
    std::u16string user = u"builder";
    std::u16string password = u"hunter2";
    std::u16string sessionKey = u"session-key-0123";
    std::string worldAddress = "127.0.0.1";
    std::uint16_t worldPort = 0;
    // The result for a right password; a wrong one gets 6.
    std::uint8_t result = 1;

protected:
    void Answer(const FakeGotPacket& packet) override;
};

class FakeWorldServer : public FakeGameServer {
public:
    FakeWorldServer() : FakeGameServer(4) {}
    std::u16string user = u"builder";
    std::u16string sessionKey = u"session-key-0123";
    std::string databaseChecksum;  // 32 hexadecimal digits, or empty: 33 zero bytes
    std::uint8_t characters = 2;   // in the list (up to 255)
    std::uint64_t characterId = 0x0000000100000001ull;
    std::uint16_t zone = 1100;
    std::uint32_t mapChecksum = 0x4A5B6C7D;
    bool validated = false;
    bool refusedValidation = false;

    // The mailbox that the mail bodies (WORLD 23) work on: a sent mail lands
    // here, the list answers it, reading marks and deleting removes a mail.
    struct Mail {
        std::uint64_t id = 0;
        std::u16string recipient, subject, text;
        bool read = false;
    };
    std::vector<Mail> mailbox;
    std::uint64_t nextMailId = 500;

protected:
    void Answer(const FakeGotPacket& packet) override;

private:
    void AnswerMail(const FakeGotPacket& packet);
};

// Packets of the servers, also for direct dispatch tests.
std::vector<std::uint8_t> FakeLoginResponse(std::uint8_t result, const std::u16string& key,
                                            const std::string& world, std::uint16_t worldPort);
std::vector<std::uint8_t> FakeCharacterList(std::uint8_t count, std::uint8_t selected);
// CLIENT 4 with the character's store; the rotation as given.
std::vector<std::uint8_t> FakeLocalCharacter(std::uint64_t id, const float (&rotation)[4]);
std::vector<std::uint8_t> FakeLoadZone(std::uint16_t zone, std::uint16_t instance, std::uint32_t clone,
                                       std::uint32_t mapChecksum);
std::vector<std::uint8_t> FakeResultPacket(std::uint32_t clientId, std::uint8_t result);
std::u16string FakeBodyText(const std::vector<std::uint8_t>& body, std::size_t offset, std::size_t units);

}  // namespace zatnet
