// The game-message registry: the generated id table, the name index and the
// descriptors' members.
#include "messages/game_message_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "messages/game_message_descriptor.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace {

TEST(GameMessageRegistry, GetReturnsOneRegistryOfAllSlots) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    EXPECT_EQ(&registry, &GameMessageRegistry::Get());
    EXPECT_EQ(registry.IdTable().size(), 1773u);
}

TEST(GameMessageRegistry, LookupByNameIsExactAndCaseSensitive) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    GameMessageDescriptor* position = registry.FindByName("GetPosition");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetID(), 0u);
    EXPECT_EQ(position, registry.FindByID(0));
    for (const char* miss : {"getPosition", "getposition", "GETPOSITION", "GetPosition ", " GetPosition",
                             "GetPositio", "", "NoSuchMessage"}) {
        EXPECT_EQ(registry.FindByName(miss), nullptr) << miss;
    }
    ASSERT_NE(registry.FindByName("GetName"), nullptr);
    EXPECT_EQ(registry.FindByName("GetName")->GetID(), 71u);
}

TEST(GameMessageRegistry, KindsWithoutANameAreReachedByIdOnly) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    for (std::uint32_t id : {8u, 39u, 47u, 55u, 58u, 59u, 66u, 68u, 69u}) {
        GameMessageDescriptor* descriptor = registry.FindByID(id);
        ASSERT_NE(descriptor, nullptr) << id;
        EXPECT_EQ(descriptor->GetName(), nullptr) << id;
        EXPECT_EQ(registry.FindByName("MsgId" + std::to_string(id)), nullptr);
    }
}

TEST(GameMessageRegistry, IdsWithoutAKindAndIdsPastTheTableFindNothing) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    for (std::uint32_t id : {15u, 31u, 32u, 33u, 40u, 49u, 50u, 51u, 67u})
        EXPECT_EQ(registry.FindByID(id), nullptr) << id;
    for (std::uint32_t id : {1773u, 1774u, 65535u, 0xffffffffu})
        EXPECT_EQ(registry.FindByID(id), nullptr) << id;
}

TEST(GameMessageRegistry, EveryDescriptorMakesItsOwnKind) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    std::size_t named = 0;
    for (std::uint32_t id = 0; id < registry.IdTable().size(); ++id) {
        GameMessageDescriptor* descriptor = registry.FindByID(id);
        if (!descriptor) continue;
        EXPECT_EQ(descriptor->GetID(), id);
        GameMessageFlags flags = descriptor->GetFlags();
        EXPECT_FALSE(flags.m_word & (GameMessageFlags::kLocalOnly | GameMessageFlags::kFromNetwork)) << id;
        std::unique_ptr<MessageEventBase> event(descriptor->Create(0));
        ASSERT_NE(event, nullptr) << id;
        EXPECT_EQ(event->m_id, 5003u);
        EXPECT_EQ(event->m_target, 0u);
        const GameMessage& message = event->GetGameMessage();
        EXPECT_EQ(message.messageID, id);
        EXPECT_EQ(message.flags, flags.m_word);
        EXPECT_EQ(message.rerouteID, 0u);
        EXPECT_EQ(message.ignoreID, 0u);
        const char* name = descriptor->GetName();
        if (name) {
            ++named;
            EXPECT_STREQ(message.GetName(), name);
            EXPECT_EQ(registry.FindByName(name), descriptor);
        } else {
            EXPECT_EQ(message.GetName(), nullptr);
        }
    }
    EXPECT_EQ(registry.NameCount(), named);
}

TEST(GameMessageRegistry, CreateOfTeleport) {
    GameMessageDescriptor* teleport = GameMessageRegistry::Get().FindByID(19);
    ASSERT_NE(teleport, nullptr);
    EXPECT_STREQ(teleport->GetName(), "Teleport");
    EXPECT_EQ(teleport->GetFlags().m_word, 0x7e44u);
    std::unique_ptr<MessageEventBase> event(teleport->Create(0x0123456789abcdefull));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->m_target, 0x0123456789abcdefull);
    EXPECT_EQ(event->GetGameMessage().messageID, 19u);
    EXPECT_NE(dynamic_cast<MessageEvent<MsgTeleport>*>(event.get()), nullptr);
}

// A descriptor for a registry built from a table of the test's own.
class NamedTestDescriptor : public GameMessageDescriptor {
public:
    NamedTestDescriptor(std::uint32_t id, const char* name, int& deletions)
        : m_id(id), m_name(name), m_deletions(deletions) {}
    ~NamedTestDescriptor() override { ++m_deletions; }

    MessageEventBase* Create(std::uint64_t) const override { return nullptr; }
    std::uint32_t GetID() const override { return m_id; }
    GameMessageFlags GetFlags() const override { return GameMessageFlags(0x100); }
    const char* GetName() const override { return m_name; }

private:
    std::uint32_t m_id;
    const char* m_name;
    int& m_deletions;
};

TEST(GameMessageRegistry, ADuplicateNameMapsToTheHigherId) {
    int deletions = 0;
    {
        std::vector<GameMessageDescriptor*> table(6, nullptr);
        table[1] = new NamedTestDescriptor(1, "Twice", deletions);
        table[2] = new NamedTestDescriptor(2, nullptr, deletions);
        table[4] = new NamedTestDescriptor(4, "Twice", deletions);
        table[5] = new NamedTestDescriptor(5, "twice", deletions);
        GameMessageRegistry registry(std::move(table));
        ASSERT_NE(registry.FindByName("Twice"), nullptr);
        EXPECT_EQ(registry.FindByName("Twice")->GetID(), 4u);
        EXPECT_EQ(registry.FindByName("twice")->GetID(), 5u);
        EXPECT_EQ(registry.NameCount(), 2u);
        EXPECT_EQ(registry.FindByID(3), nullptr);
        EXPECT_EQ(registry.FindByID(6), nullptr);
    }
    EXPECT_EQ(deletions, 4);  // the teardown destroyed every descriptor once
}

}  // namespace
