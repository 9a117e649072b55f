// The game-object interface as the owner of its objects: the delete queue,
// destruction and its clean-up, the frame update, the object requests, the
// groups and the shared services.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/global_pointer_set.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "objects/gameobj_listener.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"
#include "objects/zat_gameobj_proxy.h"
#include "platform/win/host_path.h"

namespace {

constexpr float kFrame = 0.016f;

class GameObjLife : public ::testing::Test {
protected:
    void SetUp() override {
        m_gameObjects = std::make_unique<ZatGameObjInterface>();
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(m_gameObjects.get()));
    }
    void TearDown() override {
        m_gameObjects->DestroyAllObjects();
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
    }

    // A new object with one recording component, owned by the interface.
    ZatGameObj* Add(ZatOBJID id, KOT templateNumber = kNoTemplate,
                    std::vector<std::string>* journal = nullptr, const std::string& name = {}) {
        auto object = std::make_unique<ZatGameObj>(id, NameValue(), templateNumber, 0);
        auto* component = new RecordingComponent(50, 1, journal, name);
        object->AddComponent(component);
        object->AttachComponent(component);
        object->ActivateComponent(component);
        ZatGameObj* raw = object.get();
        EXPECT_TRUE(m_gameObjects->AddObject(std::move(object)));
        return raw;
    }

    bool Send(ZatOBJID target, GameMessage& message) {
        struct Carrier : MessageEventBase {
            Carrier(ZatOBJID id, GameMessage& m) : MessageEventBase(id), message(m) {}
            GameMessage& GetGameMessage() override { return message; }
            const GameMessage& GetGameMessage() const override { return message; }
            GameMessage& message;
        } event(target, message);
        return Dispatch(&event);
    }
    bool Dispatch(InterfaceMessage* message) {
        return ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, message);
    }
    bool InDeleteQueue(ZatOBJID id) {
        IsInDeleteQueueRequest request(id);
        return Dispatch(&request);
    }
    bool Exists(ZatOBJID id) {
        GetObjectByIDRequest request;
        request.m_objectId = id;
        return Dispatch(&request);
    }

    // Outlives the objects, which TearDown destroys.
    std::vector<std::string> m_journal;
    std::unique_ptr<ZatGameObjInterface> m_gameObjects;
};

TEST_F(GameObjLife, MessagesToUnknownObjectsAreNotHandled) {
    Add(7);
    MsgGetKOT kot;
    EXPECT_FALSE(Send(8, kot));
    EXPECT_TRUE(Send(7, kot));
    EXPECT_EQ(m_gameObjects->GetObjectMap().size(), 1u);
}

TEST_F(GameObjLife, DeleteQueueWaitsThirtySecondsOfUnpausedGameTime) {
    Add(7);
    m_gameObjects->Run(1000, kFrame);
    MsgMoveToDeleteQueue move;
    EXPECT_TRUE(Send(7, move));
    EXPECT_FALSE(Exists(7));
    EXPECT_TRUE(InDeleteQueue(7));
    EXPECT_FALSE(InDeleteQueue(0));

    m_gameObjects->Run(31000, kFrame);  // exactly 30 s: not yet
    EXPECT_TRUE(InDeleteQueue(7));
    m_gameObjects->Run(40000, 0.0f);  // paused
    EXPECT_TRUE(InDeleteQueue(7));
    m_gameObjects->Run(40000, kFrame);
    EXPECT_FALSE(InDeleteQueue(7));
    EXPECT_TRUE(m_gameObjects->GetDeleteQueue().empty());
}

