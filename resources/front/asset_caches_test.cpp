#include "resources/front/asset_caches.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_11000.h"

namespace asset_caches_test {

TEST(AssetCachesTest, PurgingKeepsWhatOthersStillHold) {
    AssetCaches& caches = AssetCaches::Get();
    NiRefPtr<NiRefObject> held = new NiRefObject();
    caches.shared[0]["held"] = held;
    caches.shared[1]["alone"] = new NiRefObject();
    caches.loadThread[4]["alone"] = new NiRefObject();
    caches.loadThread[0]["held"] = held;
    PurgeAssetCaches(false);
    EXPECT_EQ(caches.shared[0].size(), 1u);
    EXPECT_TRUE(caches.shared[1].empty());
    EXPECT_TRUE(caches.loadThread[4].empty());
    EXPECT_EQ(caches.loadThread[0].size(), 1u);
    ClearLoadThreadCaches();
    EXPECT_TRUE(caches.loadThread[0].empty());

    std::vector<std::string> dispatched;
    ScopedAnsweringInterface resmgr(ZAT_MAIN_INTERFACE_RESMGR, [&](InterfaceMessage* message) {
        if (message->m_id == ResMgrMessage11019::kId)
            dispatched.push_back(static_cast<ResMgrMessage11019*>(message)->m_name);
        return true;
    });
    caches.deferredFileNames = {"b.nif", "a.nif"};
    FlushDeferredFileNames(false);
    EXPECT_TRUE(dispatched.empty());
    caches.deferredFileNames = {"b.nif", "a.nif"};
    PurgeAssetCaches(true);
    EXPECT_EQ(dispatched, (std::vector<std::string>{"a.nif", "b.nif"}));
    EXPECT_TRUE(caches.shared[0].empty());
    EXPECT_TRUE(caches.deferredFileNames.empty());
    EXPECT_EQ(held->GetRefCount(), 1u);
}

}  // namespace asset_caches_test
