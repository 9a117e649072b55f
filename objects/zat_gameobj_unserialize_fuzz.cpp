// Fuzz target for an object's replica data and the game-object interface's
// message delivery: an object with three components that read their own
// parts reads any input without harm, as construction data and as an update;
// parents are set only to objects that exist. The unread rest of the input
// then picks game messages (any id, default fields) for random targets,
// handed to the interface as request 5003, with frame updates between them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/fuzz_seed.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/message_event.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"
#include "platform/net/bit_stream.h"

namespace {

// Reads a flag, then (when set) a 32-bit value and a 16-bit count of bytes.
class FuzzReplicaComponent : public ZatComponent {
public:
    explicit FuzzReplicaComponent(std::int32_t id) : ZatComponent(nullptr, id) {}
    std::uint32_t GetComponentType() const override { return 50; }
    std::uint32_t GetComponentSize() const override { return sizeof(FuzzReplicaComponent); }
    void Unserialize(net::BitStream& stream, bool construction) override {
        bool present = false;
        if (!stream.Read(present) || !present) return;
        std::uint32_t value = 0;
        std::uint16_t count = 0;
        if (!stream.Read(value) || !stream.Read(count)) return;
        if (count > stream.GetNumberOfUnreadBits() / 8) return;
        std::vector<std::uint8_t> bytes(count);
        stream.ReadBytes(bytes.data(), bytes.size());
    }
};

FuzzSeed SeedOf(const net::BitStream& stream) { return stream.Bytes(); }

std::vector<FuzzSeed> MakeSeeds() {
    std::vector<FuzzSeed> seeds;
    net::BitStream plain;
    plain.Write(false);
    for (int i = 0; i < 3; ++i) plain.Write(false);
    seeds.push_back(SeedOf(plain));

    net::BitStream family;
    family.Write(true);
    family.Write(true);
    family.Write(ZatOBJID{2});
    family.Write(true);
    family.Write(true);
    family.Write(std::uint16_t{2});
    family.Write(ZatOBJID{3});
    family.Write(ZatOBJID{4});
    for (int i = 0; i < 3; ++i) {
        family.Write(true);
        family.Write(std::uint32_t(i));
        family.Write(std::uint16_t{2});
        family.Write(std::uint16_t{0xBEEF});
    }
    seeds.push_back(SeedOf(family));

    // Plain replica data, then messages: to the delete queue and back, a
    // group query, a name, a group join and a broadcast.
    net::BitStream messages = plain;
    const std::pair<std::uint8_t, std::uint16_t> events[] = {{1, 167}, {1, 168}, {2, 320},
                                                             {1, 71},  {3, 783}, {0, 812}};
    for (const auto& [target, id] : events) {
        messages.Write(target);
        messages.Write(id);
    }
    seeds.push_back(SeedOf(messages));
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();
    WriteFuzzSeeds(*argc, *argv, MakeSeeds());
    return 0;
}

namespace {

constexpr std::uint32_t kHighestMessageId = 1772;
constexpr int kMostEvents = 64;

// Hands messages chosen by the stream's unread bytes to random targets
// (ids 0 to 5, three of them live), one frame update every eighth.
void SendRandomMessages(ZatGameObjInterface& gameObjects, net::BitStream& stream) {
    for (int n = 0; n < kMostEvents; ++n) {
        std::uint8_t target = 0;
        std::uint16_t id = 0;
        if (!stream.Read(target) || !stream.Read(id)) return;
        const GameMessageDescriptor* descriptor =
            GameMessageRegistry::Get().FindByID(id % (kHighestMessageId + 1));
        if (descriptor == nullptr) continue;
        std::unique_ptr<MessageEventBase> event(descriptor->Create(target % 6));
        if (event == nullptr) continue;
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, event.get());
        if (n % 8 == 7) gameObjects.Run(static_cast<std::uint32_t>(n) * 5000, 0.016f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ZatGameObjInterface* gameObjects = [] {
        auto* made = new ZatGameObjInterface;
        ZatInterfaceManager::Get()->RegisterInterface(made);
        return made;
    }();
    for (bool construction : {true, false}) {
        auto owned = std::make_unique<ZatGameObj>(1, NameValue(), kNoTemplate, 0);
        ZatGameObj& object = *owned;
        for (std::int32_t id = 0; id < 3; ++id) {
            auto* component = new FuzzReplicaComponent(id);
            object.AddComponent(component);
            object.AttachComponent(component);
        }
        gameObjects->AddObject(std::move(owned));
        gameObjects->AddObject(std::make_unique<ZatGameObj>(2, NameValue(), kNoTemplate, 0));
        gameObjects->AddObject(std::make_unique<ZatGameObj>(3, NameValue(), kNoTemplate, 0));
        ZatGameObj& parent = *gameObjects->FindObject(2);
        ZatGameObj& child = *gameObjects->FindObject(3);
        const std::vector<std::uint8_t> input(data, data + size);
        net::BitStream stream = net::BitStream::View(input.data(), input.size());
        object.Unserialize(stream, construction);
        if (stream.GetReadOffset() > stream.GetNumberOfBitsUsed()) std::abort();
        // Parents are only ever set to objects that exist (or to none).
        if (object.GetParentID() > 3 || child.GetParentID() > 3 || parent.GetParentID() > 3) std::abort();
        SendRandomMessages(*gameObjects, stream);
        gameObjects->DestroyAllObjects();
        gameObjects->m_queue.DeleteAll();
    }
    return 0;
}