TEST_F(GameObjLife, RestoredObjectsLiveOnAndRejoinTheirGroups) {
    ZatGameObj* object = Add(7);
    MsgAddObjectToGroup add;
    add.group = u"a";
    EXPECT_TRUE(Send(7, add));
    add.group = u"b";
    EXPECT_TRUE(Send(7, add));
    EXPECT_TRUE(Send(7, add));  // already a member: the name is not repeated
    EXPECT_EQ(object->GetGroupList(), u"a;b");

    MsgMoveToDeleteQueue move;
    ASSERT_TRUE(Send(7, move));
    EXPECT_TRUE(m_gameObjects->GetGroups().at(u"a").empty());  // the name stays
    EXPECT_TRUE(m_gameObjects->GetGroups().at(u"b").empty());
    MsgRestoreFromDeleteQueue restore;
    ASSERT_TRUE(Send(7, restore));
    EXPECT_TRUE(Exists(7));
    EXPECT_EQ(m_gameObjects->GetGroups().at(u"a"), std::set<ZatOBJID>{7});
    m_gameObjects->Run(100000, kFrame);
    EXPECT_TRUE(Exists(7));

    MsgRemoveObjectFromGroup remove;
    remove.group = u"a";
    EXPECT_TRUE(Send(7, remove));
    EXPECT_EQ(object->GetGroupList(), u"b");
    remove.group = u"c";  // not a member: nothing changes
    EXPECT_TRUE(Send(7, remove));
    EXPECT_EQ(object->GetGroupList(), u"b");
    remove.group = u"b";
    EXPECT_TRUE(Send(7, remove));
    EXPECT_EQ(object->GetGroupList(), u"");

    add.group = u"a";  // an unknown object changes nothing
    Send(99, add);
    EXPECT_EQ(m_gameObjects->GetGroups().at(u"a"), std::set<ZatOBJID>{});
}

TEST_F(GameObjLife, GroupQueriesLeaveOutSelfAndSpawnersOnlyWhenAsked) {
    Add(1);
    Add(2, 176);  // a spawner
    Add(3);
    for (ZatOBJID id : {1, 2, 3}) m_gameObjects->AddObjectToGroup(id, u"g");
    MsgGetObjectsInGroup query;
    query.group = u"g";
    EXPECT_TRUE(Send(1, query));
    EXPECT_EQ(query.objects, (std::vector<ZatOBJID>{1, 2, 3}));
    query.ignoreSelf = true;
    query.ignoreSpawners = true;
    EXPECT_TRUE(Send(1, query));
    EXPECT_EQ(query.objects, (std::vector<ZatOBJID>{3}));
    query.group = u"none";
    EXPECT_FALSE(Send(1, query));
    EXPECT_TRUE(query.objects.empty());
}

TEST_F(GameObjLife, DestructionClearsTheLocalCharacterProxiesAndQueuedEvents) {
    std::vector<std::string>& journal = m_journal;
    Add(5, kNoTemplate, &journal, "C");
    m_gameObjects->SetLocalCharacterID(5);
    ZatGameObjProxy proxy(5, nullptr);
    NameValue variables;
    proxy.m_variables = &variables;
    ASSERT_EQ(proxy.m_registeredId, 5u);
    m_gameObjects->PostMessage(1.0f, MsgGetKOT::CreateEvent(5));
    m_gameObjects->PostMessage(1.0f, MsgGetKOT::CreateEvent(6));
    m_gameObjects->PostMessage(1.0f, NewGameObjMessage5033());

    GameObjMessage5012 remove(5);
    EXPECT_TRUE(Dispatch(&remove));
    EXPECT_EQ(journal, (std::vector<std::string>{"C:detach", "C:shutdown"}));
    GetLocalCharacterIDRequest local;
    EXPECT_TRUE(Dispatch(&local));
    EXPECT_EQ(local.m_objectId, 0u);
    EXPECT_EQ(proxy.m_registeredId, 0u);
    EXPECT_EQ(proxy.m_variables, nullptr);
    EXPECT_EQ(m_gameObjects->m_proxies.count(5), 0u);
    EXPECT_EQ(m_gameObjects->m_queue.Size(), 2u);  // the event for 5 is gone
    EXPECT_FALSE(Dispatch(&remove));               // gone already
    GameObjMessage5012 none(0);
    EXPECT_TRUE(Dispatch(&none));
}

TEST_F(GameObjLife, ServerObjectsGoTheZoneControlObjectWithThem) {
    Add(kZoneControlObjectId);
    Add(0x0400000000000001ull);  // bit 58: made by the client
    Add(0x8000000000000002ull);
    Add(12);
    GetZoneControlIDRequest zone;
    Dispatch(&zone);
    EXPECT_EQ(zone.m_objectId, kZoneControlObjectId);
    MsgMoveToDeleteQueue move;
    Send(12, move);

    DeleteServerObjectsRequest request;
    EXPECT_TRUE(Dispatch(&request));
    EXPECT_FALSE(Exists(kZoneControlObjectId));
    EXPECT_FALSE(InDeleteQueue(12));
    EXPECT_TRUE(Exists(0x0400000000000001ull));
    EXPECT_TRUE(Exists(0x8000000000000002ull));
    Dispatch(&zone);
    EXPECT_EQ(zone.m_objectId, 0u);
    CountObjectsRequest count;
    EXPECT_TRUE(Dispatch(&count));
    EXPECT_EQ(count.m_count, 2u);
}

