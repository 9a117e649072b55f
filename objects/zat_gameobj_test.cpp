// The game object: registration order and its single-handler rule, routing to
// the server, delivery snapshots, activation and updates, notifications, and
// objects or components that go away in the middle of a walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "messages/game_messages.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/notification.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"

namespace {

constexpr std::uint32_t kSharedMessage = 1000;  // no built-in row

GameMessage SharedMessage(std::uint32_t flags = 0x40) { return GameMessage(kSharedMessage, flags); }

struct ObjectFixture {
    explicit ObjectFixture(ZatOBJID id = 7) : object(new ZatGameObj(id, NameValue(), kNoTemplate, 0)) {
        world.Add(object);
    }
    ~ObjectFixture() {
        world.Remove(object->GetObjectID());
        ZatGameObj::Destroy(object);
    }
    RecordingComponent* Add(const std::string& name, std::uint32_t type = 50, std::int32_t id = 1) {
        auto* component = new RecordingComponent(type, id, &journal, name);
        object->AddComponent(component);
        object->AttachComponent(component);
        return component;
    }

    GameObjTestWorld world;
    std::vector<std::string> journal;
    ZatGameObj* object;
};

TEST(ZatGameObjDelivery, LaterRegistrationsFollowTheFirstNewestFirst) {
    ObjectFixture f;
    const GameMessage prototype = SharedMessage();
    for (const char* name : {"A", "B", "C"}) f.Add(name)->RegisterMessageHandler(&prototype, nullptr, false);
    GameMessage message = SharedMessage();
    f.journal.clear();
    f.object->HandleMessage(message);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"A:msg1000", "C:msg1000", "B:msg1000"}));
}

TEST(ZatGameObjDelivery, ThirtyOneRecipientsAreAllCalledInTableOrder) {
    ObjectFixture f;
    const GameMessage prototype = SharedMessage();
    std::vector<RecordingComponent*> components;
    for (int i = 0; i < 31; ++i) {
        components.push_back(f.Add("c" + std::to_string(i)));
        components.back()->RegisterMessageHandler(&prototype, nullptr, false);
        components.back()->m_onMessage = [](GameMessage&) { return true; };
    }
    f.journal.clear();
    GameMessage message = SharedMessage();
    EXPECT_EQ(f.object->HandleMessage(message), 31u);
    // The first registration, then the others newest first: c0, c30 ... c1.
    std::vector<std::string> expected{"c0:msg1000"};
    for (int i = 30; i >= 1; --i) expected.push_back("c" + std::to_string(i) + ":msg1000");
    EXPECT_EQ(f.journal, expected);
    for (RecordingComponent* component : components) EXPECT_EQ(component->m_messages, 1);
}

TEST(ZatGameObjDelivery, SecondRegistrationOfASingleHandlerMessageIsRefusedAndLogged) {
    ObjectFixture f;
    f.object->SetName(u"Brick");
    const MsgGetName prototype;  // flags 0x7900: handler-mode bits clear
    RecordingComponent* first = f.Add("A");
    RecordingComponent* second = f.Add("B");
    first->RegisterMessageHandler(&prototype, nullptr, false);
    GlobalLogCapture::Clear();
    second->RegisterMessageHandler(&prototype, nullptr, false);
    first->RegisterMessageHandler(&prototype, nullptr, false);  // even by the same component
    EXPECT_EQ(f.object->GetRegistrations(MsgGetName::kId), std::vector<ZatComponent*>{first});
    // The refused component still binds its own entry.
    EXPECT_TRUE(second->HasMessageHandler(MsgGetName::kId));
    if (GlobalLogCapture::Available()) {
        const auto lines = GlobalLogCapture::AtLevel(5);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], u"Message 'GetName' Registered Twice, Object Brick, ObjID: 7, KOT: -1");
    }
}

TEST(ZatGameObjDelivery, SeveralHandlerMessagesMayRegisterTheSameComponentTwice) {
    ObjectFixture f;
    const GameMessage prototype = SharedMessage(0x80);
    RecordingComponent* a = f.Add("A");
    a->RegisterMessageHandler(&prototype, nullptr, false);
    a->RegisterMessageHandler(&prototype, nullptr, false);
    a->RegisterMessageHandler(&prototype, nullptr, true);  // the duplicate check holds this one back
    GameMessage message = SharedMessage(0x80);
    f.object->HandleMessage(message);
    EXPECT_EQ(a->m_messages, 2);
}

