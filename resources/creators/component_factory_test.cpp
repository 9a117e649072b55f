// The component factory: whitelists, creation order, the creators' rules and
// the rules applied to an object's component map.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/test_interface_testutil.h"
#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/requests/load_object_flags.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_7000.h"
#include "resources/creators/component_factory.h"
#include "resources/creators/object_map_rules.h"

namespace {

const RecordedComponent* AsRecorded(const BuildableComponent* component) {
    return dynamic_cast<const RecordedComponent*>(component);
}

TEST(ComponentFactoryTest, WhitelistTwoKeepsRenderAndItemAndLogsTheRest) {
    ComponentFactory factory;
    ResMgrRequest11005 request;
    request.m_template = 4242;
    request.m_config.SetInt32(u"componentWhitelist", 2);
    ComponentMap map{{2, 20}, {7, 70}, {11, 110}};
    GlobalLogCapture::Clear();
    ApplyComponentWhitelist(factory, map, request);
    EXPECT_EQ(map, (ComponentMap{{2, 20}, {11, 110}}));
    if (GlobalLogCapture::Available())
        EXPECT_EQ(GlobalLogCapture::AtLevel(2),
                  (std::vector<std::u16string>{u"KOT: 4242 removing component ID 7"}));
}

TEST(ComponentFactoryTest, WhitelistOutsideTheTableKeepsEverythingQuietly) {
    ComponentFactory factory;
    for (const std::int32_t index : {5, -1}) {
        ResMgrRequest11005 request;
        request.m_config.SetInt32(u"componentWhitelist", index);
        ComponentMap map{{2, 20}, {7, 70}, {11, 110}};
        GlobalLogCapture::Clear();
        ApplyComponentWhitelist(factory, map, request);
        EXPECT_EQ(map.size(), 3u) << index;
        if (GlobalLogCapture::Available()) EXPECT_TRUE(GlobalLogCapture::AtLevel(2).empty()) << index;
    }
    ResMgrRequest11005 none;
    ComponentMap map{{7, 70}};
    ApplyComponentWhitelist(factory, map, none);
    EXPECT_EQ(map.size(), 1u);
}

TEST(ComponentFactoryTest, WhitelistsHoldTheirTypesInOrder) {
    ComponentFactory factory;
    ASSERT_EQ(factory.whitelists.size(), ComponentFactory::kWhitelistCount);
    EXPECT_EQ(factory.whitelists[1], (std::vector<std::uint32_t>{2, 7, 11, 24, 42, 1, 3, 10}));
    EXPECT_EQ(factory.whitelists[3], (std::vector<std::uint32_t>{26, 9, 7, 2, 1}));
}

TEST(ComponentFactoryTest, CreationOrderListsCraftingOnlyForNewServers) {
    ComponentFactory older;
    older.BuildCreationOrder(10);
    ComponentFactory newer;
    newer.BuildCreationOrder(1000);
    ComponentFactory edge;
    edge.BuildCreationOrder(999);
    ASSERT_EQ(older.creationOrder.size(), 79u);
    EXPECT_EQ(older.creationOrder.front(), 108u);
    EXPECT_EQ(older.creationOrder.back(), 76u);
    EXPECT_EQ(std::count(older.creationOrder.begin(), older.creationOrder.end(), 107u), 0);
    EXPECT_EQ(edge.creationOrder.size(), 79u);
    ASSERT_EQ(newer.creationOrder.size(), 80u);
    EXPECT_EQ(newer.creationOrder.back(), 107u);
    // Filled once: a later call changes nothing.
    older.BuildCreationOrder(2000);
    EXPECT_EQ(older.creationOrder.size(), 79u);
}

struct GhostCase {
    std::uint64_t objectId;
    bool physicsMade;
    bool noGhost;
    bool ghost;
};

TEST(ComponentFactoryTest, GhostFollowsTheObjectIdRanges) {
    const GhostCase cases[] = {
        {kZoneControlObjectId, false, true, true},
        {0x03FFFFFFull << 32, true, false, false},
        {0x04000000ull << 32, true, false, false},
        {(0x04000000ull | 0x3FFF) << 32 | 5, true, false, false},
        {0x04004000ull << 32, true, false, true},
        {0x10000000ull << 32, true, false, true},
        {0x10000000ull << 32, false, false, false},
        {0x10000000ull << 32, true, true, false},
        {1, true, false, false},
    };
    ComponentFactory factory;
    for (const GhostCase& entry : cases) {
        ResMgrRequest11005 request;
        request.m_objectId = entry.objectId;
        request.m_noGhost = entry.noGhost;
        EXPECT_EQ(NeedsGhostComponent(request, entry.physicsMade), entry.ghost) << std::hex << entry.objectId;
        ObjectCreationContext context;
        context.physicsMade = entry.physicsMade;
        std::unique_ptr<BuildableComponent> ghost(CreateGhost(factory, request, context));
        EXPECT_EQ(ghost != nullptr, entry.ghost);
        if (ghost) EXPECT_EQ(AsRecorded(ghost.get())->className, "GhostComponent");
    }
}

TEST(ComponentFactoryTest, RotationIsMadeUnitLength) {
    struct Case {
        std::array<float, 4> in;
        std::array<float, 4> out;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 1}},
        {{0, 0, 0, 2}, {0, 0, 0, 1}},
        {{0.0001f, 0, 0, 1}, {0.0001f, 0, 0, 1}},
        {{0, 3, 0, 4}, {0, 0.6f, 0, 0.8f}},
        {{0.01f, 0, 0, 0}, {0.01f, 0, 0, 1}},
    };
    for (const Case& entry : cases) {
        ResMgrRequest11005 request;
        request.m_rotation = entry.in;
        NormalizeRequestRotation(request);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(request.m_rotation[i], entry.out[i], 1e-6f);
    }
}

