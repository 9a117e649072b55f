// Constructions from the world server: the head, objects that exist, objects
// that must be loaded first, replacement, delivery on request and removal.
#include "net/replica/zat_network_replica_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/load_object_flags.h"
#include "net/packets/zat_net_peer.h"
#include "net/replica/construction_header.h"
#include "net/replica/replica_adapter.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

struct Delivery {
    std::uint64_t objectId;
    ReplicaAdapter* replica;
    std::uint32_t marker;
};

// What the hooks and the fake interfaces saw; one rig per test.
struct ReplicaRig;
ReplicaRig* g_replicaRig = nullptr;

struct ReplicaRig {
    ReplicaRig()
        : peer(net::HandDrivenLoopbackOptions()),
          gameObj(ZAT_MAIN_INTERFACE_GAMEOBJ,
                  [this](InterfaceMessage* message) {
                      if (message->m_id == IsInDeleteQueueRequest::kId)
                          return existing.count(static_cast<IsInDeleteQueueRequest*>(message)->m_objectId) !=
                                 0;
                      if (message->m_id == GetObjectByIDRequest::kId)
                          return existing.count(static_cast<GetObjectByIDRequest*>(message)->m_objectId) != 0;
                      return false;
                  }),
          resmgr(ZAT_MAIN_INTERFACE_RESMGR, [this](InterfaceMessage* message) {
              if (message->m_id == ResMgrRequest11005::kId) {
                  auto* load = static_cast<ResMgrRequest11005*>(message);
                  loads.push_back(*load);
              } else if (message->m_id == ResMgrAbandonObjectLoadRequest::kId) {
                  abandoned.push_back(static_cast<ResMgrAbandonObjectLoadRequest*>(message)->m_objectId);
              }
              return true;
          }) {
        g_replicaRig = this;
        ConstructionHooks hooks;
        hooks.createReplica = [](ZatNetPeer* owner, net::NetworkID id, NetID key) -> ReplicaAdapter* {
            ++g_replicaRig->created;
            return new ReplicaAdapter(owner, id, key);
        };
        hooks.deliver = [](std::uint64_t objectId, ReplicaAdapter* replica, net::BitStream& stream) {
            std::uint32_t marker = 0;
            stream.Read(marker);
            g_replicaRig->deliveries.push_back({objectId, replica, marker});
            g_replicaRig->adopted.emplace_back(replica);
            return true;
        };
        ZatNetworkReplicaManager::SetHooks(hooks);
        manager = std::make_unique<ZatNetworkReplicaManager>(&peer);
    }
    ~ReplicaRig() {
        adopted.clear();
        manager.reset();
        ZatNetworkReplicaManager::SetHooks({});
        g_replicaRig = nullptr;
    }

    // A construction: the head, then a 32-bit marker as the object's own data.
    void Receive(const ConstructionHeader& header, std::uint32_t marker, net::NetworkID networkId = 7) {
        net::BitStream stream;
        WriteConstructionHeader(stream, header);
        stream.Write(marker);
        manager->OnReceiveConstruction(&stream, networkId, kNoNetID);
    }

    ZatNetPeer peer;
    ScopedAnsweringInterface gameObj;
    ScopedAnsweringInterface resmgr;
    std::unique_ptr<ZatNetworkReplicaManager> manager;
    std::set<std::uint64_t> existing;
    std::vector<ResMgrRequest11005> loads;
    std::vector<std::uint64_t> abandoned;
    std::vector<Delivery> deliveries;
    std::vector<std::unique_ptr<ReplicaAdapter>> adopted;
    int created = 0;
};

ConstructionHeader Header(std::uint64_t objectId, std::uint32_t templateId = 1234) {
    ConstructionHeader header;
    header.objectId = objectId;
    header.templateId = templateId;
    header.timeSinceCreated = 77;
    return header;
}

std::vector<std::u16string> Keys(const NameValue& settings) {
    std::vector<std::u16string> keys;
    for (const auto& entry : settings.Entries()) keys.push_back(entry.first);
    return keys;
}

