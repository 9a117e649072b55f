// The local player's components: none for other objects; for the local player
// its components in order, owned by the caller's list, and one notice to the
// game-object interface naming the local character.
#include "zone/local_player/local_player_components.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "components/player_ui/player_ui_component.h"
#include "engine/system/allocator.h"
#include "engine/system/plain_allocator.h"
#include "messages/message_event.h"
#include "messages/messages_0500.h"

namespace local_player_components_test {

constexpr std::uint64_t kLocalObjectId = 0x1122334455667788ull;

// The engine heap for the test: counts the objects made with operator new
// that are still alive.
class LiveObjectCountingAllocator : public NiPlainAllocator {
public:
    void* Allocate(std::size_t& stSize, std::size_t& stAlignment, NiMemEventType eEvent,
                   bool bProvideAccurateSizeOnDeallocate, const char* pcFile, int iLine,
                   const char* pcFunction) override {
        void* memory = NiPlainAllocator::Allocate(
            stSize, stAlignment, eEvent, bProvideAccurateSizeOnDeallocate, pcFile, iLine, pcFunction);
        if (memory != nullptr && eEvent == NI_MEM_OPER_NEW) ++live;
        return memory;
    }
    void Deallocate(void* pvMemory, NiMemEventType eEvent, std::size_t stSize) override {
        if (pvMemory != nullptr && eEvent == NI_MEM_OPER_DELETE) --live;
        NiPlainAllocator::Deallocate(pvMemory, eEvent, stSize);
    }

    int live = 0;
};

struct SentEvent {
    std::uint64_t target;
    std::uint32_t messageId;
    std::uint64_t playerId;
};

class LocalPlayerComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedHost = g_pkNiAllocatorHost;
        g_pkNiAllocatorHost = &m_host;
    }
    void TearDown() override { g_pkNiAllocatorHost = m_savedHost; }

    ResMgrRequest11005 Request(bool localPlayer) {
        ResMgrRequest11005 request;
        request.m_objectId = kLocalObjectId;
        request.m_flags[kLocalPlayerRequestFlag] = localPlayer ? 1 : 0;
        return request;
    }

    LiveObjectCountingAllocator m_heap;
    NiAllocatorHost m_host{&m_heap};
    NiAllocatorHost* m_savedHost = nullptr;

    std::vector<SentEvent> m_sent;
    ScopedAnsweringInterface m_gameObjects{
        ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
            SentEvent sent{0, 0, 0};
            if (message->m_id == MessageEventBase::kId) {
                auto* event = static_cast<MessageEventBase*>(message);
                sent.target = event->m_target;
                sent.messageId = event->GetGameMessage().messageID;
                if (sent.messageId == MsgSetActiveLocalCharacterID::kId) {
                    sent.playerId =
                        static_cast<MsgSetActiveLocalCharacterID&>(event->GetGameMessage()).playerID;
                }
            }
            m_sent.push_back(sent);
            return false;  // the answer is not looked at
        }};

    // Never dereferenced: the components only keep their owner.
    alignas(16) unsigned char m_objectStandIn[16] = {};
    ZatGameObj* m_object = reinterpret_cast<ZatGameObj*>(m_objectStandIn);
};

TEST_F(LocalPlayerComponentsTest, OtherObjectsGetNothingAndNoNotice) {
    ZatComponentList components;
    ResMgrRequest11005 request = Request(false);
    for (std::size_t other = 1; other < request.m_flags.size(); ++other) request.m_flags[other] = 1;
    CreateLocalPlayerComponents(m_object, components, request);
    EXPECT_TRUE(components.empty());
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(m_heap.live, 0);
}

TEST_F(LocalPlayerComponentsTest, LocalPlayerGetsItsComponentsFirstAndOneNotice) {
    ZatComponentList components;
    CreateLocalPlayerComponents(m_object, components, Request(true));

    ASSERT_EQ(components.size(), 1u);
    ZatComponent* first = components[0].get();
    EXPECT_NE(dynamic_cast<PlayerUIComponent*>(first), nullptr);
    EXPECT_EQ(first->GetComponentType(), PlayerUIComponentBase::kComponentType);
    EXPECT_EQ(first->GetComponentId(), -1);
    EXPECT_EQ(first->GetOwner(), m_object);

    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].messageId, 528u);
    EXPECT_EQ(m_sent[0].target, kLocalObjectId);
    EXPECT_EQ(m_sent[0].playerId, kLocalObjectId);
}

TEST_F(LocalPlayerComponentsTest, TheListOwnsTheComponents) {
    {
        ZatComponentList components;
        CreateLocalPlayerComponents(m_object, components, Request(true));
        EXPECT_EQ(m_heap.live, static_cast<int>(components.size()));
        EXPECT_GT(m_heap.live, 0);
    }
    EXPECT_EQ(m_heap.live, 0);
}

}  // namespace local_player_components_test
