#include "platform/net/network_id_manager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NetworkIDManager, TheAuthorityHandsOutIdsOthersOnlyTakeThem) {
    net::NetworkIDManager server;
    server.SetIsNetworkIDAuthority(true);
    net::NetworkIDObject a, b;
    a.SetNetworkIDManager(&server);
    b.SetNetworkIDManager(&server);
    EXPECT_EQ(a.GetNetworkID(), 0);
    EXPECT_EQ(b.GetNetworkID(), 1);
    EXPECT_EQ(server.GetObjectFromNetworkID(1), &b);

    net::NetworkIDManager client;  // not the authority
    EXPECT_FALSE(client.IsNetworkIDAuthority());
    net::NetworkIDObject c, d;
    c.SetNetworkIDManager(&client);
    EXPECT_EQ(c.GetNetworkID(), net::kUnassignedNetworkId);
    EXPECT_TRUE(c.SetNetworkID(40));
    EXPECT_EQ(client.GetObjectFromNetworkID(40), &c);
    d.SetNetworkIDManager(&client);
    EXPECT_FALSE(d.SetNetworkID(40));  // taken
    EXPECT_TRUE(d.SetNetworkID(41));
    EXPECT_TRUE(c.SetNetworkID(42));  // moves
    EXPECT_EQ(client.GetObjectFromNetworkID(40), nullptr);
    EXPECT_EQ(client.GetObjectFromNetworkID(42), &c);
    EXPECT_FALSE(c.SetNetworkID(net::kUnassignedNetworkId));
    net::NetworkIDObject loose;
    EXPECT_FALSE(loose.SetNetworkID(5));  // no manager
}

TEST(NetworkIDManager, IdsComeBackWhenObjectsGoAndSkipTakenOnes) {
    net::NetworkIDManager manager;
    manager.SetIsNetworkIDAuthority(true);
    auto first = std::make_unique<net::NetworkIDObject>();
    first->SetNetworkIDManager(&manager);
    EXPECT_EQ(manager.Count(), 1u);
    first.reset();
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_EQ(manager.GetObjectFromNetworkID(0), nullptr);

    net::NetworkIDManager other;
    other.SetIsNetworkIDAuthority(true);
    net::NetworkIDObject taken;
    taken.SetNetworkIDManager(&other);  // 0
    ASSERT_TRUE(taken.SetNetworkID(1));
    net::NetworkIDObject next;
    next.SetNetworkIDManager(&other);
    EXPECT_EQ(next.GetNetworkID(), 2);  // 0 was given out, 1 is taken
}

TEST(NetworkIDManager, AManagerThatGoesFirstLeavesItsObjectsUnassigned) {
    net::NetworkIDObject object;
    {
        net::NetworkIDManager manager;
        manager.SetIsNetworkIDAuthority(true);
        object.SetNetworkIDManager(&manager);
    }
    EXPECT_EQ(object.GetNetworkIDManager(), nullptr);
    EXPECT_EQ(object.GetNetworkID(), net::kUnassignedNetworkId);
}

}  // namespace