TEST(ReplicaConstruction, ObjectIdZeroOrNoTemplateCreatesNothing) {
    ReplicaRig rig;
    rig.Receive(Header(0), 1);
    rig.Receive(Header(5, ConstructionHeader::kNoTemplate), 1);
    net::BitStream shortStream;
    shortStream.Write(std::uint64_t{5});
    rig.manager->OnReceiveConstruction(&shortStream, 7, kNoNetID);
    EXPECT_EQ(rig.created, 0);
    EXPECT_TRUE(rig.loads.empty());
    EXPECT_EQ(rig.manager->WaitingCount(), 0u);
}

TEST(ReplicaConstruction, WithoutOptionalFieldsTheLoadHasExactlyTheListedKeys) {
    ReplicaRig rig;
    rig.Receive(Header(500), 0xC0FFEE);
    ASSERT_EQ(rig.loads.size(), 1u);
    const ResMgrRequest11005& load = rig.loads[0];
    EXPECT_EQ(load.m_objectId, 500u);
    EXPECT_EQ(load.m_template, 1234);
    EXPECT_EQ(load.m_scale, 1.0f);
    EXPECT_EQ(load.m_flags[kLoadObjectLocalPlayer], 0);
    EXPECT_EQ(load.m_flags[kLoadObjectDelayedLoad], 1);
    const std::vector<std::u16string> expected = {u"objectWorldState", u"spawner_node_id", u"spawnerid",
                                                  u"time_since_created_on_server"};
    EXPECT_EQ(Keys(load.m_config), expected);
    EXPECT_EQ(load.m_config.GetUInt64Value(u"spawnerid"), 0u);
    EXPECT_EQ(load.m_config.GetInt32Value(u"spawner_node_id"), -1);
    EXPECT_EQ(load.m_config.GetUInt32Value(u"time_since_created_on_server"), 77u);
    EXPECT_EQ(load.m_config.GetInt32Value(u"objectWorldState"), 0);
    EXPECT_TRUE(rig.manager->IsWaiting(500));
    EXPECT_TRUE(rig.deliveries.empty());
}

TEST(ReplicaConstruction, OptionalFieldsAndALongNameReachTheLoad) {
    ReplicaRig rig;
    ConstructionHeader header = Header(600);
    header.nameLength = 40;
    header.name = std::u16string(40, u'x');
    header.name[31] = u'y';
    header.config.SetInt32(u"custom", 9);
    header.trigger = true;
    header.spawnerId = 99;
    header.spawnerNodeId = 3;
    header.scale = 2.5f;
    header.objectWorldState = 2;
    header.gmLevel = 4;
    rig.Receive(header, 0xAB);
    ASSERT_EQ(rig.loads.size(), 1u);
    const NameValue& config = rig.loads[0].m_config;
    std::u16string expectedName(32, u'x');
    expectedName[31] = u'y';
    EXPECT_EQ(config.GetWStringValue(u"name"), expectedName);
    EXPECT_EQ(config.GetInt32Value(u"custom"), 9);
    EXPECT_TRUE(config.GetBoolValue(u"trigger_id"));
    EXPECT_EQ(config.GetUInt64Value(u"spawnerid"), 99u);
    EXPECT_EQ(config.GetInt32Value(u"spawner_node_id"), 3);
    EXPECT_EQ(config.GetInt32Value(u"objectWorldState"), 2);
    EXPECT_EQ(config.GetInt32Value(u"gmlevel"), 4);
    EXPECT_EQ(rig.loads[0].m_scale, 2.5f);
    // The stream went past the whole name: the object's data follows intact.
    EXPECT_TRUE(rig.manager->DeliverWaitingConstruction(600));
    ASSERT_EQ(rig.deliveries.size(), 1u);
    EXPECT_EQ(rig.deliveries[0].marker, 0xABu);
}

