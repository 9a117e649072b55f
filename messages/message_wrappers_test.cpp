// The events that carry the game messages the client core sends: each holds
// its message by value with the message's own defaults, and deleting a
// posted event frees what the message owns exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "client/core/interface/interface_manager.h"
#include "messages/custom/msg_id240.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"

namespace {

// Counts the frees of one watched block through the global operator delete.
std::atomic<const void*> g_watchedBlock{nullptr};
std::atomic<int> g_watchedFrees{0};

void NoteFree(void* block) {
    if (block && block == g_watchedBlock.load()) ++g_watchedFrees;
}

}  // namespace

// The test counts frees through its own global operators; GCC cannot see that
// new and delete here pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    NoteFree(block);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    NoteFree(block);
    std::free(block);
}
void* operator new(std::size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
#pragma GCC diagnostic pop

// Under the address sanitizer: memory that its own operator new variants gave
// out comes back through the plain delete above, which the sanitizer would
// report as a mismatch although the pair is sound here.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }

namespace {

TEST(MessageWrappers, APostedGetNameEventFreesItsNameExactlyOnce) {
    ZatInterfaceManager::Get()->RemoveInterface(12);
    MessageEvent<MsgGetName>* event = MsgGetName::CreateEvent(77);
    ASSERT_NE(event, nullptr);
    event->m_message.name = u"a name long enough to live outside the string object";
    g_watchedFrees = 0;
    g_watchedBlock = event->m_message.name.data();
    // Slot 12 stays empty: the null interface deletes what is posted to it,
    // as a queue deletes a handled message.
    ZatInterfaceManager::Get()->PostMessage(12, 1.0f, event);
    g_watchedBlock = nullptr;
    EXPECT_EQ(g_watchedFrees.load(), 1);
}

TEST(MessageWrappers, EventsHoldTheirMessagesDefaults) {
    MessageEvent<MsgGetPosition> position(0);
    EXPECT_EQ(position.m_message.pos, NiPoint3::ZERO);
    EXPECT_TRUE(MessageEvent<MsgGetName>(0).m_message.name.empty());
    MessageEvent<MsgGetStunned> stunned(0);
    EXPECT_TRUE(stunned.m_message.bCanMove);
    EXPECT_EQ(stunned.m_message.uiCantAttackTime, 0u);
    EXPECT_EQ(MessageEvent<MsgId240>(0).m_message.spSceneNode, nullptr);
    EXPECT_EQ(MessageEvent<MsgGetKOT>(0).m_message.objtemplate, -1);
    EXPECT_EQ(MessageEvent<MsgSetPickingTarget>(0).m_message.mouseInteraction,
              MouseInteraction::MOUSE_INTERACT_NONE);
    EXPECT_EQ(MessageEvent<MsgCursorOn>(0).m_message.KOTItemBeingDragged, -1);
    EXPECT_EQ(MessageEvent<MsgCursorOff>(0).m_message.InvTypeItemBeingDragged, -1);
    EXPECT_TRUE(MessageEvent<MsgPlayTkAudioEmitter>(0).m_message.m_TkAudioEventGUID.empty());
    EXPECT_EQ(MessageEvent<MsgGetUGObjectInfo>(0).m_message.moderationStatus, -1);
}

struct WrapperCase {
    MessageEventBase* (*create)(std::uint64_t);
    std::uint32_t id;
    const char* name;
};

template <class Msg>
MessageEventBase* CreateWrapped(std::uint64_t target) {
    return Msg::CreateEvent(target);
}

TEST(MessageWrappers, EveryWrapperCarriesItsKind) {
    const WrapperCase cases[] = {
        {&CreateWrapped<MsgGetPosition>, 0, "GetPosition"},
        {&CreateWrapped<MsgGetName>, 71, "GetName"},
        {&CreateWrapped<MsgGetStunned>, 199, "GetStunned"},
        {&CreateWrapped<MsgId240>, 240, nullptr},
        {&CreateWrapped<MsgGetKOT>, 241, "GetKOT"},
        {&CreateWrapped<MsgIsCharacter>, 263, "IsCharacter"},
        {&CreateWrapped<MsgGetSelectedPotentialInteraction>, 340, "GetSelectedPotentialInteraction"},
        {&CreateWrapped<MsgGetInteractionDistance>, 342, "GetInteractionDistance"},
        {&CreateWrapped<MsgInteractionAttemptFromOutOfRange>, 345, "InteractionAttemptFromOutOfRange"},
        {&CreateWrapped<MsgSetPickingTarget>, 346, "SetPickingTarget"},
        {&CreateWrapped<MsgGetPossessedObject>, 396, "GetPossessedObject"},
        {&CreateWrapped<MsgCursorOn>, 473, "CursorOn"},
        {&CreateWrapped<MsgCursorOff>, 474, "CursorOff"},
        {&CreateWrapped<MsgPlayTkAudioEmitter>, 821, "PlayTkAudioEmitter"},
        {&CreateWrapped<MsgSetPlayerTarget>, 927, "SetPlayerTarget"},
        {&CreateWrapped<MsgIsValidPVPTarget>, 1010, "IsValidPVPTarget"},
        {&CreateWrapped<MsgGetPickType>, 1022, "GetPickType"},
        {&CreateWrapped<MsgIsPetUsingAbility>, 1289, "IsPetUsingAbility"},
        {&CreateWrapped<MsgGetUGObjectInfo>, 1405, "GetUGObjectInfo"},
    };
    for (const WrapperCase& c : cases) {
        std::unique_ptr<MessageEventBase> event(c.create(0x1122334455667788ull));
        ASSERT_NE(event, nullptr) << c.id;
        EXPECT_EQ(event->m_id, 5003u);
        EXPECT_EQ(event->m_target, 0x1122334455667788ull);
        EXPECT_EQ(event->GetGameMessage().messageID, c.id);
        if (c.name) {
            EXPECT_STREQ(event->GetGameMessage().GetName(), c.name);
        } else {
            EXPECT_EQ(event->GetGameMessage().GetName(), nullptr);
        }
    }
}

}  // namespace
