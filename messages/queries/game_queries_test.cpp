// The game-object questions against a fake game-object interface whose
// objects answer game messages by id.
#include "messages/queries/game_queries.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "client/core/interface/fake_game_objects_testutil.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_9000.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace {

constexpr std::uint64_t kPlayer = 1000;

class GameQueriesTest : public ::testing::Test {
protected:
    using Handler = std::function<bool(std::uint64_t target, GameMessage& message)>;

    void SetUp() override {
        objects.m_localCharacter = kPlayer;
        objects.m_otherHandler = [this](InterfaceMessage* message) {
            if (message->m_id != MessageEventBase::kId) return false;
            auto* event = static_cast<MessageEventBase*>(message);
            GameMessage& game = event->GetGameMessage();
            sent.push_back({event->m_target, game.messageID});
            const auto handler = handlers.find(game.messageID);
            return handler != handlers.end() && handler->second(event->m_target, game);
        };
    }

    // Makes objects answer one kind of message.
    template <class Msg>
    void Answer(std::function<bool(std::uint64_t, Msg&)> handler) {
        handlers[Msg::kId] = [handler](std::uint64_t target, GameMessage& message) {
            return handler(target, static_cast<Msg&>(message));
        };
    }

    int CountSent(std::uint32_t messageId) const {
        int count = 0;
        for (const auto& [target, id] : sent) count += id == messageId ? 1 : 0;
        return count;
    }

    FakeGameObjects objects;
    std::map<std::uint32_t, Handler> handlers;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sent;
};

TEST_F(GameQueriesTest, ParentTemplateHasComponent32) {
    objects.m_templates[500] = {{32, 1}};
    objects.m_templates[501] = {{13, 1}};
    Answer<MsgGetParentObj>([](std::uint64_t target, MsgGetParentObj& m) {
        m.objIDParent = target == 1 ? 11 : (target == 2 ? 12 : 0);
        return target != 4;
    });
    Answer<MsgGetKOT>([](std::uint64_t target, MsgGetKOT& m) {
        if (target == 11) m.objtemplate = 500;
        if (target == 12) m.objtemplate = 501;
        return true;
    });
    EXPECT_TRUE(ParentTemplateHasComponent32(1));
    EXPECT_FALSE(ParentTemplateHasComponent32(2));  // the parent's template lacks it
    EXPECT_FALSE(ParentTemplateHasComponent32(3));  // no parent
    EXPECT_FALSE(ParentTemplateHasComponent32(4));  // not handled
}

TEST_F(GameQueriesTest, DroppableItemTemplates) {
    std::int32_t itemType = 0, buildTypes = 256;
    bool buildMode = false;
    Answer<MsgGetItemInfo>([&](std::uint64_t target, MsgGetItemInfo& m) {
        EXPECT_EQ(target, kPlayer);
        EXPECT_EQ(m.itemKOT, 42);
        m.outItemType = itemType;
        m.outBuildTypes = buildTypes;
        return true;
    });
    Answer<MsgGetBuildmodeActive>([&](std::uint64_t, MsgGetBuildmodeActive& m) {
        m.bActive = buildMode;
        return true;
    });
    EXPECT_FALSE(IsDroppableItemTemplate(42));  // type 0, no component 13, 256 set, not building
    buildMode = true;
    EXPECT_TRUE(IsDroppableItemTemplate(42));
    buildMode = false;
    buildTypes = 1;
    EXPECT_TRUE(IsDroppableItemTemplate(42));
    buildTypes = 0;
    EXPECT_FALSE(IsDroppableItemTemplate(42));
    itemType = 10;
    EXPECT_TRUE(IsDroppableItemTemplate(42));
    itemType = 0;
    objects.m_templates[42] = {{13, 5}};
    EXPECT_TRUE(IsDroppableItemTemplate(42));
}