TEST(ComponentFactoryTest, CreatorsMakeTheirClassWithRowOrCodeIds) {
    ComponentFactory factory;
    ResMgrRequest11005 request;
    ObjectCreationContext context;
    std::unique_ptr<BuildableComponent> item(factory.CreateComponent(request, 11, 33, context));
    std::unique_ptr<BuildableComponent> bouncer(factory.CreateComponent(request, 6, 33, context));
    ASSERT_TRUE(item && bouncer);
    EXPECT_EQ(AsRecorded(item.get())->className, "ItemComponent");
    EXPECT_EQ(AsRecorded(item.get())->componentId, 33);
    EXPECT_EQ(AsRecorded(item.get())->type, 11u);
    EXPECT_EQ(AsRecorded(bouncer.get())->componentId, kComponentIdInCode);
    EXPECT_EQ(factory.CreateComponent(request, 53, 1, context), nullptr);
    EXPECT_EQ(factory.CreateComponent(request, 2, 1, context), nullptr);  // another module's type
    EXPECT_FALSE(ComponentFactory::HasCreator(2));
    EXPECT_TRUE(ComponentFactory::HasCreator(53));
}

TEST(ComponentFactoryTest, RegisteredConstructorsReplaceTheRecord) {
    ComponentFactory factory;
    std::vector<std::string> made;
    factory.SetComponentConstructor(
        "ItemComponent",
        [&](std::uint32_t type, std::int32_t id, const ResMgrRequest11005* request) -> BuildableComponent* {
            made.push_back(std::to_string(type) + ":" + std::to_string(id) + (request ? "+" : "-"));
            return new RecordedComponent("real", type, id);
        });
    ResMgrRequest11005 request;
    ObjectCreationContext context;
    std::unique_ptr<BuildableComponent> item(factory.CreateComponent(request, 11, 9, context));
    EXPECT_EQ(AsRecorded(item.get())->className, "real");
    EXPECT_EQ(made, (std::vector<std::string>{"11:9-"}));
}