TEST(ZatGameObjDelivery, RoutingOverKindsNetworkAndLocalOnlyBits) {
    struct Case {
        std::uint32_t kind;
        bool sent[4];    // by (fromNetwork, localOnly): 00, 01, 10, 11
        bool delivered;  // the components see it
    };
    const Case cases[] = {
        {0, {false, false, false, false}, true}, {1, {false, false, false, false}, true},
        {2, {true, false, true, false}, false},  {3, {true, false, false, false}, true},
        {4, {false, false, false, false}, true}, {5, {true, false, false, false}, true},
        {6, {false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        for (int bits = 0; bits < 4; ++bits) {
            ObjectFixture f;
            const std::uint32_t flags =
                0x40 | c.kind | ((bits & 2) ? 0x100000u : 0u) | ((bits & 1) ? 0x80000u : 0u);
            const GameMessage prototype = SharedMessage(flags);
            RecordingComponent* a = f.Add("A");
            a->RegisterMessageHandler(&prototype, nullptr, false);
            a->m_onMessage = [](GameMessage&) { return true; };
            GameMessage message = SharedMessage(flags);
            const std::uint32_t count = f.object->HandleMessage(message);
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " bits " + std::to_string(bits));
            EXPECT_EQ(f.world.m_sentToServer.size(), c.sent[bits] ? 1u : 0u);
            if (c.sent[bits]) EXPECT_EQ(f.world.m_sentToServer[0].target, 7u);
            EXPECT_EQ(a->m_messages, c.delivered ? 1 : 0);
            EXPECT_EQ(count, 1u);  // the server route or the component
        }
    }
}

TEST(ZatGameObjDelivery, ComponentUnregisteredDuringDeliveryStillReceives) {
    ObjectFixture f;
    const GameMessage prototype = SharedMessage();
    RecordingComponent* a = f.Add("A");
    RecordingComponent* b = f.Add("B");
    a->RegisterMessageHandler(&prototype, nullptr, false);
    b->RegisterMessageHandler(&prototype, nullptr, false);
    a->m_onMessage = [b](GameMessage&) {
        b->UnregisterMessageHandler(kSharedMessage);
        return false;
    };
    GameMessage message = SharedMessage();
    f.object->HandleMessage(message);
    EXPECT_EQ(b->m_messages, 1);
    f.object->HandleMessage(message);
    EXPECT_EQ(b->m_messages, 1);
}

TEST(ZatGameObjDelivery, HandlerThatDestroysItsObjectOrRemovesAComponentIsSafe) {
    GameObjTestWorld world;
    auto* object = new ZatGameObj(9, NameValue(), kNoTemplate, 0);
    const GameMessage prototype = SharedMessage();
    auto* a = new RecordingComponent(50, 1);
    auto* b = new RecordingComponent(50, 2);
    for (RecordingComponent* c : {a, b}) {
        object->AddComponent(c);
        object->AttachComponent(c);
        c->RegisterMessageHandler(&prototype, nullptr, false);
    }
    // A removes B, then destroys the object; B still hears this message.
    a->m_onMessage = [object, b](GameMessage&) {
        EXPECT_TRUE(object->RemoveComponent(b));
        ZatGameObj::Destroy(object);
        EXPECT_TRUE(object->IsBeingDestroyed());
        return true;
    };
    int heardByB = 0;
    b->m_onMessage = [&heardByB](GameMessage&) { return ++heardByB > 0; };
    GameMessage message = SharedMessage();
    EXPECT_EQ(object->HandleMessage(message), 2u);  // the object is gone now (LSan checks)
    EXPECT_EQ(heardByB, 1);
}

TEST(ZatGameObjComponents, ActivationKeepsCreationOrderAndUpdatesWalkASnapshot) {
    ObjectFixture f;
    RecordingComponent* a = f.Add("A");
    RecordingComponent* b = f.Add("B");
    RecordingComponent* c = f.Add("C");
    c->Activate();
    a->Activate();
    b->Activate();
    EXPECT_EQ(f.object->GetActiveComponents(), (std::vector<ZatComponent*>{a, b, c}));
    GlobalLogCapture::Clear();
    f.object->ActivateComponent(a);
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(3),
                  std::vector<std::u16string>{u"Component already activated for -1:(1)"});
    }
    // A deactivates B during the walk: B is skipped this frame.
    a->m_onUpdate = [b] { b->Deactivate(); };
    f.object->UpdateComponents(100, 0.1f);
    EXPECT_EQ(a->m_updates, 1);
    EXPECT_EQ(b->m_updates, 0);
    EXPECT_EQ(c->m_updates, 1);
    EXPECT_EQ(f.object->GetActiveComponents(), (std::vector<ZatComponent*>{a, c}));
    f.object->UpdateComponents(150, 0.05f);
    EXPECT_EQ(f.object->GetTimeSinceCreatedOnServer(), 50u);
}