TEST_F(GameObjLife, FrameUpdateRunsTheControlledObjectLastAndPostedRequestsInTheNextFrame) {
    std::vector<std::string>& journal = m_journal;
    Add(3, kNoTemplate, &journal, "three");
    Add(4, kNoTemplate, &journal, "four");
    Add(5, kNoTemplate, &journal, "five");
    m_gameObjects->SetLocalCharacterID(4);
    m_gameObjects->Run(10, kFrame);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal.back(), "four:update");

    // A request posted while the queue drains waits for the next frame.
    struct Poster : GameObjListener {
        ZatGameObjInterface* gameObjects = nullptr;
        int calls = 0;
        void OnNotify(std::uint32_t word) override {
            ++calls;
            if (calls == 1) gameObjects->PostMessage(1.0f, new NotifyListenersRequest(word));
        }
    } poster;
    poster.gameObjects = m_gameObjects.get();
    SetListenerRequest listen;
    listen.m_key = 1;
    listen.m_listener = &poster;
    listen.m_add = true;
    Dispatch(&listen);
    m_gameObjects->PostMessage(1.0f, new NotifyListenersRequest(9));
    m_gameObjects->Run(20, 0.0f);
    EXPECT_EQ(poster.calls, 0);
    m_gameObjects->Run(30, kFrame);
    EXPECT_EQ(poster.calls, 1);
    m_gameObjects->Run(40, kFrame);
    EXPECT_EQ(poster.calls, 2);

    // Switched off, the objects are not updated.
    journal.clear();
    SetUpdateObjectsRequest off(false);
    EXPECT_FALSE(Dispatch(&off));
    m_gameObjects->Run(50, kFrame);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameObjLife, ObjectsDestroyedDuringTheUpdateAreSkippedAndOutliveTheirOwnCall) {
    ZatGameObj* first = Add(1);
    Add(2);
    Add(3);
    // Whichever object updates first destroys all three, itself included.
    int updates = 0;
    for (ZatOBJID id : {1, 2, 3}) {
        auto* component = static_cast<RecordingComponent*>(m_gameObjects->FindObject(id)->GetComponents()[0]);
        component->m_onUpdate = [this, &updates] {
            ++updates;
            for (ZatOBJID victim : {1, 2, 3}) m_gameObjects->DestroyObjectById(victim);
        };
    }
    (void)first;
    m_gameObjects->Run(10, kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(m_gameObjects->GetObjectMap().empty());
}

TEST_F(GameObjLife, DisplayNames) {
    GameObjMessage5057 request(u"Builder", 0);
    EXPECT_TRUE(Dispatch(&request));
    EXPECT_EQ(request.m_displayName, u"Builder");
    request.m_level = 6;
    Dispatch(&request);
    EXPECT_EQ(request.m_displayName, u"[GM]Builder");
    request.m_name = std::u16string(50, u'x');
    Dispatch(&request);
    EXPECT_EQ(request.m_displayName, u"[GM]" + std::u16string(37, u'x'));
    request.m_name = u"Builder";
    request.m_level = 2;  // no local character that is a game master
    Dispatch(&request);
    EXPECT_EQ(request.m_displayName, u"UI_ROZEVOR");
}

TEST_F(GameObjLife, NameDumpStaysInTheLogFolderAndSkipsEmptyNames) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gameobj_dump_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    m_gameObjects->m_dumpFolder = win::WindowsPath(folder.string());
    Add(1)->SetName(u"Stromling");
    Add(2);
    DumpObjectNamesRequest dump("names.txt");
    EXPECT_FALSE(Dispatch(&dump));
    std::ifstream in(folder / "names.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Object: Stromling\n");

    LoggerCapture log;
    for (const char* bad : {"../names.txt", "sub/names.txt", "..", "", "c:names.txt"}) {
        DumpObjectNamesRequest outside(bad);
        Dispatch(&outside);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "names.txt"));
    EXPECT_TRUE(log.Contains("object names not dumped"));
    std::filesystem::remove_all(folder);
}

