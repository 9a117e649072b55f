// The client's login against a fake authentication server and a fake world
// server on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/client/login_packets.h"
#include "net/client/zat_network_client.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

class StateClient : public ZatNetworkClient {
public:
    StateClient() : ZatNetworkClient(net::HandDrivenLoopbackOptions()) {}
    std::vector<int> states;
    std::vector<int> results;

protected:
    void PostNetworkState(int state) override { states.push_back(state); }
    void PostNetworkResult(int result) override { results.push_back(result); }
};

std::u16string BodyText(const std::vector<std::uint8_t>& body, std::size_t offset, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units && offset + 2 * i + 1 < body.size(); ++i) {
        const char16_t unit = static_cast<char16_t>(body[offset + 2 * i] | (body[offset + 2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

// A fake server: answers the client's version confirm with its own kind and
// keeps the game packets it gets.
struct FakeServer {
    explicit FakeServer(std::uint32_t kind) : kind(kind), peer(net::HandDrivenLoopbackOptions()) {}
    void Poll() {
        for (NetPacketRef ref = peer.Receive(); ref.GetPacket() != nullptr; ref = peer.Receive()) {
            if (!ref.IsGamePacket()) continue;
            std::vector<std::uint8_t> body(ref.Payload(), ref.Payload() + ref.PayloadLength());
            std::uint16_t type = 0;
            std::uint32_t id = 0;
            if (!PeekGameHeader(body.data(), body.size(), type, id)) continue;
            if (type == SERVER && id == 0) {
                auto confirm = BuildVersionConfirm(1, 0);
                confirm[15] = static_cast<std::uint8_t>(kind);
                confirm[7] = static_cast<std::uint8_t>(version);
                peer.SendToNetID(confirm.data(), static_cast<std::uint32_t>(confirm.size()), 1, 3, 0,
                                 ref.GetNetID(), false);
            } else {
                got.push_back({type, id, body, ref.GetNetID()});
                if (onPacket) onPacket(type, id, body, ref.GetNetID());
            }
        }
    }
    struct Got {
        std::uint16_t type;
        std::uint32_t id;
        std::vector<std::uint8_t> body;
        NetID from;
    };
    bool Has(std::uint16_t type, std::uint32_t id) const {
        for (const Got& g : got) {
            if (g.type == type && g.id == id) return true;
        }
        return false;
    }
    std::uint32_t kind;
    std::uint32_t version = 1;
    ZatNetPeer peer;
    std::vector<Got> got;
    std::function<void(std::uint16_t, std::uint32_t, const std::vector<std::uint8_t>&, NetID)> onPacket;
};

std::vector<std::uint8_t> LoginResponse(std::uint8_t result, std::uint16_t worldPort) {
    std::vector<std::uint8_t> packet(503 + 4, 0);
    WriteGameHeader(packet.data(), CLIENT, 0);
    packet[7] = result;
    const std::u16string key = u"session-key-0123";
    for (std::size_t i = 0; i < key.size(); ++i) packet[278 + 2 * i] = static_cast<std::uint8_t>(key[i]);
    const std::string world = "127.0.0.1";
    std::copy(world.begin(), world.end(), packet.begin() + 344);
    packet[410] = static_cast<std::uint8_t>(worldPort);
    packet[411] = static_cast<std::uint8_t>(worldPort >> 8);
    packet[503] = 4;
    return packet;
}

struct LoginRig {
    LoginRig() {
        EXPECT_TRUE(auth.peer.Startup(3, 0));
        EXPECT_TRUE(world.peer.Startup(3, 0));
        EXPECT_TRUE(client.NetworkInit());
        auth.onPacket = [this](std::uint16_t type, std::uint32_t id, const std::vector<std::uint8_t>& body,
                               NetID from) {
            if (type != AUTH || id != 0) return;
            const bool good = BodyText(body, 7, 33) == u"builder" && BodyText(body, 73, 41) == u"hunter2";
            const auto answer = LoginResponse(good ? 1 : 6, world.peer.GetPeer().GetLocalPort());
            auth.peer.SendToNetID(answer.data(), static_cast<std::uint32_t>(answer.size()), 2, 3, 0, from,
                                  false);
        };
    }
    bool Pump(const std::function<bool()>& done, int maxMs = 5000) {
        return net::PumpUntil(
            {&auth.peer.GetPeer(), &world.peer.GetPeer(), &client.GetPeer()},
            [&] {
                auth.Poll();
                world.Poll();
                client.HandlePackets();
                return done();
            },
            maxMs);
    }
    FakeServer auth{AUTH};
    FakeServer world{WORLD};
    StateClient client;
};

TEST(LoginFlow, LoginReachesTheWorldAndAsksForTheCharacterList) {
    LoginRig rig;
    ASSERT_TRUE(rig.client.ConnectToAuth("127.0.0.1", u"builder", u"hunter2", false,
                                         rig.auth.peer.GetPeer().GetLocalPort()));
    ASSERT_TRUE(rig.Pump([&] { return rig.world.Has(WORLD, 2); }));
    EXPECT_EQ(rig.client.states, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(rig.client.results.empty());
    EXPECT_FALSE(rig.client.HasPassword());
    ASSERT_TRUE(rig.world.Has(WORLD, 1));
    const auto& validation = rig.world.got[0];
    ASSERT_EQ(validation.id, 1u);
    EXPECT_EQ(validation.body.size(), 172u);
    EXPECT_EQ(BodyText(validation.body, 7, 33), u"builder");
    EXPECT_EQ(BodyText(validation.body, 73, 33), u"session-key-0123");
    EXPECT_TRUE(rig.client.WorldLink().IsSet());
    EXPECT_FALSE(rig.client.AuthLink().IsSet());
}

TEST(LoginFlow, RefusedLoginReportsItsResult) {
    LoginRig rig;
    ASSERT_TRUE(rig.client.ConnectToAuth("127.0.0.1", u"builder", u"wrong", false,
                                         rig.auth.peer.GetPeer().GetLocalPort()));
    ASSERT_TRUE(rig.Pump([&] { return !rig.client.results.empty(); }));
    EXPECT_EQ(rig.client.results, std::vector<int>{4});
    EXPECT_EQ(rig.client.states.back(), 7);
    EXPECT_FALSE(rig.client.HasPassword());
    EXPECT_TRUE(rig.world.got.empty());
}

TEST(LoginFlow, OverlongUserNameOrPasswordIsNotSent) {
    struct Case {
        std::size_t user, password;
        bool sent;
    };
    for (const Case c : {Case{32, 40, true}, Case{33, 7, false}, Case{7, 41, false}}) {
        LoginRig rig;
        rig.auth.onPacket = nullptr;
        ASSERT_TRUE(rig.client.ConnectToAuth("127.0.0.1", std::u16string(c.user, u'u'),
                                             std::u16string(c.password, u'p'), false,
                                             rig.auth.peer.GetPeer().GetLocalPort()));
        if (c.sent) {
            ASSERT_TRUE(rig.Pump([&] { return rig.auth.Has(AUTH, 0); }));
        } else {
            ASSERT_TRUE(rig.Pump([&] { return !rig.client.results.empty(); }));
            EXPECT_EQ(rig.client.results, std::vector<int>{5});
            EXPECT_EQ(rig.client.states.back(), 7);
            rig.Pump([] { return false; }, 100);
            EXPECT_FALSE(rig.auth.Has(AUTH, 0));
        }
    }
}

TEST(LoginFlow, NewerServerVersionIsRefused) {
    LoginRig rig;
    rig.auth.version = 2;
    ASSERT_TRUE(rig.client.ConnectToAuth("127.0.0.1", u"builder", u"hunter2", false,
                                         rig.auth.peer.GetPeer().GetLocalPort()));
    ASSERT_TRUE(rig.Pump([&] { return !rig.client.results.empty(); }));
    EXPECT_EQ(rig.client.results, std::vector<int>{1});
    EXPECT_FALSE(rig.auth.Has(AUTH, 0));
}

TEST(LoginFlow, OverlongHostIsRefused) {
    LoginRig rig;
    EXPECT_FALSE(rig.client.ConnectToAuth(std::string(33, '1'), u"builder", u"hunter2", false, 1001));
    EXPECT_EQ(rig.client.results, std::vector<int>{0});
    EXPECT_FALSE(rig.client.HasPassword());
}

}  // namespace
}  // namespace zatnet
