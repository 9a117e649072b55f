// The game-message registry: the generated id table, the name index and the
// descriptors' members.
#include "messages/game_message_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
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

TEST(GameMessageRegistry, NamesTurnIntoIdsAndUnknownNamesIntoOnePastTheLast) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    EXPECT_EQ(registry.FindIdByName("GetPosition"), 0u);
    EXPECT_EQ(registry.FindIdByName("GetIsOnRail"), 1772u);
    EXPECT_EQ(registry.FindIdByName("GetRuzForPetByDBID"), 688u);
    for (const char* miss : {"getPosition", "GetPosition ", "", "MsgId8", "NoSuchMessage"})
        EXPECT_EQ(registry.FindIdByName(miss), 1773u) << miss;
    EXPECT_EQ(GameMessageRegistry::kUnknownId, 1773u);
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

TEST(GameMessageRegistry, TheCatalogueFillsItsSlotsAndNames) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    std::size_t slots = 0;
    for (GameMessageDescriptor* descriptor : registry.IdTable()) slots += descriptor != nullptr;
    EXPECT_EQ(slots, 1503u);
    EXPECT_EQ(registry.NameCount(), 1112u);
    ASSERT_NE(registry.FindByID(0), nullptr);
    EXPECT_STREQ(registry.FindByID(0)->GetName(), "GetPosition");
    EXPECT_EQ(registry.FindByID(15), nullptr);
    ASSERT_NE(registry.FindByID(1772), nullptr);
    EXPECT_STREQ(registry.FindByID(1772)->GetName(), "GetIsOnRail");
    EXPECT_EQ(registry.FindByID(1768)->GetName(), nullptr);
    EXPECT_EQ(registry.FindByID(1773), nullptr);
    // 688 keeps its catalogue name; its class is named after what it returns.
    ASSERT_NE(registry.FindByName("GetRuzForPetByDBID"), nullptr);
    EXPECT_EQ(registry.FindByName("GetRuzForPetByDBID")->GetID(), 688u);
    std::unique_ptr<MessageEventBase> event(registry.FindByID(688)->Create(0));
    EXPECT_NE(dynamic_cast<MessageEvent<MsgGetKotForPetByDBID>*>(event.get()), nullptr);
}

// The empty ids of the three ranges of the catalogue, as ranges.
TEST(GameMessageRegistry, EmptyIdsAreExactlyTheCataloguesGaps) {
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> gaps = {
        {15, 15},     {31, 33},     {40, 40},     {49, 51},     {67, 67},     {91, 92},     {94, 94},
        {101, 102},   {104, 110},   {135, 135},   {142, 142},   {151, 151},   {158, 158},   {161, 161},
        {189, 189},   {191, 191},   {195, 195},   {206, 206},   {208, 208},   {210, 210},   {212, 212},
        {215, 215},   {223, 223},   {225, 226},   {228, 228},   {232, 232},   {252, 253},   {256, 256},
        {265, 265},   {365, 365},   {377, 377},   {384, 384},   {390, 390},   {394, 394},   {400, 400},
        {433, 433},   {442, 442},   {456, 456},   {465, 465},   {557, 557},   {597, 599},   {620, 620},
        {658, 658},   {685, 685},   {696, 696},   {718, 718},   {742, 742},   {758, 759},   {780, 780},
        {782, 782},   {802, 804},   {810, 811},   {833, 833},   {846, 847},   {859, 859},   {864, 864},
        {869, 869},   {872, 872},   {876, 876},   {881, 882},   {908, 908},   {910, 910},   {920, 921},
        {933, 933},   {959, 960},   {962, 962},   {964, 966},   {968, 971},   {973, 974},   {979, 979},
        {981, 982},   {987, 987},   {994, 994},   {997, 997},   {1007, 1007}, {1015, 1015}, {1027, 1032},
        {1034, 1036}, {1041, 1041}, {1047, 1048}, {1051, 1051}, {1058, 1060}, {1098, 1113}, {1121, 1124},
        {1149, 1149}, {1159, 1159}, {1167, 1167}, {1176, 1176}, {1193, 1196}};
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    std::vector<bool> empty(1200, false);
    for (auto [first, last] : gaps)
        for (std::uint32_t id = first; id <= last; ++id) empty[id] = true;
    for (std::uint32_t id = 0; id < 1200; ++id) EXPECT_EQ(registry.FindByID(id) == nullptr, empty[id]) << id;
}

// The flags words of the catalogue, counted by bit and by mode.
TEST(GameMessageRegistry, FlagsWordsCountAsTheCatalogueSays) {
    std::map<std::uint32_t, std::size_t> bits, routing, words;
    std::size_t handlerOne = 0, handlerTwo = 0;
    for (GameMessageDescriptor* descriptor : GameMessageRegistry::Get().IdTable()) {
        if (!descriptor) continue;
        const std::uint32_t word = descriptor->GetFlags().m_word;
        ++words[word];
        ++routing[word & 0x3f];
        handlerOne += (word & 0xc0) == 0x40;
        handlerTwo += (word & 0xc0) == 0x80;
        for (std::uint32_t bit = 0x100; bit <= 0x40000; bit <<= 1)
            if (word & bit) ++bits[bit];
    }
    EXPECT_EQ(words.size(), 115u);
    EXPECT_EQ(bits[0x100], 1167u);
    EXPECT_EQ(bits[0x200], 516u);
    EXPECT_EQ(bits[0x400], 516u);
    EXPECT_EQ(bits[0x800], 1036u);
    EXPECT_EQ(bits[0x1000], 1020u);
    EXPECT_EQ(bits[0x2000], 968u);
    EXPECT_EQ(bits[0x4000], 950u);
    EXPECT_EQ(bits[0x8000], 3u);
    EXPECT_EQ(bits[0x40000], 3u);
    EXPECT_EQ(routing[0], 987u);
    EXPECT_EQ(routing[1], 185u);
    EXPECT_EQ(routing[2], 144u);
    EXPECT_EQ(routing[3], 23u);
    EXPECT_EQ(routing[4], 121u);
    EXPECT_EQ(routing[5], 43u);
    EXPECT_EQ(handlerOne, 956u);
    EXPECT_EQ(handlerTwo, 15u);
    const std::vector<std::pair<std::uint32_t, std::size_t>> common = {
        {0x7940, 316}, {0x7900, 255}, {0x140, 132}, {0x100, 95},  {0x7e41, 49}, {0x7e44, 42}, {0x1940, 42},
        {0x7f44, 34},  {0x7f41, 29},  {0x7f42, 27}, {0x7840, 22}, {0x1900, 21}, {0x641, 21},  {0x702, 20},
        {0x7e42, 18},  {0x7f45, 17},  {0x7e43, 16}, {0x642, 15},  {0x2940, 15}, {0x742, 13},  {0x741, 12},
        {0x7e01, 12},  {0x601, 12},   {0x7f02, 11}, {0x7e45, 11}, {0x644, 10}};
    for (auto [word, count] : common) EXPECT_EQ(words[word], count) << std::hex << word;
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
    bool IsPending() const override { return false; }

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