TEST(ComponentFactoryTest, FlagRulesOfTheCreators) {
    ComponentFactory factory;
    ObjectCreationContext context;
    ResMgrRequest11005 dropped;
    dropped.m_flags[kLoadObjectDroppedItem] = 1;
    EXPECT_EQ(factory.CreateComponent(dropped, 18, 1, context), nullptr);
    EXPECT_EQ(factory.CreateComponent(dropped, 40, 1, context), nullptr);
    ResMgrRequest11005 remote;
    EXPECT_EQ(factory.CreateComponent(remote, 55, 1, context), nullptr);
    ResMgrRequest11005 local;
    local.m_flags[kLoadObjectLocalPlayer] = 1;
    std::unique_ptr<BuildableComponent> sound(factory.CreateComponent(local, 55, 1, context));
    EXPECT_NE(sound, nullptr);
    ResMgrRequest11005 hidden;
    std::unique_ptr<BuildableComponent> type116(factory.CreateComponent(hidden, 116, 1, context));
    EXPECT_NE(type116, nullptr);
    EXPECT_TRUE(hidden.m_config.GetBoolValue(u"renderDisabled"));
}

TEST(ComponentFactoryTest, PhantomPhysicsDefersForBehaviourModelsAndNotesMadePhysics) {
    ComponentFactory factory;
    ResMgrRequest11005 request;
    ObjectCreationContext deferred;
    deferred.behaviourModel = true;
    EXPECT_EQ(factory.CreateComponent(request, 40, 77, deferred), nullptr);
    EXPECT_EQ(deferred.deferredPhantomId, 77u);
    ObjectCreationContext withPhysics;
    withPhysics.physicsMade = true;
    request.m_config.SetBool(u"phantomPhysicsOnly", true);
    std::unique_ptr<BuildableComponent> phantom(factory.CreateComponent(request, 40, 5, withPhysics));
    ASSERT_NE(phantom, nullptr);
    EXPECT_FALSE(request.m_config.GetBoolValue(u"phantomPhysicsOnly"));
}

TEST(ComponentFactoryTest, PetsGetOneAIMovementAndNoneInTheInventory) {
    ComponentFactory factory;
    ObjectCreationContext context;
    ResMgrRequest11005 inInventory;
    inInventory.m_config.SetBool(u"inInventory", true);
    EXPECT_EQ(factory.CreateComponent(inInventory, 26, 3, context), nullptr);
    EXPECT_TRUE(context.components.empty());
    ResMgrRequest11005 pet;
    std::unique_ptr<BuildableComponent> first(factory.CreateComponent(pet, 26, 3, context));
    std::unique_ptr<BuildableComponent> second(factory.CreateComponent(pet, 26, 3, context));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AsRecorded(first.get())->className, "PetComponent");
    ASSERT_EQ(context.components.size(), 1u);
    EXPECT_EQ(AsRecorded(context.components.front())->className, "AIMovementComponent");
}

TEST(ComponentFactoryTest, DroppedItemsGetLooseBrickPhysicsOrDroppedLoot) {
    ComponentFactory factory;
    struct Case {
        std::int32_t objectTemplate;
        bool dropEffect;
        const char* className;
        std::int32_t id;
        bool result;
    };
    const Case cases[] = {
        {500, true, "LooseBrickPhysicsComponent", kComponentIdInCode, false},
        {500, false, "DroppedLootComponent", 500, true},
        {kDroppedLootConfigTemplate, false, "DroppedLootComponent", 9999, true},
    };
    for (const Case& entry : cases) {
        ResMgrRequest11005 request;
        request.m_template = entry.objectTemplate;
        request.m_flags[kLoadObjectDroppedItem] = 1;
        request.m_config.SetInt32(u"droppedLootTemplateID", 9999);
        if (entry.dropEffect) request.m_config.SetBool(u"dropeffect", true);
        ObjectCreationContext context;
        EXPECT_EQ(AddDroppedLootComponents(factory, context, request), entry.result);
        ASSERT_EQ(context.components.size(), 1u);
        EXPECT_EQ(AsRecorded(context.components.front())->className, entry.className);
        EXPECT_EQ(AsRecorded(context.components.front())->componentId, entry.id);
    }
    ResMgrRequest11005 notDropped;
    ObjectCreationContext context;
    EXPECT_FALSE(AddDroppedLootComponents(factory, context, notDropped));
    EXPECT_TRUE(context.components.empty());
}