TEST_F(GameObjLife, TemplateCollectionAllObjectsAndScope) {
    std::vector<std::string>& journal = m_journal;
    Add(1, 30, &journal, "one");
    Add(2, 31);
    Add(3, 30);
    GameObjMessage5038 collect(30);
    EXPECT_TRUE(Dispatch(&collect));
    EXPECT_EQ(collect.m_result, (std::set<std::uint64_t>{1, 3}));
    GameObjMessage5038 none(-1);
    Dispatch(&none);
    EXPECT_TRUE(none.m_result.empty());

    GetAllObjectsRequest all;
    EXPECT_TRUE(Dispatch(&all));
    EXPECT_EQ(all.m_objects.size(), 3u);

    SetObjectScopeRequest enter(true, 1);
    EXPECT_FALSE(Dispatch(&enter));
    EXPECT_TRUE(m_gameObjects->FindObject(1)->IsInScope());
    RefreshScopeRequest leave(false);
    EXPECT_FALSE(Dispatch(&leave));
    EXPECT_FALSE(m_gameObjects->FindObject(1)->IsInScope());
    EXPECT_EQ(journal, (std::vector<std::string>{"one:enter", "one:leave"}));
}

TEST_F(GameObjLife, ServiceRequests) {
    GameObjMessage5002 sphere;
    sphere.m_radius = 1000.0f;
    EXPECT_TRUE(Dispatch(&sphere));
    EXPECT_TRUE(sphere.m_result.empty());

    UserModelPathsRequest paths;
    paths.m_modelId = 123456789;
    EXPECT_TRUE(Dispatch(&paths));
    EXPECT_EQ(paths.m_scenePath, "BrickModels\\UserMade\\789\\00000000000123456789.nif");
    EXPECT_EQ(paths.m_physicsPath, "BrickModels\\UserMade\\789\\00000000000123456789.hkx");
    EXPECT_EQ(paths.m_brickModelPath, "BrickModels\\UserMade\\789\\00000000000123456789.kbml");

    // Relations: a set replaces the record, the last B of an A removes A.
    GameObjMessage5048 set;
    set.m_id1 = 1;
    set.m_id2 = 2;
    set.m_id3 = 0;
    EXPECT_FALSE(Dispatch(&set));
    set.m_id3 = 9;
    EXPECT_TRUE(Dispatch(&set));
    m_gameObjects->m_relations[1][2].entries.insert(77);
    EXPECT_TRUE(Dispatch(&set));
    GetRelationSetRequest entries;
    entries.m_idA = 1;
    entries.m_idB = 2;
    EXPECT_TRUE(Dispatch(&entries));
    EXPECT_TRUE(entries.m_set.empty());
    GetRelationIdRequest idC;
    idC.m_idA = 1;
    idC.m_idB = 2;
    EXPECT_TRUE(Dispatch(&idC));
    EXPECT_EQ(idC.m_idC, 9u);
    RemoveRelationRequest remove;
    remove.m_idA = 1;
    remove.m_idB = 2;
    EXPECT_TRUE(Dispatch(&remove));
    EXPECT_EQ(m_gameObjects->m_relations.count(1), 0u);
    EXPECT_FALSE(Dispatch(&remove));

    // Listeners: a null add removes the key; the word 0 calls nobody; a
    // listener that removes another during the call is safe.
    struct Counter : GameObjListener {
        ZatGameObjInterface* gameObjects = nullptr;
        int calls = 0;
        void OnNotify(std::uint32_t) override {
            ++calls;
            gameObjects->m_listeners.clear();
        }
    } first, second;
    first.gameObjects = second.gameObjects = m_gameObjects.get();
    SetListenerRequest listen;
    listen.m_add = true;
    listen.m_key = 1;
    listen.m_listener = &first;
    Dispatch(&listen);
    listen.m_key = 2;
    listen.m_listener = &second;
    Dispatch(&listen);
    NotifyListenersRequest zero(0);
    EXPECT_TRUE(Dispatch(&zero));
    EXPECT_EQ(first.calls + second.calls, 0);
    NotifyListenersRequest word(3);
    Dispatch(&word);
    EXPECT_EQ(first.calls + second.calls, 1);
    listen.m_listener = nullptr;
    Dispatch(&listen);
    EXPECT_TRUE(m_gameObjects->m_listeners.empty());

    InterfaceMessage unused(5016);
    EXPECT_FALSE(Dispatch(&unused));
    InterfaceMessage reserved(5060);
    EXPECT_TRUE(Dispatch(&reserved));
}

}  // namespace

