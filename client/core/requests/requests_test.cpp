// The generated request classes: ids, defaults, constructors and the
// allocation functions of posted requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"

namespace {

struct RequestIdCase {
    std::unique_ptr<InterfaceMessage> request;
    std::uint32_t id;
};

TEST(GeneratedRequests, EachClassCarriesItsId) {
    std::vector<RequestIdCase> cases;
    cases.push_back({std::make_unique<GameObjRequest5000>(), 5000});
    cases.push_back({std::make_unique<GetLocalCharacterIDRequest>(), 5004});
    cases.push_back({std::make_unique<InputPollRequest>(), 6000});
    cases.push_back({std::make_unique<LevelRequest7039>(true), 7039});
    cases.push_back({std::make_unique<NetworkRequest8006>(), 8006});
    cases.push_back({std::make_unique<NetworkShutdownRequest>(), 8027});
    cases.push_back({std::make_unique<RenderRequest10016>(), 10016});
    cases.push_back({std::make_unique<DownloadProgressRequest>(), 11031});
    cases.push_back({std::make_unique<SoundCategoryRequest>(0u, "master"), 13034});
    cases.push_back({std::make_unique<UIPasteRequest>(), 14110});
    for (const RequestIdCase& c : cases) EXPECT_EQ(c.request->m_id, c.id);

    static_assert(GetLocalCharacterIDRequest::kId == 5004);
    static_assert(UIPasteRequest::kId == 14110);
}

TEST(GeneratedRequests, DefaultsAreTheCatalogueDefaults) {
    EXPECT_EQ(GetLocalCharacterIDRequest().m_objectId, 0u);
    EXPECT_FALSE(LevelRequest7039().m_flag);
    NetworkRequest8006 network;
    EXPECT_TRUE(network.m_flag);
    EXPECT_TRUE(network.m_text.empty());
    EXPECT_EQ(DownloadProgressRequest().m_progress, 0.0f);
    SoundCategoryRequest sound;
    EXPECT_EQ(sound.m_value, 0u);
    EXPECT_TRUE(sound.m_category.empty());
    EXPECT_EQ(UIPasteRequest().m_text, nullptr);
}

TEST(GeneratedRequests, ConstructorsTakeTheSenderSetFields) {
    EXPECT_TRUE(LevelRequest7039(true).m_flag);

    NetworkRequest8006 idle(true, u"away");
    EXPECT_TRUE(idle.m_flag);
    EXPECT_EQ(idle.m_text, u"away");

    SoundCategoryRequest sound(0, "master");
    EXPECT_EQ(sound.m_category, "master");

    const char16_t text[] = u"pasted";
    UIPasteRequest paste(text);
    EXPECT_EQ(paste.m_text, text);
}

TEST(GeneratedRequests, PostedRequestsHaveAllocationFunctions) {
    std::unique_ptr<InterfaceMessage> plain(NewNetworkRequest8006());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_id, 8006u);
    EXPECT_TRUE(static_cast<NetworkRequest8006&>(*plain).m_flag);

    std::unique_ptr<NetworkRequest8006> filled(NewNetworkRequest8006(false, u"disk full"));
    ASSERT_NE(filled, nullptr);
    EXPECT_FALSE(filled->m_flag);
    EXPECT_EQ(filled->m_text, u"disk full");
}

}  // namespace