TEST(ComponentFactoryTest, ScriptAndMovementEntries) {
    ResMgrRequest11005 scripted;
    scripted.m_config.SetWString(u"custom_script_client", u"scripts\\a.lua");
    ComponentMap map;
    EXPECT_TRUE(AddScriptComponentEntry(scripted, map));
    EXPECT_EQ(map, (ComponentMap{{5, 0}}));
    EXPECT_TRUE(AddMovementAIEntry(scripted, map, true));
    EXPECT_FALSE(AddMovementAIEntry(scripted, map, true));
    EXPECT_EQ(map, (ComponentMap{{5, 0}, {31, 0}}));

    ResMgrRequest11005 template176 = ResMgrRequest11005();
    template176.m_template = kTemplateWithoutScript;
    template176.m_config.SetWString(u"custom_script_server", u"x");
    ComponentMap empty;
    EXPECT_FALSE(AddScriptComponentEntry(template176, empty));
    EXPECT_TRUE(empty.empty());

    ResMgrRequest11005 plain;
    ComponentMap none;
    EXPECT_FALSE(AddMovementAIEntry(plain, none, false));
    ResMgrRequest11005 onPath;
    onPath.m_config.SetWString(u"attached_path", u"path1");
    EXPECT_TRUE(AddMovementAIEntry(onPath, none, false));
    ComponentMap withScript{{5, 12}};
    EXPECT_TRUE(AddMovementAIEntry(plain, withScript, false));
}

TEST(ComponentFactoryTest, PickTypeNeedsATriggerAndNotTemplate176) {
    ComponentFactory factory;
    ResMgrRequest11005 trigger;
    trigger.m_config.SetInt32(u"trigger_id", 1);
    std::unique_ptr<BuildableComponent> pick(CreatePickType(factory, trigger));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(AsRecorded(pick.get())->className, "PickTypeComponent");
    trigger.m_template = kTemplateWithoutScript;
    EXPECT_EQ(CreatePickType(factory, trigger), nullptr);
    ResMgrRequest11005 plain;
    EXPECT_EQ(CreatePickType(factory, plain), nullptr);
}

// Stands in slot 8 and keeps what request 7076 carried.
class RecordingLevel : public RecordingInterface {
public:
    explicit RecordingLevel(std::vector<std::string>& log) : RecordingInterface(8, log) {}
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id != LevelObjectCreatedRequest7076::kId) return false;
        auto* notice = static_cast<LevelObjectCreatedRequest7076*>(message);
        objectId = notice->m_objectId;
        objectType = notice->m_objectType;
        name = notice->m_config.GetWStringValue(u"name");
        return true;
    }
    std::uint64_t objectId = 0;
    std::uint32_t objectType = 0;
    std::u16string name;
};

TEST(ComponentFactoryTest, FinishedObjectIsAnnouncedToTheLevel) {
    std::vector<std::string> log;
    RecordingLevel level(log);
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&level));
    ResMgrRequest11005 request;
    request.m_objectId = 1234;
    request.m_word6 = 3;
    request.m_config.SetWString(u"name", u"gate");
    NotifyLevelObjectCreated(request);
    ZatInterfaceManager::Get()->RemoveInterface(8);
    EXPECT_EQ(level.objectId, 1234u);
    EXPECT_EQ(level.objectType, 3u);
    EXPECT_EQ(level.name, u"gate");
}

}  // namespace
