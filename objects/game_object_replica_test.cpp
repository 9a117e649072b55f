// The game object's replica: updates read by the delegate's owner, the
// priority and reliability of its updates, and its destruction.
#include "objects/game_object_replica.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/zat_gameobj.h"
#include "platform/net/bit_stream.h"

namespace {

class ReplicaStateHolder : public GameObjectReplicaDelegate {
public:
    explicit ReplicaStateHolder(ZatGameObj* owner) : m_owner(owner) {}
    ZatGameObj* GetReplicaOwner() override { return m_owner; }
    zatnet::ReplicaAdapter* GetStoredReplica() override { return m_stored; }
    void OnReplicaDestroyed(GameObjectReplica* replica) override {
        m_destroyed.push_back(replica);
        if (m_stored == replica) m_stored = nullptr;
    }
    void OnReplicaSerialize(bool*, net::BitStream*, std::uint32_t, zatnet::NetID) override { ++m_serialized; }

    ZatGameObj* m_owner;
    zatnet::ReplicaAdapter* m_stored = nullptr;
    std::vector<GameObjectReplica*> m_destroyed;
    int m_serialized = 0;
};

// An update the object reads: its own data block is a single cleared bit.
net::BitStream ObjectUpdate() {
    net::BitStream stream;
    stream.Write(false);
    return stream;
}

TEST(GameObjectReplica, UpdatesGoToTheOwnerOnlyWhenItsDelegateStoresThisReplica) {
    GameObjTestWorld world;
    ZatGameObj object(10, NameValue(), 4, 0);
    ReplicaStateHolder holder(&object);
    GameObjectReplica replica(nullptr, net::kUnassignedNetworkId);
    const net::SystemAddress server{};

    net::BitStream noDelegate = ObjectUpdate();
    replica.Deserialize(&noDelegate, 0, server);
    EXPECT_EQ(noDelegate.GetReadOffset(), 0u);

    replica.SetDelegate(&holder);
    net::BitStream notStored = ObjectUpdate();
    replica.Deserialize(&notStored, 0, server);
    EXPECT_EQ(notStored.GetReadOffset(), 0u);

    holder.m_stored = &replica;
    net::BitStream update = ObjectUpdate();
    replica.Deserialize(&update, 0, server);
    EXPECT_EQ(update.GetReadOffset(), 1u);
    EXPECT_FALSE(update.Failed());
}

TEST(GameObjectReplica, UpdatesAreSentWithPriorityThreeAndReliabilityFiveOnlyWithADelegate) {
    ZatGameObj object(10, NameValue(), 4, 0);
    ReplicaStateHolder holder(&object);
    GameObjectReplica replica(nullptr, net::kUnassignedNetworkId);
    const net::SystemAddress server{};
    net::BitStream out;
    bool timestamp = false;
    auto priority = net::HIGH_PRIORITY;
    auto reliability = net::RELIABLE;

    EXPECT_EQ(replica.Serialize(&timestamp, &out, &priority, &reliability, 0, server),
              net::REPLICA_CANCEL_PROCESS);
    EXPECT_EQ(priority, net::HIGH_PRIORITY);
    EXPECT_EQ(reliability, net::RELIABLE);

    replica.SetDelegate(&holder);
    EXPECT_EQ(replica.Serialize(&timestamp, &out, &priority, &reliability, 0, server),
              net::REPLICA_PROCESSING_DONE);
    EXPECT_EQ(static_cast<int>(priority), 3);
    EXPECT_EQ(static_cast<int>(reliability), 5);
    EXPECT_EQ(holder.m_serialized, 1);
    EXPECT_EQ(out.GetNumberOfBitsUsed(), 0u);
    EXPECT_EQ(replica.GetSortPriority(), 0.0f);
}

TEST(GameObjectReplica, DestructionTellsTheDelegateAndDeletesTheReplica) {
    ZatGameObj object(10, NameValue(), 4, 0);
    ReplicaStateHolder holder(&object);
    auto* replica = static_cast<GameObjectReplica*>(
        GameObjectReplica::Create(nullptr, net::kUnassignedNetworkId, zatnet::kNoNetID));
    replica->SetDelegate(&holder);
    holder.m_stored = replica;
    net::BitStream in;
    EXPECT_EQ(replica->ReceiveDestruction(&in, net::SystemAddress{}), net::REPLICA_PROCESSING_DONE);
    EXPECT_EQ(holder.m_destroyed, std::vector<GameObjectReplica*>{replica});
    EXPECT_EQ(holder.m_stored, nullptr);
    // Without a delegate it is deleted all the same (LSan watches).
    auto* lone = GameObjectReplica::Create(nullptr, net::kUnassignedNetworkId, zatnet::kNoNetID);
    lone->ReceiveDestruction(&in, net::SystemAddress{});
}

}  // namespace
