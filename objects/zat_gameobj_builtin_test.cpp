// The messages an object answers itself.
#include <gtest/gtest.h>

#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/ui/ui_requests.h"
#include "messages/custom/msg_id1239.h"
#include "messages/custom/object_query_messages.h"
#include "messages/custom/stored_config_messages.h"
#include "messages/game_messages.h"
#include "objects/component_sub_handler.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/zat_gameobj.h"

namespace {

// A component that takes every message it is offered.
class Taker : public RecordingComponent {
public:
    explicit Taker(std::uint32_t type = 50, std::int32_t id = 1) : RecordingComponent(type, id) {
        m_onMessage = [](GameMessage&) { return true; };
    }
    void RegisterFor(const GameMessage& prototype) { RegisterMessageHandler(&prototype, nullptr, false); }
};

struct BuiltInFixture {
    BuiltInFixture() : object(new ZatGameObj(7, NameValue(), kNoTemplate, 0)) { world.Add(object); }
    ~BuiltInFixture() {
        world.Remove(7);
        ZatGameObj::Destroy(object);
    }
    Taker* Add(std::uint32_t type = 50, std::int32_t id = 1) {
        auto* component = new Taker(type, id);
        object->AddComponent(component);
        object->AttachComponent(component);
        return component;
    }
    GameObjTestWorld world;
    ZatGameObj* object;
};

TEST(ZatGameObjBuiltIns, RowsThatCountNothingAnswerAndReportNotHandled) {
    BuiltInFixture f;
    Taker* render = f.Add(2, 40);
    f.object->EnterScope();

    MsgGetObjectInScope scope;
    EXPECT_EQ(f.object->HandleMessage(scope), 0u);
    EXPECT_TRUE(scope.inscope);

    MsgHasComponentType has;
    has.iComponent = 2;
    EXPECT_EQ(f.object->HandleMessage(has), 0u);
    EXPECT_TRUE(has.bHasComponent);

    MsgShowsNametag nametag;
    nametag.bShow = true;
    EXPECT_EQ(f.object->HandleMessage(nametag), 0u);
    EXPECT_FALSE(nametag.bShow);

    MsgGetUpdatesWithParentPosition updates;
    EXPECT_EQ(f.object->HandleMessage(updates), 0u);

    MsgGetComponentTemplateID templateId;
    templateId.iComponent = 2;
    EXPECT_EQ(f.object->HandleMessage(templateId), 0u);
    EXPECT_FALSE(templateId.bFailed);
    EXPECT_EQ(templateId.iTemplateID, 40);
    templateId.iComponent = 3;
    f.object->HandleMessage(templateId);
    EXPECT_TRUE(templateId.bFailed);

    // None of these rows reaches a component, registered or not.
    render->RegisterFor(MsgGetObjectInScope());
    f.object->HandleMessage(scope);
    EXPECT_EQ(render->m_messages, 0);
}

TEST(ZatGameObjBuiltIns, WorldStateChangeReachesComponentsBeforeItIsStored) {
    BuiltInFixture f;
    Taker* a = f.Add();
    a->RegisterFor(MsgChangeObjectWorldState());
    std::int32_t seenState = -1;
    a->m_onMessage = [&](GameMessage&) {
        seenState = f.object->GetObjectWorldState();
        return true;
    };
    MsgChangeObjectWorldState change;
    change.newState = static_cast<decltype(change.newState)>(0);  // unchanged
    EXPECT_EQ(f.object->HandleMessage(change), 0u);
    EXPECT_EQ(a->m_messages, 0);
    change.newState = static_cast<decltype(change.newState)>(1);
    EXPECT_EQ(f.object->HandleMessage(change), 2u);
    EXPECT_EQ(seenState, 0);
    EXPECT_EQ(f.object->GetObjectWorldState(), 1);
    MsgGetObjectWorldState get;
    EXPECT_EQ(f.object->HandleMessage(get), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(get.objState), 1);
}

class KeyedHandler : public ComponentSubHandler {
public:
    static constexpr std::int32_t kSubHandlerId = 12;
    std::uint32_t GetSize() const override { return sizeof(KeyedHandler); }
};

TEST(ZatGameObjBuiltIns, SubHandlerRemovalByComponentTypeInRangeOnly) {
    BuiltInFixture f;
    Taker* ui = f.Add(115);
    KeyedHandler* slot = nullptr;
    ASSERT_TRUE(ui->AddSubHandler(slot));

    MsgId1668 outOfRange;
    outOfRange.iComponentType = 117;
    outOfRange.iSubHandlerKey = 12;
    EXPECT_EQ(f.object->HandleMessage(outOfRange), 0u);
    outOfRange.iComponentType = -2;
    EXPECT_EQ(f.object->HandleMessage(outOfRange), 0u);
    EXPECT_EQ(ui->GetSubHandlerCount(), 1u);

    MsgId1668 remove;
    remove.iComponentType = 115;
    remove.iSubHandlerKey = 12;
    EXPECT_EQ(f.object->HandleMessage(remove), 1u);
    EXPECT_EQ(ui->m_messages, 1);
    ComponentSubHandler* found = nullptr;
    EXPECT_FALSE(ui->FindSubHandler(12, found));
    EXPECT_EQ(found, nullptr);
}

TEST(ZatGameObjBuiltIns, RunTimeComponentIsTakenOnceAndNullIsRefused) {
    BuiltInFixture f;
    MsgId1239 none;
    EXPECT_EQ(f.object->HandleMessage(none), 0u);
    EXPECT_TRUE(f.object->GetComponents().empty());

    MsgId1239 add;
    auto* component = new Taker(9, 3);
    add.component = component;
    f.object->HandleMessage(add);
    EXPECT_EQ(add.component, nullptr);
    ASSERT_EQ(f.object->GetComponents(), std::vector<ZatComponent*>{component});
    EXPECT_EQ(component->GetOwner(), f.object);
    f.object->HandleMessage(add);  // nothing left to take
    EXPECT_EQ(f.object->GetComponents().size(), 1u);
}

TEST(ZatGameObjBuiltIns, DescriptionTypesChildrenAndConfiguration) {
    BuiltInFixture f;
    f.object->SetName(u"Pipe");
    f.Add(2);
    f.Add(7);
    MsgId66 describe;
    EXPECT_EQ(f.object->HandleMessage(describe), 1u);
    EXPECT_EQ(describe.configData.GetWStringValue(u"name"), u"Pipe");
    EXPECT_EQ(describe.configData.GetInt32Value(u"template"), -1);
    EXPECT_EQ(describe.configData.GetInt64Value(u"objid"), 7);
    MsgId940 types;
    EXPECT_EQ(f.object->HandleMessage(types), 0u);
    EXPECT_EQ(types.componentTypes, (std::vector<std::uint32_t>{2, 7}));
    MsgChildLoaded child;
    child.childID = 40;
    f.object->HandleMessage(child);
    MsgId619 children;
    EXPECT_EQ(f.object->HandleMessage(children), 1u);
    EXPECT_EQ(children.children, (std::set<std::uint64_t>{40}));
    const GameMessage prototype(1000, 0x40);
    Taker* first = f.Add(9);
    Taker* sameType = f.Add(9);
    Taker* other = f.Add(4);
    for (Taker* t : {first, sameType, other}) t->RegisterFor(prototype);
    MsgId1639 registered;
    registered.messageId = 1000;
    EXPECT_EQ(f.object->HandleMessage(registered), 1u);
    EXPECT_EQ(registered.components, (std::map<std::uint32_t, ZatComponent*>{{9, first}, {4, other}}));
    MsgId1679 config;
    EXPECT_EQ(f.object->HandleMessage(config), 1u);
    EXPECT_EQ(config.config, &f.object->GetConfig());
}

TEST(ZatGameObjBuiltIns, StoredConfigurationWholeOneKeyOrNone) {
    BuiltInFixture f;
    MsgSetStoredConfigData set;
    set.configData.SetInt32(u"spawn", 4);
    set.configData.SetWString(u"label", u"gate");
    EXPECT_EQ(f.object->HandleMessage(set), 1u);
    MsgGetStoredConfigData all;
    all.configData.SetBool(u"stale", true);
    EXPECT_EQ(f.object->HandleMessage(all), 1u);
    EXPECT_EQ(all.configData.Count(), 2);
    EXPECT_FALSE(all.configData.Has(u"stale"));
    MsgGetStoredConfigData one;
    one.optionalKey = u"spawn";
    f.object->HandleMessage(one);
    EXPECT_EQ(one.configData.Count(), 1);
    EXPECT_EQ(one.configData.GetInt32Value(u"spawn"), 4);
    MsgGetStoredConfigData absent;
    absent.optionalKey = u"missing";
    f.object->HandleMessage(absent);
    EXPECT_EQ(absent.configData.Count(), 0);
}

TEST(ZatGameObjBuiltIns, ParentAndChildRows) {
    BuiltInFixture f;
    ZatGameObj parent(20, NameValue(), kNoTemplate, 0);
    f.world.Add(&parent);
    MsgSetParentObj set;
    set.objIDParent = 20;
    EXPECT_EQ(f.object->HandleMessage(set), 1u);
    EXPECT_EQ(parent.GetChildren(), (std::set<ZatOBJID>{7}));
    f.world.m_delivered.clear();
    f.object->HandleMessage(set);  // the same parent: nothing sent
    EXPECT_TRUE(f.world.m_delivered.empty());

    MsgGetParentObj get;
    EXPECT_EQ(f.object->HandleMessage(get), 1u);
    EXPECT_EQ(get.objIDParent, 20u);

    MsgParentRemoved removed;
    removed.parentID = 20;
    f.object->HandleMessage(removed);
    EXPECT_EQ(f.object->GetParentID(), 0u);
    f.world.Remove(20);
}

TEST(ZatGameObjBuiltIns, CharacterNameChangeReachesComponentsBeforeTheUI) {
    BuiltInFixture f;
    f.object->SetIsCharacter(true);
    std::vector<std::string> order;
    ScopedAnsweringInterface ui(ZAT_MAIN_INTERFACE_UI, [&order](InterfaceMessage* message) {
        if (message->m_id == UISendMessageRequest::kId) {
            order.push_back("ui:" + static_cast<UISendMessageRequest*>(message)->m_function);
        }
        return true;
    });
    Taker* a = f.Add();
    a->RegisterFor(MsgSetName());
    a->m_onMessage = [&order](GameMessage&) {
        order.push_back("component");
        return true;
    };
    MsgSetName set;
    set.name = u"Nova";
    EXPECT_EQ(f.object->HandleMessage(set), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"component", "ui:PlayerNameChange"}));
}

TEST(ZatGameObjBuiltIns, NameRowsAndDisplayNameOfACharacter) {
    BuiltInFixture f;
    MsgSetName set;
    set.name = u"Stromling";
    Taker* a = f.Add();
    a->RegisterFor(MsgSetName());
    EXPECT_EQ(f.object->HandleMessage(set), 2u);  // the object and the component
    MsgGetName get;
    EXPECT_EQ(f.object->HandleMessage(get), 1u);
    EXPECT_EQ(get.name, u"Stromling");
    MsgGetDisplayName display;
    EXPECT_EQ(f.object->HandleMessage(display), 1u);
    EXPECT_EQ(display.name, u"Stromling");

    // A character whose GM level nobody answers: not handled, answer untouched.
    f.object->SetIsCharacter(true);
    MsgGetDisplayName unanswered;
    unanswered.name = u"keep";
    EXPECT_EQ(f.object->HandleMessage(unanswered), 0u);
    EXPECT_EQ(unanswered.name, u"keep");
}

}  // namespace
