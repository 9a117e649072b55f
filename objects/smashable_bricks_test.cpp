// Drop weights of smashed bricks, one query per element id, and template
// existence.
#include "objects/smashable_bricks.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/interface/interface_message.h"
#include "objects/zat_gameobj_interface.h"

namespace {

class CountingGameObjects : public ZatGameObjInterface {
public:
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == 5001) ++queries;
        return ZatGameObjInterface::HandleMessage(message);
    }
    int queries = 0;
};

class SmashableBricks : public ::testing::Test {
protected:
    void SetUp() override {
        auto database = std::make_unique<FakeClientDatabase>();
        FakeDBTable& elements = database->AddTable("SmashableElements", {"elementID", "dropWeight"});
        FakeDBTable::SetInteger(elements.AddRow(100), "dropWeight", 3);
        FakeDBTable::SetInteger(elements.AddRow(200), "dropWeight", 0);
        database->AddTable("Objects", {"id"}).AddRow(6010);
        gameObjects.SetClientDatabase(std::move(database));
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&gameObjects));
    }
    void TearDown() override { ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ); }

    CountingGameObjects gameObjects;
};

TEST_F(SmashableBricks, OneQueryPerElementAndOnlyPositiveWeightsStay) {
    const std::vector<SmashableBrick> bricks = {{100, 1}, {200, 5}, {100, 1}, {300, 7}, {400, 0}};
    std::vector<SmashableBrick> kept = FilterSmashableBricks(bricks, true);
    EXPECT_EQ(gameObjects.queries, 4);  // 100, 200, 300, 400 once each
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].dropWeight, 3);
    EXPECT_EQ(kept[1].dropWeight, 3);
    EXPECT_EQ(kept[2].elementId, 300u);  // no row: its own weight
    EXPECT_EQ(kept[2].dropWeight, 7);

    gameObjects.queries = 0;
    kept = FilterSmashableBricks({{300, 1}}, false);  // cached with the weight it had
    EXPECT_EQ(gameObjects.queries, 0);
    EXPECT_EQ(kept[0].dropWeight, 7);
    FilterSmashableBricks({{300, 1}}, true);
    EXPECT_EQ(gameObjects.queries, 1);
    EXPECT_TRUE(FilterSmashableBricks({{200, 9}}, false).empty());
    EXPECT_TRUE(FilterSmashableBricks({}, true).empty());
}

TEST_F(SmashableBricks, TemplateExistence) {
    EXPECT_TRUE(HasObjectTemplate(6010));
    EXPECT_FALSE(HasObjectTemplate(6011));
}

}  // namespace
