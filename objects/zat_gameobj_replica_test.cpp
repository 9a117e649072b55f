// The object's replica data: the parent and children block, its checks, and
// construction data held back while components load.
#include <gtest/gtest.h>

#include <vector>

#include "client/core/log/global_log_capture_testutil.h"
#include "client/core/namevalue/namevalue.h"
#include "messages/custom/msg_id779.h"
#include "messages/game_messages.h"
#include "objects/gameobj_world_testutil.h"
#include "objects/zat_gameobj.h"
#include "platform/net/bit_stream.h"

namespace {

struct OwnDataBlock {
    bool parentBlock = false;
    bool parentGiven = false;
    ZatOBJID parent = 0;
    bool updatesWithParent = false;
    bool childrenBlock = false;
    std::vector<ZatOBJID> children;
};

net::BitStream WriteOwnData(const OwnDataBlock& block) {
    net::BitStream stream;
    stream.Write(block.parentBlock);
    if (block.parentBlock) {
        stream.Write(block.parentGiven);
        if (block.parentGiven) {
            stream.Write(block.parent);
            stream.Write(block.updatesWithParent);
        }
        stream.Write(block.childrenBlock);
        if (block.childrenBlock) {
            stream.Write(static_cast<std::uint16_t>(block.children.size()));
            for (ZatOBJID child : block.children) stream.Write(child);
        }
    }
    return stream;
}

TEST(ZatGameObjReplica, ParentAndChildrenBlockSetsParentsBothWays) {
    GameObjTestWorld world;
    ZatGameObj parent(20, NameValue(), kNoTemplate, 0);
    ZatGameObj object(10, NameValue(), 33, 0);
    ZatGameObj child(30, NameValue(), kNoTemplate, 0);
    for (ZatGameObj* o : {&parent, &object, &child}) world.Add(o);

    net::BitStream stream = WriteOwnData({true, true, 20, true, true, {30, 99}});
    EXPECT_TRUE(object.UnserializeOwnData(stream));
    EXPECT_EQ(object.GetParentID(), 20u);
    EXPECT_TRUE(object.GetUpdatesWithParentPosition());
    EXPECT_EQ(parent.GetChildren(), (std::set<ZatOBJID>{10}));  // told by ChildLoaded
    EXPECT_EQ(child.GetParentID(), 10u);                        // 99 is unknown: skipped
    EXPECT_EQ(object.GetChildren(), (std::set<ZatOBJID>{30}));

    // A known child gets no second SetParentObj.
    world.m_delivered.clear();
    net::BitStream again = WriteOwnData({true, true, 20, true, true, {30}});
    EXPECT_TRUE(object.UnserializeOwnData(again));
    EXPECT_TRUE(world.m_delivered.empty());

    // The parent bit false clears the parent.
    net::BitStream clear = WriteOwnData({true, false, 0, false, false, {}});
    EXPECT_TRUE(object.UnserializeOwnData(clear));
    EXPECT_EQ(object.GetParentID(), 0u);
    EXPECT_TRUE(parent.GetChildren().empty());  // told by ChildDetached
    for (ZatGameObj* o : {&parent, &object, &child}) world.Remove(o->GetObjectID());
}

TEST(ZatGameObjReplica, ShortOrOversizedDataStopsAtTheFirstFailure) {
    GameObjTestWorld world;
    ZatGameObj object(10, NameValue(), kNoTemplate, 0);
    world.Add(&object);
    // Every cut of a full block fails (except where a block ends early).
    const net::BitStream full = WriteOwnData({true, true, 20, false, true, {30, 31}});
    const std::vector<std::uint8_t> bytes = full.Bytes();
    for (std::size_t bits = 0; bits < full.GetNumberOfBitsUsed(); ++bits) {
        net::BitStream cut = net::BitStream::ViewBits(bytes.data(), bits);
        EXPECT_FALSE(object.UnserializeOwnData(cut)) << bits;
    }
    // A child count beyond what the bits left can hold is refused unread.
    net::BitStream huge;
    huge.Write(true);
    huge.Write(false);
    huge.Write(true);
    huge.Write(static_cast<std::uint16_t>(3));
    huge.Write(static_cast<ZatOBJID>(30));
    huge.Write(static_cast<ZatOBJID>(31));
    const std::size_t before = 19;
    EXPECT_FALSE(object.UnserializeOwnData(huge));
    EXPECT_EQ(huge.GetReadOffset(), before);
    world.Remove(10);
}

TEST(ZatGameObjReplica, HeldConstructionDataIsReplacedUpdatesDroppedAndReleaseAppliesIt) {
    GameObjTestWorld world;
    auto* object = new ZatGameObj(10, NameValue(), kNoTemplate, 0);
    world.Add(object);
    class Applier : public RecordingComponent {
    public:
        Applier() : RecordingComponent(50, 1) {}
        void SetOwner(ZatGameObj* owner) override {
            ZatComponent::SetOwner(owner);
            const MsgId779 prototype;
            RegisterMessageHandler(&prototype, nullptr, false);
        }
        bool HandleMessage(GameMessage& message) override {
            if (message.messageID == MsgId779::kId) {
                auto& apply = static_cast<MsgId779&>(message);
                EXPECT_TRUE(apply.bConstruction);
                apply.stream->Read(seen);
            }
            return true;
        }
        std::uint32_t seen = 0;
    };
    auto* applier = new Applier;
    object->AddComponent(applier);
    object->AttachComponent(applier);
    object->AddSerializationHold();
    object->AddSerializationHold();

    net::BitStream first;
    first.Write(std::uint32_t{1});
    object->Unserialize(first, true);
    net::BitStream second;
    second.Write(std::uint8_t{0xAA});  // read past before the copy
    second.Write(std::uint32_t{2});
    std::uint8_t skipped = 0;
    second.Read(skipped);
    object->Unserialize(second, true);
    net::BitStream update;
    update.Write(std::uint32_t{3});
    object->Unserialize(update, false);
    ASSERT_NE(object->GetDeferredConstructionData(), nullptr);
    EXPECT_EQ(object->GetDeferredConstructionData()->GetNumberOfBitsUsed(), 32u);

    object->ReleaseSerializationHold();
    EXPECT_TRUE(world.m_released.empty());  // one hold left
    object->ReleaseSerializationHold();
    EXPECT_EQ(applier->seen, 2u);
    EXPECT_EQ(object->GetDeferredConstructionData(), nullptr);
    EXPECT_EQ(world.m_released, std::vector<ZatOBJID>{10});
    object->ReleaseSerializationHold();  // no hold: nothing
    EXPECT_EQ(world.m_released.size(), 1u);
    world.Remove(10);
    ZatGameObj::Destroy(object);
}

TEST(ZatGameObjReplica, ShortComponentDataIsLoggedWithTheComponentIndex) {
    GameObjTestWorld world;
    ZatGameObj object(10, NameValue(), 4, 0);
    auto* a = new RecordingComponent(50, 11);
    auto* b = new RecordingComponent(50, 12);
    auto* c = new RecordingComponent(50, 13);
    a->m_replicaBits = 1;
    b->m_replicaBits = 8;
    c->m_replicaBits = 1;
    for (auto* component : {a, b, c}) object.AddComponent(component);
    net::BitStream stream = WriteOwnData({});
    stream.Write(true);
    stream.Write(false);  // seven bits short of the second component
    GlobalLogCapture::Clear();
    object.Unserialize(stream, false);
    EXPECT_TRUE(stream.Failed());
    if (GlobalLogCapture::Available()) {
        EXPECT_EQ(
            GlobalLogCapture::AtLevel(5),
            std::vector<std::u16string>{u"Object 10 (4) doesn't have enough data to unserialize - network "
                                        u"mismatch? Occured after component index 1 (12)"});
    }
}

}  // namespace
