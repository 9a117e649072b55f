#include "platform/net/replica_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/net_log.h"
#include "platform/net/packet_logger.h"
#include "platform/net/peer.h"
#include "platform/net/peer_testutil.h"

namespace {

using net::ReceivedPacket;

// An object that constructs with an id and a template and updates its health.
class TestReplica : public net::Replica {
public:
    std::uint64_t objectId = 0;
    std::uint32_t templateId = 0;
    std::uint32_t health = 0;
    int destructionsReceived = 0;
    std::vector<std::uint32_t> updates;

    net::ReplicaReturnResult SendConstruction(std::uint32_t, const net::SystemAddress&, std::uint32_t&,
                                              net::BitStream* out) override {
        out->Write(objectId);
        out->Write(templateId);
        out->Write1();
        return net::REPLICA_PROCESSING_DONE;
    }
    net::ReplicaReturnResult SendDestruction(net::BitStream* out, const net::SystemAddress&) override {
        out->Write0();
        return net::REPLICA_PROCESSING_DONE;
    }
    net::ReplicaReturnResult ReceiveDestruction(net::BitStream*, const net::SystemAddress&) override {
        ++destructionsReceived;
        return net::REPLICA_PROCESSING_DONE;
    }
    net::ReplicaReturnResult Serialize(bool*, net::BitStream* out, net::PacketPriority*,
                                       net::PacketReliability*, std::uint32_t,
                                       const net::SystemAddress&) override {
        out->Write(health);
        return net::REPLICA_PROCESSING_DONE;
    }
    net::ReplicaReturnResult Deserialize(net::BitStream* in, std::uint32_t,
                                         const net::SystemAddress&) override {
        std::uint32_t value = 0;
        if (in->Read(value)) updates.push_back(value);
        return net::REPLICA_PROCESSING_DONE;
    }
};

// The client's side: each construction becomes a replica that only receives.
class ClientConstructions : public net::ReceiveConstructionInterface {
public:
    struct Seen {
        net::NetworkID id;
        std::uint64_t objectId = 0;
        std::uint32_t templateId = 0;
        bool flag = false;
        std::size_t bitsLeft = 0;
        net::NetworkIDObject* existing = nullptr;
    };
    std::vector<Seen> seen;
    std::vector<std::unique_ptr<TestReplica>> replicas;
    net::NetworkIDManager* ids = nullptr;

    net::ReplicaReturnResult ReceiveConstruction(net::BitStream* in, net::NetworkID networkId,
                                                 net::NetworkIDObject* existing, const net::SystemAddress&,
                                                 net::ReplicaManager* caller) override {
        Seen entry{networkId};
        entry.existing = existing;
        in->Read(entry.objectId);
        in->Read(entry.templateId);
        entry.flag = in->ReadBit();
        entry.bitsLeft = in->GetNumberOfUnreadBits();
        seen.push_back(entry);
        if (existing == nullptr) {
            auto replica = std::make_unique<TestReplica>();
            replica->SetNetworkIDManager(ids);
            replica->SetNetworkID(networkId);
            caller->Reference(replica.get());
            caller->DisableReplicaInterfaces(replica.get(), 0x38);
            replicas.push_back(std::move(replica));
        }
        return net::REPLICA_PROCESSING_DONE;
    }
};

class ReplicaManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        serverIds.SetIsNetworkIDAuthority(true);
        server.SetNetworkIDManager(&serverIds);
        client.SetNetworkIDManager(&clientIds);
        serverReplicas.SetAutoParticipateNewConnections(true);
        serverReplicas.SetDefaultScope(true);
        server.AttachPlugin(&serverReplicas);
        clientReplicas.SetAutoParticipateNewConnections(true);
        clientReplicas.SetAutoConstructToNewParticipants(false);
        clientReplicas.SetDefaultScope(true);
        clientReplicas.SetReceiveConstructionCB(&constructions);
        clientReplicas.SetAutoSerializeInScope(true);
        client.AttachPlugin(&clientReplicas);
        constructions.ids = &clientIds;
        ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
        clientAddress = serverGot[net::FindPacket(serverGot, net::kIdNewIncomingConnection)].from;
    }

    bool Pump(const std::function<bool()>& done) {
        return net::PumpUntil({&server, &client}, [&] {
            server.UpdatePlugins();
            client.UpdatePlugins();
            net::DrainInto(server, serverGot);
            net::DrainInto(client, clientGot);
            return done();
        });
    }

    net::NetworkIDManager serverIds, clientIds;
    net::Peer server{net::HandDrivenLoopbackOptions()};
    net::Peer client{net::HandDrivenLoopbackOptions()};
    net::ReplicaManager serverReplicas, clientReplicas;
    ClientConstructions constructions;
    std::vector<ReceivedPacket> serverGot, clientGot;
    net::SystemAddress clientAddress;
};