namespace {

TEST_F(GameObjLife, ControlledObjectIsThePossessedOneUnlessTheLevelEditorControls) {
    ZatGameObj* character = Add(4);
    m_gameObjects->SetLocalCharacterID(4);
    auto* component = static_cast<RecordingComponent*>(character->GetComponents()[0]);
    const MsgGetPossessedObject prototype;
    component->RegisterMessageHandler(&prototype, nullptr, false);
    component->m_onMessage = [](GameMessage& message) {
        if (message.messageID != MsgGetPossessedObject::kId) return false;
        static_cast<MsgGetPossessedObject&>(message).possessedObject = 9;
        return true;
    };
    GetControlledIDRequest controlled;
    EXPECT_TRUE(Dispatch(&controlled));
    EXPECT_EQ(controlled.m_objectId, 9u);

    bool editing = true;
    ScopedAnsweringInterface level(ZAT_MAIN_INTERFACE_LEVEL, [&](InterfaceMessage* message) {
        return message->m_id == 7037 && editing;
    });
    GetControlledIDRequest duringEdit;
    duringEdit.m_objectId = 4;
    EXPECT_FALSE(Dispatch(&duringEdit));
    EXPECT_EQ(duringEdit.m_objectId, 4u);
}

TEST_F(GameObjLife, InfoLinesAndDeletingEveryObject) {
    Add(4)->SetName(u"Hero");
    Add(5);
    m_gameObjects->SetLocalCharacterID(4);
    std::u16string info;
    m_gameObjects->AppendInfo(info);
    EXPECT_NE(info.find(u"Current character: 4"), std::u16string::npos);
    EXPECT_NE(info.find(u"Num objects: 2"), std::u16string::npos);
    EXPECT_NE(info.find(u"Name: Hero"), std::u16string::npos);
    EXPECT_NE(info.find(u"Location: 0.00, 0.00, 0.00"), std::u16string::npos);

    MsgMoveToDeleteQueue move;
    Send(5, move);
    GameObjRequest5000 all;
    EXPECT_TRUE(Dispatch(&all));
    EXPECT_TRUE(m_gameObjects->GetObjectMap().empty());
    EXPECT_TRUE(m_gameObjects->GetDeleteQueue().empty());
    GetLocalCharacterIDRequest local;
    Dispatch(&local);
    EXPECT_EQ(local.m_objectId, 0u);
}

TEST(GameObjPurge, OnlyTheObjectsEventsLeaveAndTheRestKeepTheirOrder) {
    MessageQueue queue;
    auto post = [&queue](float priority, InterfaceMessage* message) {
        TimedMessage entry;
        entry.priority = priority;
        entry.message = message;
        queue.Push(entry);
    };
    post(1.0f, MsgGetKOT::CreateEvent(5));
    post(2.0f, new CountObjectsRequest());
    post(3.0f, MsgGetKOT::CreateEvent(6));
    post(0.5f, MsgGetKOT::CreateEvent(5));
    ZatGameObjInterface::PurgeObjectMessages(queue, 5);
    ASSERT_EQ(queue.Size(), 2u);
    std::unique_ptr<InterfaceMessage> first(queue.Pop());
    std::unique_ptr<InterfaceMessage> second(queue.Pop());
    EXPECT_EQ(first->m_id, MessageEventBase::kId);
    EXPECT_EQ(static_cast<MessageEventBase&>(*first).m_target, 6u);
    EXPECT_EQ(second->m_id, CountObjectsRequest::kId);
}

}  // namespace

namespace {

struct ReloadCounter : RegisteredObject {
    void Notify() override { ++reloads; }
    int reloads = 0;
};

TEST_F(GameObjLife, ReloadingAllTemplateDataReloadsTheRegisteredCaches) {
    ReloadCounter cache;
    m_gameObjects->ReloadTemplateData(0, kNoTemplate);
    EXPECT_EQ(cache.reloads, 1);
    m_gameObjects->ReloadData(0, kNoTemplate);
    EXPECT_EQ(cache.reloads, 2);
    m_gameObjects->ReloadTemplateData(77, 5);  // no such object: nothing
    EXPECT_EQ(cache.reloads, 2);
}

}  // namespace