TEST(ZatGameObjComponents, ShutdownDetachesLastToFirstAndUnregistersEverything) {
    ObjectFixture f;
    const GameMessage p5(5000, 0x40), p3(3000, 0x40), p9(9000, 0x40);
    RecordingComponent* a = f.Add("A");
    RecordingComponent* b = f.Add("B");
    for (const GameMessage* p : {&p5, &p3, &p9}) a->RegisterMessageHandler(p, nullptr, false);
    b->RegisterMessageHandler(&p3, nullptr, false);
    f.journal.clear();
    f.object->ShutdownComponents();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"B:detach", "A:detach", "B:shutdown", "A:shutdown"}));
    for (std::uint32_t id : {3000u, 5000u, 9000u}) EXPECT_TRUE(f.object->GetRegistrations(id).empty());
    // The component's own map stays as it was.
    EXPECT_TRUE(a->HasMessageHandler(3000) && a->HasMessageHandler(5000) && a->HasMessageHandler(9000));
}

TEST(ZatGameObjComponents, ComponentWithoutOwnerWarnsOnShutdownAndRegistersNothing) {
    RecordingComponent loose(13, -1);
    const GameMessage prototype = SharedMessage();
    loose.RegisterMessageHandler(&prototype, nullptr, false);
    EXPECT_FALSE(loose.HasMessageHandler(kSharedMessage));
    GlobalLogCapture::Clear();
    loose.Shutdown();
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(5),
                  std::vector<std::u16string>{
                      u"Game component: 13 (template -1) being shutdown without an attached object. This "
                      u"shouldn't be possible since only the game object shuts down components."});
    }
}

TEST(ZatGameObjComponents, LateComponentOfALoadedObjectHearsMessage258WithTheParent) {
    GameObjTestWorld world;
    auto* object = new ZatGameObj(7, NameValue(), kNoTemplate, 0);
    MsgId258 loaded;
    object->HandleMessage(loaded);
    EXPECT_TRUE(object->IsLoaded());
    class Late : public RecordingComponent {
    public:
        Late() : RecordingComponent(50, 1) {}
        void SetOwner(ZatGameObj* owner) override {
            ZatComponent::SetOwner(owner);
            const MsgId258 prototype;
            RegisterMessageHandler(&prototype, nullptr, false);
        }
    };
    auto* late = new Late;
    object->AddComponent(late);
    object->AttachComponent(late);
    EXPECT_EQ(late->m_messages, 1);
    ZatGameObj::Destroy(object);
}

bool CountingListener(void* target, std::uint64_t sender, GameMessage&) {
    ++*static_cast<int*>(target);
    return sender == 8;
}

TEST(ZatGameObjNotifications, ListenersHearMessagesAndClearingDropsBothSides) {
    ObjectFixture listener(7);
    auto* speaker = new ZatGameObj(8, NameValue(), kNoTemplate, 0);
    listener.world.Add(speaker);
    int heard = 0;
    const NotificationCallback callback{&heard, &CountingListener};
    EXPECT_FALSE(listener.object->RequestNotification(99, kSharedMessage, callback));  // no such object
    ASSERT_TRUE(listener.object->RequestNotification(8, kSharedMessage, callback));
    listener.object->RequestNotification(8, kSharedMessage, callback);  // the same key once
    EXPECT_EQ(speaker->GetListeners().size(), 1u);
    GameMessage message = SharedMessage();
    EXPECT_EQ(speaker->HandleMessage(message), 0u);  // listeners do not count
    EXPECT_EQ(speaker->DeliverToListeners(message), 1u);
    EXPECT_EQ(heard, 2);

    listener.object->LeaveScope();
    EXPECT_TRUE(listener.object->GetNotificationRequests().empty());
    EXPECT_TRUE(speaker->GetListeners().empty());

    // The speaker clearing its listeners makes the listener forget its key.
    listener.object->RequestNotification(8, kSharedMessage, callback);
    speaker->ClearNotifications();
    EXPECT_TRUE(listener.object->GetNotificationRequests().empty());
    listener.world.Remove(8);
    ZatGameObj::Destroy(speaker);
}

