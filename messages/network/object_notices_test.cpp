// Friends and ignore lists and property moderation changes, fed to the
// client's dispatch, reach the game objects as messages 285, 294 and 919.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "messages/message_event.h"
#include "messages/network/game_message_net_hooks.h"
#include "messages/messages_0200.h"
#include "messages/messages_0900.h"
#include "net/client/object_notices.h"
#include "net/client/zat_network_client.h"
#include "net/packets/game_packet.h"
#include "platform/net/peer_testutil.h"

namespace zatnet {
namespace {

constexpr std::uint64_t kLocalCharacter = 0x1122334455667788ull;

struct Delivered {
    std::uint32_t messageId = 0;
    std::uint64_t target = 0;
    const void* data = nullptr;
    std::uint16_t count = 0;
    std::int64_t param1 = 0;
    std::int32_t param2 = 0;
    std::vector<std::uint8_t> firstEntryBytes;
};

struct ObjectNoticeRig {
    ObjectNoticeRig() : client(net::HandDrivenLoopbackOptions()) {
        client.SetWorldLink(ServerLink{4, 0x0100007F, 2002});
    }
    bool Dispatch(const std::vector<std::uint8_t>& packet) {
        return client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), 4);
    }

    std::vector<Delivered> delivered;
    ScopedAnsweringInterface objects{
        ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
            if (message->m_id == GetLocalCharacterIDRequest::kId) {
                static_cast<GetLocalCharacterIDRequest*>(message)->m_objectId = kLocalCharacter;
                return true;
            }
            if (message->m_id != MessageEventBase::kId) return false;
            auto* event = static_cast<MessageEventBase*>(message);
            Delivered got;
            got.target = event->m_target;
            got.messageId = event->GetGameMessage().messageID;
            if (got.messageId == MsgId285::kId) {
                const auto& list = static_cast<MessageEvent<MsgId285>*>(event)->m_message;
                got.data = list.pData;
                got.count = list.usSize;
            } else if (got.messageId == MsgId294::kId) {
                const auto& list = static_cast<MessageEvent<MsgId294>*>(event)->m_message;
                got.data = list.pData;
                got.count = list.usSize;
            }
            if (got.data != nullptr) {
                // The entries are valid during the delivery only: copy the start of the first.
                const auto* bytes = static_cast<const std::uint8_t*>(got.data);
                got.firstEntryBytes.assign(bytes, bytes + 4);
            }
            if (got.messageId == MsgId919::kId) {
                auto& change = static_cast<MessageEvent<MsgId919>*>(event)->m_message;
                got.param1 = change.param1;
                got.param2 = change.param2;
            }
            delivered.push_back(got);
            return true;
        }};
    ZatNetworkClient client;
};

std::vector<std::uint8_t> ListAnswer(std::uint32_t id, std::uint8_t result, std::uint16_t count,
                                     std::size_t entryBytes, std::size_t extraBytes = 0) {
    std::vector<std::uint8_t> packet(12 + count * entryBytes + extraBytes, 0);
    WriteGameHeader(packet.data(), CLIENT, id);
    packet[7] = result;
    packet[10] = static_cast<std::uint8_t>(count);
    packet[11] = static_cast<std::uint8_t>(count >> 8);
    for (std::size_t i = 12; i < packet.size(); ++i) packet[i] = static_cast<std::uint8_t>(i);
    return packet;
}

// The messages these notices become are installed as at start-up.
struct ObjectNotices : ::testing::Test {
    void SetUp() override { InstallGameMessageNetworkHooks(); }
    void TearDown() override { RemoveGameMessageNetworkHooks(); }
};

TEST_F(ObjectNotices, ListAnswersReachTheLocalCharacterWithCountAndEntries) {
    struct Case {
        std::uint32_t packetId;
        std::uint32_t messageId;
        std::size_t entryBytes;
    };
    for (const Case& c :
         {Case{30, MsgId285::kId, kFriendListEntryBytes}, Case{34, MsgId294::kId, kIgnoreListEntryBytes}}) {
        ObjectNoticeRig rig;
        EXPECT_TRUE(rig.Dispatch(ListAnswer(c.packetId, 0, 3, c.entryBytes)));
        ASSERT_EQ(rig.delivered.size(), 1u) << c.packetId;
        EXPECT_EQ(rig.delivered[0].messageId, c.messageId);
        EXPECT_EQ(rig.delivered[0].target, kLocalCharacter);
        EXPECT_EQ(rig.delivered[0].count, 3);
        EXPECT_EQ(rig.delivered[0].firstEntryBytes, (std::vector<std::uint8_t>{12, 13, 14, 15}));
    }
}

TEST_F(ObjectNotices, EmptyFailedOrOverlongListsDeliverNothing) {
    struct Case {
        std::uint8_t result;
        std::uint16_t count;
        std::size_t packetEntries;  // entries actually in the packet
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 2, 2}, Case{0, 3, 2}, Case{0, 0xFFFF, 1}}) {
        for (std::uint32_t id : {30u, 34u}) {
            ObjectNoticeRig rig;
            const std::size_t entry = id == 30 ? kFriendListEntryBytes : kIgnoreListEntryBytes;
            auto packet = ListAnswer(id, c.result, 0, entry, c.packetEntries * entry);
            packet[10] = static_cast<std::uint8_t>(c.count);
            packet[11] = static_cast<std::uint8_t>(c.count >> 8);
            rig.Dispatch(packet);
            EXPECT_TRUE(rig.delivered.empty()) << id << " count " << c.count;
        }
    }
}

TEST_F(ObjectNotices, ListEntriesMayBeFollowedByMoreBytes) {
    ObjectNoticeRig rig;
    rig.Dispatch(ListAnswer(30, 0, 1, kFriendListEntryBytes, 5));
    ASSERT_EQ(rig.delivered.size(), 1u);
    EXPECT_EQ(rig.delivered[0].count, 1);
}

TEST_F(ObjectNotices, ModerationChangeGoesToTheObjectAsMessage919) {
    ObjectNoticeRig rig;
    std::vector<std::uint8_t> packet(27, 0);
    WriteGameHeader(packet.data(), CHAT, 33);
    const std::uint64_t object = 0x0102030405060708ull;
    for (int i = 0; i < 8; ++i) packet[7 + i] = static_cast<std::uint8_t>(object >> (8 * i));
    const std::uint32_t values[3] = {0x89ABCDEF, 0x00000012, 0xFFFFFFFE};
    for (int v = 0; v < 3; ++v) {
        for (int i = 0; i < 4; ++i) packet[15 + 4 * v + i] = static_cast<std::uint8_t>(values[v] >> (8 * i));
    }
    EXPECT_TRUE(rig.Dispatch(packet));
    ASSERT_EQ(rig.delivered.size(), 1u);
    EXPECT_EQ(rig.delivered[0].messageId, MsgId919::kId);
    EXPECT_EQ(rig.delivered[0].target, object);
    EXPECT_EQ(rig.delivered[0].param1, 0x0000001289ABCDEFll);
    EXPECT_EQ(rig.delivered[0].param2, -2);

    packet.pop_back();  // 26 bytes: below the packet's minimum length
    EXPECT_FALSE(rig.Dispatch(packet));
    EXPECT_EQ(rig.delivered.size(), 1u);
}

}  // namespace
}  // namespace zatnet