TEST(ReplicaConstruction, ExistingObjectGetsTheConstructionAtOnce) {
    ReplicaRig rig;
    rig.existing.insert(700);
    rig.Receive(Header(700), 0x1234);
    EXPECT_TRUE(rig.loads.empty());
    EXPECT_EQ(rig.manager->WaitingCount(), 0u);
    ASSERT_EQ(rig.deliveries.size(), 1u);
    EXPECT_EQ(rig.deliveries[0].objectId, 700u);
    EXPECT_EQ(rig.deliveries[0].marker, 0x1234u);
    EXPECT_EQ(rig.deliveries[0].replica->GetNetworkID(), 7);
    EXPECT_EQ(rig.deliveries[0].replica->Manager(), rig.manager.get());
}

TEST(ReplicaConstruction, DuplicateReplacesTheFirstAndIsDeliveredOnce) {
    ReplicaRig rig;
    rig.Receive(Header(800), 1, 10);
    rig.Receive(Header(800), 2, 11);
    EXPECT_EQ(rig.created, 2);
    EXPECT_EQ(rig.loads.size(), 2u);
    // Releasing the first replica gave up the first load.
    EXPECT_EQ(rig.abandoned, std::vector<std::uint64_t>{800});
    EXPECT_EQ(rig.manager->WaitingCount(), 1u);
    EXPECT_TRUE(rig.manager->DeliverWaitingConstruction(800));
    ASSERT_EQ(rig.deliveries.size(), 1u);
    EXPECT_EQ(rig.deliveries[0].marker, 2u);
    EXPECT_EQ(rig.deliveries[0].replica->GetNetworkID(), 11);
    EXPECT_FALSE(rig.manager->DeliverWaitingConstruction(800));
    EXPECT_EQ(rig.deliveries.size(), 1u);
}

TEST(ReplicaConstruction, RemovingAWaitingReplicaAbandonsItsLoad) {
    ReplicaRig rig;
    rig.existing.insert(901);
    rig.Receive(Header(900), 1, 20);
    rig.Receive(Header(901), 2, 21);
    ASSERT_EQ(rig.deliveries.size(), 1u);
    // The delivered replica is not waiting: nothing goes to the resource manager.
    rig.deliveries[0].replica->Release();
    EXPECT_TRUE(rig.abandoned.empty());
    EXPECT_EQ(rig.deliveries[0].replica->Manager(), nullptr);
    // The waiting one: 11025 with its object id, and the entry is gone.
    net::NetworkIDObject* waiting = rig.peer.GetPeer().GetNetworkIDManager()->GetObjectFromNetworkID(20);
    auto* replica = dynamic_cast<ReplicaAdapter*>(waiting);
    ASSERT_NE(replica, nullptr);
    rig.manager->RemoveReplica(replica);
    EXPECT_EQ(rig.abandoned, std::vector<std::uint64_t>{900});
    EXPECT_FALSE(rig.manager->IsWaiting(900));
    delete replica;
}

TEST(ReplicaConstruction, NotAdoptedReplicaIsDeleted) {
    ReplicaRig rig;
    ConstructionHooks hooks;
    hooks.deliver = [](std::uint64_t, ReplicaAdapter*, net::BitStream&) { return false; };
    ZatNetworkReplicaManager::SetHooks(hooks);
    rig.existing.insert(1000);
    rig.Receive(Header(1000), 1, 30);
    // LSan sees a leak if the replica were kept; the id is free again.
    EXPECT_EQ(rig.peer.GetPeer().GetNetworkIDManager()->GetObjectFromNetworkID(30), nullptr);
}

TEST(ReplicaAdapter, KeyedReplicasAreFoundByTheirConnection) {
    ReplicaAdapter plain(nullptr, net::kUnassignedNetworkId);
    EXPECT_EQ(ReplicaAdapter::FindKeyed(kNoNetID), nullptr);
    {
        ReplicaAdapter keyed(nullptr, net::kUnassignedNetworkId, 3);
        EXPECT_EQ(ReplicaAdapter::FindKeyed(3), &keyed);
    }
    EXPECT_EQ(ReplicaAdapter::FindKeyed(3), nullptr);
}

}  // namespace
}  // namespace zatnet