TEST_F(ReplicaManagerTest, ConstructionUpdateAndDestructionReachTheClient) {
    EXPECT_TRUE(serverReplicas.IsParticipant(clientAddress));
    EXPECT_TRUE(clientReplicas.IsParticipant(server.GetLoopbackAddress()));

    TestReplica object;
    object.objectId = 0x1122334455667788ull;
    object.templateId = 4711;
    serverReplicas.Reference(&object);
    EXPECT_EQ(object.GetNetworkID(), 0);
    serverReplicas.Construct(&object, clientAddress, false);
    ASSERT_TRUE(Pump([&] { return !constructions.seen.empty(); }));
    const auto& seen = constructions.seen[0];
    EXPECT_EQ(seen.id, 0);
    EXPECT_EQ(seen.objectId, object.objectId);
    EXPECT_EQ(seen.templateId, 4711u);
    EXPECT_TRUE(seen.flag);
    EXPECT_EQ(seen.bitsLeft, 0u);  // exactly the bits written, no padding
    EXPECT_EQ(seen.existing, nullptr);
    TestReplica& mirror = *constructions.replicas[0];
    EXPECT_EQ(clientReplicas.GetReplicaInterfaces(&mirror), 0x47);
    EXPECT_EQ(clientIds.GetObjectFromNetworkID(0), &mirror);
    // Replica messages go to the replica managers, not to the owner.
    EXPECT_EQ(net::FindPacket(clientGot, net::kIdReplicaConstruction), -1);

    object.health = 77;
    serverReplicas.SignalSerializeNeeded(&object, clientAddress, false);
    ASSERT_TRUE(Pump([&] { return !mirror.updates.empty(); }));
    EXPECT_EQ(mirror.updates, std::vector<std::uint32_t>{77});

    // The client's replica does not send destructions (0x10 is off).
    clientReplicas.Destruct(&mirror, net::kUnassignedSystemAddress, true);
    serverReplicas.Destruct(&object, clientAddress, false);
    ASSERT_TRUE(Pump([&] { return mirror.destructionsReceived > 0; }));
    net::PumpUntil(
        {&server, &client}, [] { return false; }, 30);
    server.UpdatePlugins();
    EXPECT_EQ(object.destructionsReceived, 0);

    // A second construction under the same id finds the object that has it.
    serverReplicas.Construct(&object, clientAddress, false);
    ASSERT_TRUE(Pump([&] { return constructions.seen.size() == 2; }));
    EXPECT_EQ(constructions.seen[1].existing, &mirror);
    clientReplicas.Dereference(&mirror);
    EXPECT_FALSE(clientReplicas.IsReferenced(&mirror));
}

TEST_F(ReplicaManagerTest, DisabledInterfacesAndForeignOrBrokenMessagesAreIgnored) {
    std::vector<std::string> lines;
    net::SetNetLogCallback([&lines](int, const std::string& line) { lines.push_back(line); });
    TestReplica object;
    serverReplicas.Reference(&object);
    serverReplicas.DisableReplicaInterfaces(&object, net::kReplicaSendConstruction);
    serverReplicas.Construct(&object, clientAddress, false);
    serverReplicas.EnableReplicaInterfaces(&object, net::kReplicaSendConstruction);
    // A construction whose bit count reaches past its packet.
    const std::uint8_t broken[] = {net::kIdReplicaConstruction, 0, 0, 0xFF, 0, 0, 0, 1};
    ASSERT_TRUE(server.Send(broken, sizeof broken, net::HIGH_PRIORITY, net::RELIABLE_ORDERED, 0,
                            clientAddress, false));
    const std::uint8_t shortOne[] = {net::kIdReplicaSerialize, 0};
    ASSERT_TRUE(server.Send(shortOne, sizeof shortOne, net::HIGH_PRIORITY, net::RELIABLE_ORDERED, 0,
                            clientAddress, false));
    serverReplicas.Construct(&object, clientAddress, false);  // a good one last
    ASSERT_TRUE(Pump([&] { return !constructions.seen.empty(); }));
    EXPECT_EQ(constructions.seen.size(), 1u);
    EXPECT_EQ(lines.size(), 2u);

    // After the participant is gone its messages are dropped too.
    clientReplicas.RemoveParticipant(server.GetLoopbackAddress());
    serverReplicas.Construct(&object, clientAddress, false);
    Pump([&] { return lines.size() == 3; });
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(constructions.seen.size(), 1u);
    net::SetNetLogCallback(nullptr);
}

class CapturingLogger : public net::PacketLogger {
public:
    std::vector<std::string> lines;

protected:
    void WriteLog(const std::string& line) override { lines.push_back(line); }
};

TEST(PacketLogger, WritesALinePerMessageSentAndReceived) {
    net::Peer server(net::HandDrivenLoopbackOptions());
    net::Peer client(net::HandDrivenLoopbackOptions());
    CapturingLogger logger;
    client.AttachPlugin(&logger);
    std::vector<ReceivedPacket> serverGot, clientGot;
    ASSERT_TRUE(net::ConnectPair(server, client, net::kTestPassword, serverGot, clientGot));
    const net::SystemAddress to = server.GetLoopbackAddress();
    const std::uint8_t message[] = {net::kIdUserPacketEnum, 1, 2};
    ASSERT_TRUE(client.Send(message, 3, net::HIGH_PRIORITY, net::RELIABLE, 0, to, false));
    ASSERT_GE(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].rfind("Rcv,", 0), 0u);
    EXPECT_NE(logger.lines[0].find(",14,8," + to.ToString()), std::string::npos) << logger.lines[0];
    EXPECT_NE(logger.lines[1].find(",83,24," + to.ToString()), std::string::npos) << logger.lines[1];
    EXPECT_EQ(logger.lines[1].rfind("Snd,", 0), 0u);
    const std::uint8_t stamped[] = {net::kIdTimestamp, 0, 0, 0, 0, net::kIdUserPacketEnum};
    EXPECT_EQ(net::PacketLogger::FormatLine("Snd", 5, stamped, 48, to), "Snd,5,83,48," + to.ToString());
    EXPECT_EQ(net::PacketLogger::FormatLine("Rcv", 5, nullptr, 0, net::kUnassignedSystemAddress),
              "Rcv,5,-1,0,UNASSIGNED_SYSTEM_ADDRESS");
    client.DetachPlugin(&logger);
}

}  // namespace
