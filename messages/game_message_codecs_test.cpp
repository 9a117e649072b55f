// Bit vectors of the networked game messages: each message is written, its
// bits are compared, and the bits are read into a fresh message of the same
// kind, which must write them again. Then the hand-written bodies and the
// container kinds with their guards against hostile counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "messages/custom/msg_id1197.h"
#include "messages/custom/msg_id1306.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/message_event.h"
#include "messages/messages_0500.h"
#include "messages/messages_0600.h"
#include "messages/messages_0700.h"
#include "messages/messages_0800.h"
#include "messages/messages_0900.h"
#include "messages/messages_1000.h"
#include "messages/messages_1200.h"
#include "platform/net/bit_stream.h"

namespace {

constexpr NiQuaternion kCodecIdentity(1.0f, 0.0f, 0.0f, 0.0f);

std::string BitsOf(const net::BitStream& s) {
    std::string bits;
    const std::vector<std::uint8_t> bytes = s.Bytes();
    for (std::size_t i = 0; i < s.GetNumberOfBitsUsed(); ++i)
        bits += (bytes[i >> 3] & (0x80u >> (i & 7))) ? '1' : '0';
    return bits;
}

std::string BitsOfU32(std::uint32_t v) {
    net::BitStream s;
    s.Write(v);
    return BitsOf(s);
}

std::unique_ptr<MessageEventBase> FreshOfKind(std::uint32_t id) {
    GameMessageDescriptor* descriptor = GameMessageRegistry::Get().FindByID(id);
    if (descriptor == nullptr) return nullptr;
    return std::unique_ptr<MessageEventBase>(descriptor->Create(0));
}

struct CodecVector {
    const char* label;
    std::unique_ptr<GameMessage> (*make)();
    std::size_t bits;
    const char* leading;  // the first bits as '0'/'1', or empty
};

template <class Msg>
std::unique_ptr<GameMessage> Defaults() {
    return std::make_unique<Msg>();
}

const CodecVector kCodecVectors[] = {
    {"VehicleLockInput defaults", &Defaults<MsgVehicleLockInput>, 4, "1000"},
    {"PlayerReachedRespawnCheckpoint defaults", &Defaults<MsgPlayerReachedRespawnCheckpoint>, 225, ""},
    {"PlayerReachedRespawnCheckpoint identity",
     [] {
         auto m = std::make_unique<MsgPlayerReachedRespawnCheckpoint>();
         m->rot = kCodecIdentity;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     97, ""},
    {"1273 defaults", &Defaults<MsgId1273>, 2, "10"},
    {"1306 empty", &Defaults<MsgId1306>, 32, "00000000000000000000000000000000"},
    {"1306 two pairs",
     [] {
         auto m = std::make_unique<MsgId1306>();
         m->newIDs = {1, 2};
         m->oldIDs = {3, 4};
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     32 + 256, ""},
    {"1093 defaults", &Defaults<MsgId1093>, 131, ""},
    {"1069 defaults", &Defaults<MsgId1069>, 69, ""},
    {"1068 defaults, like 1069", &Defaults<MsgId1068>, 69, ""},
    {"ModularBuildFinish empty", &Defaults<MsgModularBuildFinish>, 8, "00000000"},
    {"ModularBuildFinish three",
     [] {
         auto m = std::make_unique<MsgModularBuildFinish>();
         m->moduleTemplateIDs = {10, -1, 7};
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     8 + 96, "00000011"},
    {"MoveInventoryBatch defaults", &Defaults<MsgMoveInventoryBatch>, 9, "000000000"},
    {"UseBBBInventory defaults", &Defaults<MsgUseBBBInventory>, 195, ""},
    {"UseBBBInventory identity",
     [] {
         auto m = std::make_unique<MsgUseBBBInventory>();
         m->qRotation = kCodecIdentity;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     67, ""},
    {"999 defaults", &Defaults<MsgId999>, 195, ""},
    {"999 identity",
     [] {
         auto m = std::make_unique<MsgId999>();
         m->qRotation = kCodecIdentity;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     67, ""},
    {"RequestClientBounce defaults", &Defaults<MsgRequestClientBounce>, 322, ""},
    {"913 empty", &Defaults<MsgId913>, 65, ""},
    {"913 two entries",
     [] {
         auto m = std::make_unique<MsgId913>();
         m->param2[0x8000000000000000ull] = true;
         m->param2[5] = false;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     195, ""},
    {"918 defaults", &Defaults<MsgId918>, 66, ""},
    {"ForceMovement defaults", &Defaults<MsgForceMovement>, 160, ""},
    {"StopTkAudioEmitterAll defaults", &Defaults<MsgStopTkAudioEmitterAll>, 3, "100"},
    {"StopTkAudioEmitterAll emitter 7",
     [] {
         auto m = std::make_unique<MsgStopTkAudioEmitterAll>();
         m->m_TkAudioEmitterID = 7;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     35, "11"},
    {"PlatformResync defaults", &Defaults<MsgPlatformResync>, 515, ""},
    {"PlatformResync identity",
     [] {
         auto m = std::make_unique<MsgPlatformResync>();
         m->qUnexpectedRotation = kCodecIdentity;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     387, ""},
    {"NotifyPetTamingMinigame defaults", &Defaults<MsgNotifyPetTamingMinigame>, 482, ""},
    {"NotifyPetTamingMinigame identity",
     [] {
         auto m = std::make_unique<MsgNotifyPetTamingMinigame>();
         m->teleRot = kCodecIdentity;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     354, ""},
    {"680 two entries",
     [] {
         auto m = std::make_unique<MsgId680>();
         m->param2 = {-1, 2};
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     224, ""},
    {"RequestActivitySummaryLeaderboardData defaults", &Defaults<MsgRequestActivitySummaryLeaderboardData>,
     69, ""},
    {"RequestActivitySummaryLeaderboardData game and end",
     [] {
         auto m = std::make_unique<MsgRequestActivitySummaryLeaderboardData>();
         m->gameID = 3;
         m->resultsEnd = 20;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     133, ""},
    {"SetJetPackMode defaults", &Defaults<MsgSetJetPackMode>, 8, "00000000"},
    {"PlaceModelResponse defaults", &Defaults<MsgPlaceModelResponse>, 132, ""},
    {"PlaceModelResponse identity",
     [] {
         auto m = std::make_unique<MsgPlaceModelResponse>();
         m->rotation = kCodecIdentity;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     4, "0000"},
    {"607 defaults", &Defaults<MsgId607>, 33, ""},
    {"637 defaults", &Defaults<MsgId637>, 70, ""},
    {"Smash defaults", &Defaults<MsgSmash>, 129, ""},
    {"675 with param2",
     [] {
         auto m = std::make_unique<MsgId675>();
         m->param1 = {9};
         m->param2 = 5;
         return std::unique_ptr<GameMessage>(std::move(m));
     },
     32 + 64 + 32, ""},
};

TEST(GameMessageCodecs, VectorsWriteTheirBitsAndReadBackIntoAFreshMessage) {
    for (const CodecVector& c : kCodecVectors) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<GameMessage> message = c.make();
        net::BitStream written;
        message->Serialize(written);
        EXPECT_EQ(written.GetNumberOfBitsUsed(), c.bits);
        const std::string bits = BitsOf(written);
        EXPECT_EQ(bits.substr(0, std::string(c.leading).size()), c.leading);

        std::unique_ptr<MessageEventBase> fresh = FreshOfKind(message->messageID);
        ASSERT_NE(fresh, nullptr);
        net::BitStream in(written.Bytes().data(), written.Bytes().size());
        ASSERT_TRUE(fresh->GetGameMessage().Unserialize(in));
        net::BitStream again;
        fresh->GetGameMessage().Serialize(again);
        EXPECT_EQ(BitsOf(again), bits);
    }
}

TEST(GameMessageCodecs, DetailsOfTheVectors) {
    MsgStopTkAudioEmitterAll audio;
    audio.m_TkAudioEmitterID = 7;
    net::BitStream a;
    audio.Serialize(a);
    EXPECT_EQ(BitsOf(a), "11" + BitsOfU32(7) + "0");  // fade-out, presence, id, result

    MsgId918 zone;
    zone.param3 = ZatZoneID(1200, 2, 0);
    net::BitStream z;
    zone.Serialize(z);
    ASSERT_EQ(z.GetNumberOfBitsUsed(), 66u);
    net::BitStream zoneIn(z.Bytes().data(), z.Bytes().size());
    bool skip = true;
    ASSERT_TRUE(zoneIn.Read(skip));
    ASSERT_TRUE(zoneIn.Read(skip));
    std::uint64_t word = 0;
    ASSERT_TRUE(zoneIn.Read(word));
    EXPECT_EQ(word, 132272u);

    // Keys go out in ascending unsigned order: the top-bit key last.
    MsgId913 map;
    map.param2[0x8000000000000000ull] = true;
    map.param2[5] = false;
    net::BitStream m;
    map.Serialize(m);
    net::BitStream mapIn(m.Bytes().data(), m.Bytes().size());
    std::uint32_t count = 0;
    std::uint64_t key = 0;
    bool value = false;
    ASSERT_TRUE(mapIn.Read(skip));
    ASSERT_TRUE(mapIn.Read(count));
    EXPECT_EQ(count, 2u);
    ASSERT_TRUE(mapIn.Read(key));
    ASSERT_TRUE(mapIn.Read(value));
    EXPECT_EQ(key, 5u);
    ASSERT_TRUE(mapIn.Read(key));
    ASSERT_TRUE(mapIn.Read(value));
    EXPECT_EQ(key, 0x8000000000000000ull);
    EXPECT_TRUE(value);

    // The writer of 675 now writes param2 after the list, and it reads back.
    MsgId675 pet;
    pet.param1 = {1, 2};
    pet.param2 = -8;
    net::BitStream p;
    pet.Serialize(p);
    MsgId675 petBack;
    net::BitStream petIn(p.Bytes().data(), p.Bytes().size());
    ASSERT_TRUE(petBack.Unserialize(petIn));
    EXPECT_EQ(petBack.param1, pet.param1);
    EXPECT_EQ(petBack.param2, -8);
}

TEST(GameMessageCodecs, OptionalFieldsCutFromTheEndReadAsTheirReferences) {
    // Two bools and nothing else: both floats read 0.0.
    net::BitStream s;
    s.Write(true);
    s.Write(true);
    MsgVehicleLockInput lock;
    lock.fLockedX = 5.0f;
    net::BitStream in(s.Bytes().data(), 1);  // one byte: the bits after the bools are 0
    ASSERT_TRUE(lock.Unserialize(in));
    EXPECT_EQ(lock.fLockedX, 0.0f);
    EXPECT_TRUE(lock.bLockedPowerslide);

    // A respawn checkpoint that ends after its position reads the identity.
    net::BitStream c;
    c.Write(1.0f);
    c.Write(2.0f);
    c.Write(3.0f);
    MsgPlayerReachedRespawnCheckpoint checkpoint;
    net::BitStream cin(c.Bytes().data(), c.Bytes().size());
    ASSERT_TRUE(checkpoint.Unserialize(cin));
    EXPECT_EQ(checkpoint.rot.m_fW, 1.0f);

    // -0.0 does not travel and reads back as 0.0; a NaN travels.
    MsgVehicleLockInput zero;
    zero.fLockedX = -0.0f;
    zero.fLockedY = std::nanf("");
    net::BitStream zs;
    zero.Serialize(zs);
    EXPECT_EQ(zs.GetNumberOfBitsUsed(), 4u + 32u);
    MsgVehicleLockInput zeroBack;
    net::BitStream zin(zs.Bytes().data(), zs.Bytes().size());
    ASSERT_TRUE(zeroBack.Unserialize(zin));
    EXPECT_FALSE(std::signbit(zeroBack.fLockedX));
    EXPECT_TRUE(std::isnan(zeroBack.fLockedY));
}

// A stream of a 32-bit count and `extraBits` zero bits.
net::BitStream CountThenBits(std::uint32_t count, std::size_t extraBits) {
    net::BitStream s;
    s.Write(count);
    for (std::size_t i = 0; i < extraBits; ++i) s.Write(false);
    return s;
}

TEST(GameMessageCodecs, ListOf1197IsCheckedWithItsFlagBitBeforeItGrows) {
    {
        net::BitStream s = CountThenBits(2, 128);
        MsgId1197 m;
        EXPECT_FALSE(m.Unserialize(s));
        EXPECT_TRUE(m.param1.empty());
    }
    {
        net::BitStream s = CountThenBits(2, 128);
        s.Write(true);
        MsgId1197 m;
        ASSERT_TRUE(m.Unserialize(s));
        EXPECT_EQ(m.param1.size(), 2u);
        EXPECT_TRUE(m.param2);
    }
    // Counts whose bit size wraps or overflows in 32 bits over a few bytes.
    for (std::uint32_t count : {0xffffffffu, 1u << 26, (1u << 26) + 1u}) {
        SCOPED_TRACE(count);
        net::BitStream s = CountThenBits(count, 40);
        MsgId1197 m;
        m.param1 = {4};
        EXPECT_FALSE(m.Unserialize(s));
        EXPECT_EQ(m.param1, std::vector<std::int64_t>{4});
    }
}

TEST(GameMessageCodecs, PairsOf1306AreInterleavedAndCountsBeyondTheBitsAreRefused) {
    MsgId1306 m;
    m.newIDs = {0x1111, 0x2222};
    m.oldIDs = {0x3333, 0x4444};
    net::BitStream s;
    m.Serialize(s);
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    std::uint32_t count = 0;
    std::uint64_t a = 0, b = 0;
    ASSERT_TRUE(in.Read(count));
    ASSERT_TRUE(in.Read(a));
    ASSERT_TRUE(in.Read(b));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(a, 0x1111u);
    EXPECT_EQ(b, 0x3333u);

    MsgId1306 back;
    net::BitStream again(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(again));
    EXPECT_EQ(back.newIDs, m.newIDs);
    EXPECT_EQ(back.oldIDs, m.oldIDs);

    for (std::uint32_t bad : {0xffffffffu, 1u << 26, (1u << 26) + 1u, 3u}) {
        SCOPED_TRACE(bad);
        net::BitStream hostile = CountThenBits(bad, 2 * 128 + 7);
        MsgId1306 kept;
        kept.newIDs = {1};
        kept.oldIDs = {2};
        EXPECT_FALSE(kept.Unserialize(hostile));
        EXPECT_EQ(kept.newIDs, std::vector<std::uint64_t>{1});
        EXPECT_EQ(kept.oldIDs, std::vector<std::uint64_t>{2});
    }
}

TEST(GameMessageCodecs, ContainerReadersStopAtTheFirstMissingElement) {
    // ModularBuildFinish: a count of 3 over 64 bits fails with two kept.
    net::BitStream s;
    s.Write(static_cast<std::uint8_t>(3));
    s.Write(static_cast<std::int32_t>(11));
    s.Write(static_cast<std::int32_t>(12));
    MsgModularBuildFinish finish;
    EXPECT_FALSE(finish.Unserialize(s));
    EXPECT_EQ(finish.moduleTemplateIDs, (std::vector<std::int32_t>{11, 12}));

    // 680: a count of 3 over 128 bits is refused before the list changes.
    net::BitStream list;
    list.Write(static_cast<std::int64_t>(1));
    list.Write(static_cast<std::uint32_t>(3));
    list.Write(static_cast<std::int64_t>(2));
    list.Write(static_cast<std::int64_t>(3));
    MsgId680 votes;
    votes.param2 = {8};
    EXPECT_FALSE(votes.Unserialize(list));
    EXPECT_EQ(votes.param2, std::vector<std::int64_t>{8});
    // A count the bits hold makes the list exactly that long.
    net::BitStream fits;
    fits.Write(static_cast<std::int64_t>(1));
    fits.Write(static_cast<std::uint32_t>(1));
    fits.Write(static_cast<std::int64_t>(-5));
    ASSERT_TRUE(votes.Unserialize(fits));
    EXPECT_EQ(votes.param2, std::vector<std::int64_t>{-5});
    for (std::uint32_t bad : {0xffffffffu, 1u << 26, (1u << 26) + 1u}) {
        net::BitStream hostile;
        hostile.Write(static_cast<std::int64_t>(1));
        hostile.Write(bad);
        hostile.Write(static_cast<std::int64_t>(2));
        MsgId680 m;
        EXPECT_FALSE(m.Unserialize(hostile));
        EXPECT_TRUE(m.param2.empty());
    }

    // 913: a key read twice keeps its first flag.
    net::BitStream map;
    map.Write(false);
    map.Write(static_cast<std::uint32_t>(2));
    map.Write(static_cast<std::uint64_t>(9));
    map.Write(true);
    map.Write(static_cast<std::uint64_t>(9));
    map.Write(false);
    map.Write(static_cast<std::int32_t>(4));
    MsgId913 flags;
    ASSERT_TRUE(flags.Unserialize(map));
    ASSERT_EQ(flags.param2.size(), 1u);
    EXPECT_TRUE(flags.param2.at(9));
    EXPECT_EQ(flags.param3, 4);

    // Hostile counts over a few bytes end at the first missing element.
    for (std::uint32_t bad : {0xffffffffu, 1u << 26, (1u << 26) + 1u}) {
        net::BitStream hostile;
        hostile.Write(false);
        hostile.Write(bad);
        hostile.Write(static_cast<std::uint32_t>(0));
        MsgId913 m;
        EXPECT_FALSE(m.Unserialize(hostile));
        EXPECT_TRUE(m.param2.empty());
    }
}

TEST(GameMessageCodecs, ModularBuildFinishSendsAtMost255Modules) {
    MsgModularBuildFinish finish;
    finish.moduleTemplateIDs.assign(300, 6);
    net::BitStream s;
    finish.Serialize(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 8u + 255u * 32u);
    MsgModularBuildFinish back;
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    ASSERT_TRUE(back.Unserialize(in));
    EXPECT_EQ(back.moduleTemplateIDs.size(), 255u);
}

TEST(GameMessageCodecs, UseTypeWritesOnlyNamedValuesToTheUi) {
    MsgUseRequirementsResponse response;
    response.useType = static_cast<UseRequirementsUseType>(7);
    net::BitStream s;
    response.Serialize(s);
    net::BitStream in(s.Bytes().data(), s.Bytes().size());
    bool canUse = false;
    std::int32_t iUse = 0;
    std::uint64_t source = 0;
    std::int32_t useType = 0;
    ASSERT_TRUE(in.Read(canUse));
    ASSERT_TRUE(in.Read(iUse));
    ASSERT_TRUE(in.Read(source));
    ASSERT_TRUE(in.Read(useType));
    EXPECT_EQ(useType, 7);

    UIValue target(nullptr);
    response.toGFx(target);
    UIValue member(nullptr);
    EXPECT_FALSE(target.GetMember("useType", &member));
    EXPECT_TRUE(target.GetMember("bCanUse", &member));

    response.useType = UseRequirementsUseType::USE_INTERACT;
    UIValue named(nullptr);
    response.toGFx(named);
    ASSERT_TRUE(named.GetMember("useType", &member));
    EXPECT_EQ(std::u16string(member.GetWString()), u"USE_INTERACT");

    MsgNotifyPetTamingMinigame notify;
    notify.notifyType = PetTamingNotifyType::NAMINGPET;
    UIValue pet(nullptr);
    notify.toGFx(pet);
    ASSERT_TRUE(pet.GetMember("notifyType", &member));
    EXPECT_EQ(std::u16string(member.GetWString()), u"NAMINGPET");
}

// Every kind that reads itself from the network: its defaults written, read
// into a fresh message and written again give the same bits; a shorter
// prefix reads only when the bits cut were presence bits of optional fields,
// so what it reads writes that prefix followed by zero bits, no longer than
// the whole body.
TEST(GameMessageCodecs, EveryNetworkedKindRoundTripsItsDefaultsAndRefusesCutBodies) {
    GameMessageRegistry& registry = GameMessageRegistry::Get();
    int checked = 0;
    for (std::uint32_t id = 0; id <= 1772; ++id) {
        GameMessageDescriptor* descriptor = registry.FindByID(id);
        if (descriptor == nullptr || descriptor->IsPending()) continue;
        if (!descriptor->GetFlags().Has(GameMessageFlags::kSerialize | GameMessageFlags::kUnserialize))
            continue;
        SCOPED_TRACE(id);
        ++checked;
        std::unique_ptr<MessageEventBase> original(descriptor->Create(0));
        ASSERT_NE(original, nullptr);
        net::BitStream written;
        original->GetGameMessage().Serialize(written);
        const std::string bits = BitsOf(written);
        const std::vector<std::uint8_t> bytes = written.Bytes();
        {
            std::unique_ptr<MessageEventBase> fresh(descriptor->Create(0));
            net::BitStream in(bytes.data(), bytes.size());
            ASSERT_TRUE(fresh->GetGameMessage().Unserialize(in));
            net::BitStream again;
            fresh->GetGameMessage().Serialize(again);
            EXPECT_EQ(BitsOf(again), bits);
        }
        for (std::size_t cut = 0; cut < bits.size(); ++cut) {
            net::BitStream prefix;
            for (std::size_t i = 0; i < cut; ++i) prefix.Write(bits[i] == '1');
            std::unique_ptr<MessageEventBase> fresh(descriptor->Create(0));
            if (!fresh->GetGameMessage().Unserialize(prefix)) continue;
            net::BitStream again;
            fresh->GetGameMessage().Serialize(again);
            const std::string rewritten = BitsOf(again);
            ASSERT_LE(rewritten.size(), bits.size()) << "cut at " << cut;
            ASSERT_GT(rewritten.size(), cut) << "cut at " << cut;
            EXPECT_EQ(rewritten.substr(0, cut), bits.substr(0, cut)) << "cut at " << cut;
            EXPECT_EQ(rewritten.find('1', cut), std::string::npos) << "cut at " << cut;
        }
    }
    EXPECT_GE(checked, 158);
}

}  // namespace
