// Sub-handlers: creation through a slot, order of message offers, updates of
// enabled handlers only, removal (also during the component's own walk) and
// deletion with the component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/namevalue/namevalue.h"
#include "messages/game_messages.h"
#include "objects/component_sub_handler.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/zat_gameobj.h"

namespace {

std::vector<std::string>* g_subHandlerJournal = nullptr;

class JournalHandler : public ComponentSubHandler {
public:
    explicit JournalHandler(const char* name) : m_name(name) {}
    ~JournalHandler() override { Note("deleted"); }
    bool HandleMessage(GameMessage& message) override {
        Note("msg");
        return m_answer;
    }
    bool Attach(ZatGameObj* owner, ZatComponent* component) override {
        if (!ComponentSubHandler::Attach(owner, component)) return false;
        const MsgTimerDone prototype;
        component->RegisterMessageHandler(&prototype, nullptr, true, false);
        Note("attach");
        return true;
    }
    void Detach() override { Note("detach"); }
    void Update(std::uint32_t, float) override { Note("update"); }
    void Note(const std::string& what) const {
        if (g_subHandlerJournal != nullptr) g_subHandlerJournal->push_back(std::string(m_name) + ":" + what);
    }
    bool m_answer = false;
    const char* m_name;
};

class BubbleHandler : public JournalHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 2;
    std::uint32_t GetSize() const override { return sizeof(BubbleHandler); }
    BubbleHandler() : JournalHandler("2") {}
};

class BillboardHandler : public JournalHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 3;
    std::uint32_t GetSize() const override { return sizeof(BillboardHandler); }
    BillboardHandler() : JournalHandler("3") {}
};

class OutOfRangeHandler : public JournalHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 15;
    std::uint32_t GetSize() const override { return sizeof(OutOfRangeHandler); }
    OutOfRangeHandler() : JournalHandler("15") {}
};

struct SubHandlerFixture {
    SubHandlerFixture() : object(7, NameValue(), kNoTemplate, 0) {
        g_subHandlerJournal = &journal;
        component = new RecordingComponent(2, 1);
        object.AddComponent(component);
        object.AttachComponent(component);
    }
    ~SubHandlerFixture() { g_subHandlerJournal = nullptr; }

    std::vector<std::string> journal;
    GameObjTestWorld world;
    ZatGameObj object;
    RecordingComponent* component;
};

TEST(ComponentSubHandler, MessageOfferedToEveryHandlerInAscendingId) {
    SubHandlerFixture f;
    BillboardHandler* billboard = nullptr;
    BubbleHandler* bubble = nullptr;
    ASSERT_TRUE(f.component->AddSubHandler(billboard));
    ASSERT_TRUE(f.component->AddSubHandler(bubble));
    billboard->m_answer = true;
    f.journal.clear();
    MsgTimerDone done;
    EXPECT_EQ(f.object.HandleMessage(done), 1u);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"2:msg", "3:msg"}));
}

TEST(ComponentSubHandler, SlotTakenIdHeldOrOutOfRangeRefused) {
    SubHandlerFixture f;
    BubbleHandler* bubble = nullptr;
    ASSERT_TRUE(f.component->AddSubHandler(bubble));
    BubbleHandler* first = bubble;
    EXPECT_FALSE(f.component->AddSubHandler(bubble));
    EXPECT_EQ(bubble, first);
    BubbleHandler* other = nullptr;
    EXPECT_FALSE(f.component->AddSubHandler(other));
    EXPECT_EQ(other, nullptr);
    OutOfRangeHandler* outOfRange = nullptr;
    EXPECT_FALSE(f.component->AddSubHandler(outOfRange));
    EXPECT_EQ(f.component->GetSubHandlerCount(), 1u);
}

TEST(ComponentSubHandler, OnlyEnabledHandlersAreUpdated) {
    SubHandlerFixture f;
    BubbleHandler* bubble = nullptr;
    BillboardHandler* billboard = nullptr;
    f.component->AddSubHandler(bubble);
    f.component->AddSubHandler(billboard);
    billboard->SetUpdating(true);
    f.journal.clear();
    f.component->ZatComponent::Update(10, 0.1f);
    EXPECT_EQ(f.journal, std::vector<std::string>{"3:update"});
}

TEST(ComponentSubHandler, RemovalClearsTheSlotAndReAddingMakesANewAttachedHandler) {
    SubHandlerFixture f;
    BubbleHandler* bubble = nullptr;
    f.component->AddSubHandler(bubble);
    f.journal.clear();
    EXPECT_TRUE(f.component->RemoveSubHandler(2));
    EXPECT_EQ(bubble, nullptr);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"2:detach", "2:deleted"}));
    ComponentSubHandler* found = reinterpret_cast<ComponentSubHandler*>(&f);
    EXPECT_FALSE(f.component->FindSubHandler(2, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(f.component->RemoveSubHandler(2));
    f.journal.clear();
    EXPECT_TRUE(f.component->AddSubHandler(bubble));
    EXPECT_EQ(f.journal, std::vector<std::string>{"2:attach"});
    EXPECT_TRUE(f.component->FindSubHandler(2, found));
    EXPECT_EQ(found, bubble);
}

// A handler that removes itself and its neighbour while the message walks.
class SelfRemovingHandler : public JournalHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 1;
    std::uint32_t GetSize() const override { return sizeof(SelfRemovingHandler); }
    SelfRemovingHandler() : JournalHandler("1") {}
    bool HandleMessage(GameMessage& message) override {
        JournalHandler::HandleMessage(message);
        ZatComponent* component = m_component;
        component->RemoveSubHandler(3);
        component->RemoveSubHandler(1);
        Note("still here");
        return true;
    }
};

TEST(ComponentSubHandler, HandlersRemovedDuringTheWalkLiveUntilItEnds) {
    SubHandlerFixture f;
    SelfRemovingHandler* remover = nullptr;
    BillboardHandler* billboard = nullptr;
    f.component->AddSubHandler(remover);
    f.component->AddSubHandler(billboard);
    f.journal.clear();
    MsgTimerDone done;
    EXPECT_TRUE(f.component->HandleMessage(done));
    EXPECT_EQ(f.journal, (std::vector<std::string>{"1:msg", "3:detach", "1:detach", "1:still here",
                                                   "3:deleted", "1:deleted"}));
    EXPECT_EQ(f.component->GetSubHandlerCount(), 0u);
}

TEST(ComponentSubHandler, ComponentDeletesItsHandlersOnceWithoutDetaching) {
    std::vector<std::string> journal;
    g_subHandlerJournal = &journal;
    {
        RecordingComponent loose(2, 1);
        BubbleHandler* bubble = nullptr;
        ASSERT_TRUE(loose.AddSubHandler(bubble));  // no owner: not attached
        EXPECT_EQ(bubble->GetComponent(), nullptr);
    }
    EXPECT_EQ(journal, std::vector<std::string>{"2:deleted"});
    g_subHandlerJournal = nullptr;
}

}  // namespace