TEST_F(GameQueriesTest, ItemTemplateHasBuildUse) {
    std::int32_t buildTypes = 0;
    Answer<MsgGetItemInfo>([&](std::uint64_t, MsgGetItemInfo& m) {
        m.outBuildTypes = buildTypes;
        return true;
    });
    EXPECT_TRUE(ItemTemplateHasBuildUse(6910));
    EXPECT_FALSE(ItemTemplateHasBuildUse(43));
    objects.m_templates[43] = {{113, 1}};
    EXPECT_TRUE(ItemTemplateHasBuildUse(43));
    buildTypes = 1;
    EXPECT_TRUE(ItemTemplateHasBuildUse(44));
    buildTypes = -5;
    EXPECT_FALSE(ItemTemplateHasBuildUse(44));
    handlers.clear();  // unanswered: build types 0
    EXPECT_FALSE(ItemTemplateHasBuildUse(44));
}

TEST_F(GameQueriesTest, ItemDropTargets) {
    bool complete = false;
    Answer<MsgGetMissionCompleteTimestamp>([&](std::uint64_t, MsgGetMissionCompleteTimestamp& m) {
        EXPECT_EQ(m.missionID, 308);
        m.bComplete = complete;
        return true;
    });
    std::vector<std::int32_t> templates;
    Answer<MsgId295>([&](std::uint64_t, MsgId295& m) {
        EXPECT_EQ(m.inventoryType, 16);
        std::uint64_t id = 1;
        for (std::int32_t kot : templates) m.items[id++].m_template = kot;
        return true;
    });
    EXPECT_FALSE(IsItemDropTarget(7));
    complete = true;
    EXPECT_TRUE(IsItemDropTarget(7));
    complete = false;
    objects.m_templates[600] = {{13, 1}};
    templates = {599, 600};
    EXPECT_TRUE(IsItemDropTarget(7));
    templates = {599};
    EXPECT_FALSE(IsItemDropTarget(7));
}

TEST_F(GameQueriesTest, UnequipItemAtLocation) {
    Answer<MsgGetEquippedItems>([](std::uint64_t, MsgGetEquippedItems& m) {
        m.equippedList[u"hair"] = 77;
        return true;
    });
    Answer<MsgGetKOT>([](std::uint64_t target, MsgGetKOT& m) {
        if (target == 77) m.objtemplate = 9000;
        return true;
    });
    std::vector<MsgUnEquipInventory> unequipped;
    std::vector<std::uint64_t> owners;
    Answer<MsgUnEquipInventory>([&](std::uint64_t target, MsgUnEquipInventory& m) {
        unequipped.push_back(m);
        owners.push_back(target);
        return true;
    });

    UnequipItemAtLocation(0, u"hair", -1, true, false);  // any template
    ASSERT_EQ(unequipped.size(), 1u);
    EXPECT_EQ(owners[0], kPlayer);
    EXPECT_EQ(unequipped[0].itemtounequip, 77u);
    EXPECT_TRUE(unequipped[0].bEvenIfDead);
    EXPECT_FALSE(unequipped[0].bIgnoreCooldown);
    EXPECT_EQ(unequipped[0].replacementObjectID, 0u);

    UnequipItemAtLocation(5, u"hair", 9000, false, true);
    ASSERT_EQ(unequipped.size(), 2u);
    EXPECT_EQ(owners[1], 5u);
    EXPECT_TRUE(unequipped[1].bIgnoreCooldown);

    UnequipItemAtLocation(5, u"hair", 9001, false, false);     // another template
    UnequipItemAtLocation(5, u"special_l", -1, false, false);  // nothing there
    EXPECT_EQ(unequipped.size(), 2u);
    EXPECT_EQ(CountSent(MsgUnEquipInventory::kId), 2);
}

TEST_F(GameQueriesTest, InventoryModelCustomisation) {
    NameValue settings;
    bool found = true;
    Answer<MsgId558>([&](std::uint64_t target, MsgId558& m) {
        EXPECT_EQ(target, kPlayer);
        EXPECT_EQ(m.objectID, 55u);
        EXPECT_EQ(m.uiValue2, 5u);
        m.item.m_extraInfo = settings;
        m.uiValue3 = found ? 1 : 0;
        return true;
    });
    EXPECT_EQ(UserModelCustomisation(0, true), 0u);
    EXPECT_EQ(UserModelCustomisation(55, true), 0u);
    settings.SetWString(u"userModelName", u" ");  // one space is no name
    settings.SetWString(u"userModelDesc", u"my model");
    EXPECT_EQ(UserModelCustomisation(55, true), 2u);
    settings.SetWString(u"userModelName", u"Rocket");
    settings.SetBool(u"userModelHasBhvr", true);
    EXPECT_EQ(UserModelCustomisation(55, true), 7u);
    settings.SetBool(u"userModelHasBhvr", false);
    EXPECT_EQ(UserModelCustomisation(55, true), 3u);
    settings.SetWString(u"userModelBehaviors", u"12");
    EXPECT_EQ(UserModelCustomisation(55, true), 7u);
    found = false;
    EXPECT_EQ(UserModelCustomisation(55, true), 0u);
}