TEST(ZatGameObjConfig, ObjectWithoutTemplateAndItsOwnConfigurationKeys) {
    GameObjTestWorld world;
    NameValue config;
    config.SetFloat(u"interaction_distance", 4.5f);
    config.SetBool(u"loadOnClientOnly", true);
    config.SetBool(u"loadSrvrOnly", false);
    config.SetInt32(u"objectWorldState", 2);
    config.SetString(u"CheckPrecondition", "12;13");
    config.SetUInt32(u"time_since_created_on_server", 900);
    ZatGameObj object(5, config, kNoTemplate, 0);
    EXPECT_TRUE(object.GetName().empty());
    EXPECT_EQ(object.GetInteractionDistance(), 16.0f);
    EXPECT_EQ(object.GetTimeSinceCreatedOnServer(), 900u);
    EXPECT_TRUE(object.ApplyConfigData());
    EXPECT_EQ(object.GetInteractionDistance(), 4.5f);
    EXPECT_FALSE(object.GetConfig().Has(u"interaction_distance"));
    EXPECT_TRUE(object.GetConfig().Has(u"loadOnClientOnly"));
    EXPECT_FALSE(object.GetConfig().Has(u"loadSrvrOnly"));
    EXPECT_EQ(object.GetObjectWorldState(), 2);
    EXPECT_TRUE(object.GetConfig().Has(u"objectWorldState"));
    EXPECT_EQ(object.GetPreconditionText(), "12;13");
}

TEST(ZatGameObjScope, EnterAndLeaveCallComponentsAndAnnounceToFamily) {
    GameObjTestWorld world;
    ZatGameObj parent(20, NameValue(), kNoTemplate, 0);
    ZatGameObj object(10, NameValue(), 33, 20);
    ZatGameObj child(30, NameValue(), kNoTemplate, 10);
    for (ZatGameObj* o : {&parent, &object, &child}) world.Add(o);
    MsgChildLoaded loaded;
    loaded.childID = 30;
    object.HandleMessage(loaded);
    std::vector<std::string> journal;
    auto* component = new RecordingComponent(50, 1, &journal, "A");
    object.AddComponent(component);
    object.EnterScope();
    EXPECT_TRUE(object.IsInScope());
    object.LeaveScope();
    EXPECT_FALSE(object.IsInScope());
    object.NotifyComponents();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:enter", "A:leave", "A:reset"}));
    const std::vector<std::pair<ZatOBJID, std::uint32_t>> expected{{30, MsgParentEnteredScope::kId},
                                                                   {20, MsgChildEnteredScope::kId},
                                                                   {30, MsgParentLeftScope::kId},
                                                                   {20, MsgChildLeftScope::kId}};
    EXPECT_EQ(world.m_delivered, expected);
    world.m_delivered.clear();
    object.AnnounceRemovalToChildren();
    EXPECT_EQ(world.m_delivered,
              (std::vector<std::pair<ZatOBJID, std::uint32_t>>{{30, MsgParentRemoved::kId}}));
    EXPECT_EQ(child.GetParentID(), 0u);
    EXPECT_TRUE(object.GetChildren().empty());
    for (ZatGameObj* o : {&parent, &object, &child}) world.Remove(o->GetObjectID());
}

struct DeathWatcher {
    bool OnMessage(ZatOBJID sender, GameMessage&) {
        heardFrom = sender;
        return true;
    }
    ZatOBJID heardFrom = 0;
};

TEST(ZatGameObjNotifications, MemberFunctionCallbacksCompareByObjectAndFunction) {
    ObjectFixture f(8);
    DeathWatcher first;
    DeathWatcher second;
    const NotificationCallback callback = MakeNotificationCallback<&DeathWatcher::OnMessage>(&first);
    EXPECT_EQ(callback, MakeNotificationCallback<&DeathWatcher::OnMessage>(&first));
    EXPECT_NE(callback, MakeNotificationCallback<&DeathWatcher::OnMessage>(&second));
    f.object->AddListener(3, kSharedMessage, callback);
    f.object->AddListener(3, kSharedMessage, callback);
    EXPECT_EQ(f.object->GetListeners().size(), 1u);
    GameMessage message = SharedMessage();
    EXPECT_EQ(f.object->DeliverToListeners(message), 1u);
    EXPECT_EQ(first.heardFrom, 8u);
    f.object->RemoveListener(3, kSharedMessage, callback);
    EXPECT_TRUE(f.object->GetListeners().empty());
}

TEST(ZatGameObjLogging, CaptureIsAvailable) { EXPECT_TRUE(GlobalLogCapture::Available()); }

TEST(ZatGameObjLogging, WideTextKeepsItsCharacters) {
    GameObjTestWorld world;
    ZatGameObj object(5, NameValue(), kNoTemplate, 0);
    object.SetName(u"\u0141od\u017a");
    GlobalLogCapture::Clear();
    object.LogWarning(std::u16string(u"\u20ac 5"), 4);
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(GlobalLogCapture::AtLevel(4),
                  std::vector<std::u16string>{
                      u"WARNING from Object ID: 5, Name: \u0141od\u017a, KOT: -1, output: \u20ac 5"});
    }
}

}  // namespace