TEST_F(GameQueriesTest, PlacedModelCustomisation) {
    FakeDBTable& names = objects.Database().AddTable("Objects", {"id", "name", "displayName", "description"});
    DBRow& row = names.AddRow(300);
    FakeDBTable::SetText(row, "displayName", "Rocket");
    FakeDBTable::SetText(row, "description", "Flies.");
    std::u16string name = u"Rocket", description = u"Goes up.";
    std::uint32_t behaviour = 0;
    Answer<MsgGetUGObjectInfo>([&](std::uint64_t, MsgGetUGObjectInfo& m) {
        m.name = name;
        m.description = description;
        return true;
    });
    Answer<MsgGetKOT>([](std::uint64_t, MsgGetKOT& m) {
        m.objtemplate = 300;
        return true;
    });
    Answer<MsgId1492>([&](std::uint64_t, MsgId1492& m) {
        m.uiValue = behaviour;
        return true;
    });
    EXPECT_EQ(UserModelCustomisation(9, false), 2u);  // the name is the template's own
    name = u"My rocket";
    description = u"Flies.";
    behaviour = 4;
    EXPECT_EQ(UserModelCustomisation(9, false), 5u);
    handlers.erase(MsgId1492::kId);  // not handled: no behaviours
    EXPECT_EQ(UserModelCustomisation(9, false), 1u);
}

TEST_F(GameQueriesTest, EquippedHairItem) {
    std::uint64_t item = 0;
    Answer<MsgGetEquippedItemInfo>([&](std::uint64_t target, MsgGetEquippedItemInfo& m) {
        EXPECT_EQ(target, kPlayer);
        EXPECT_EQ(m.slot, u"hair");
        m.objectID = item;
        m.kotID = 700;
        return true;
    });
    EXPECT_EQ(GetEquippedHairItem(), 0u);  // the slot is empty
    item = 31;
    EXPECT_EQ(GetEquippedHairItem(), 0u);  // no component 13
    objects.m_templates[700] = {{13, 1}};
    EXPECT_EQ(GetEquippedHairItem(), 31u);
    handlers.clear();
    EXPECT_EQ(GetEquippedHairItem(), 0u);
}

TEST_F(GameQueriesTest, ObjectUnderCursorMustTakeMessage1154) {
    std::uint64_t picked = 88;
    ScopedAnsweringInterface input(ZAT_MAIN_INTERFACE_INPUT,
                                   [](InterfaceMessage* m) { return m->m_id == 6011; });
    ScopedAnsweringInterface camera(ZAT_MAIN_INTERFACE_CAMERA,
                                    [](InterfaceMessage* m) { return m->m_id == 3098; });
    ScopedAnsweringInterface physics(ZAT_MAIN_INTERFACE_PHYSICS, [&](InterfaceMessage* m) {
        if (m->m_id != PhysicsMessage9015::kId) return false;
        auto* cast = static_cast<PhysicsMessage9015*>(m);
        EXPECT_EQ(cast->m_collisionFilter, 67163857u);
        cast->m_hitObjectId = picked;
        return true;
    });
    EXPECT_EQ(ObjectUnderCursor(), 0u);  // 88 does not handle 1154
    Answer<MsgId1154>([](std::uint64_t target, MsgId1154& m) {
        EXPECT_EQ(m.param1, 1);
        return target == 88;
    });
    EXPECT_EQ(ObjectUnderCursor(), 88u);
    picked = 0;
    const int asked = CountSent(MsgId1154::kId);
    EXPECT_EQ(ObjectUnderCursor(), 0u);
    EXPECT_EQ(CountSent(MsgId1154::kId), asked);  // nothing hit: nothing asked
}

}  // namespace
