// Fuzz target for an object's replica data: an object with three components
// that read their own parts reads any input without harm, as construction
// data and as an update; parents are set only to objects that exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/fuzz_seed.h"
#include "messages/message_event.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"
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

class FuzzWorld final : public ZatInterface {
public:
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == GetObjectByIDRequest::kId) {
            auto* request = static_cast<GetObjectByIDRequest*>(message);
            auto it = m_objects.find(request->m_objectId);
            request->m_object = it == m_objects.end() ? nullptr : it->second;
            return request->m_object != nullptr;
        }
        if (message->m_id == MessageEventBase::kId) {
            auto* event = static_cast<MessageEventBase*>(message);
            auto it = m_objects.find(event->m_target);
            return it != m_objects.end() && it->second->HandleMessage(event->GetGameMessage()) != 0;
        }
        return false;
    }
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return ZAT_MAIN_INTERFACE_GAMEOBJ; }
    void ReloadData(std::uint64_t, std::int32_t) override {}

    std::map<ZatOBJID, ZatGameObj*> m_objects;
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
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();
    WriteFuzzSeeds(*argc, *argv, MakeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzWorld* world = [] {
        auto* made = new FuzzWorld;
        ZatInterfaceManager::Get()->RegisterInterface(made);
        return made;
    }();
    for (bool construction : {true, false}) {
        ZatGameObj parent(2, NameValue(), kNoTemplate, 0);
        ZatGameObj child(3, NameValue(), kNoTemplate, 0);
        ZatGameObj object(1, NameValue(), kNoTemplate, 0);
        world->m_objects = {{1, &object}, {2, &parent}, {3, &child}};
        for (std::int32_t id = 0; id < 3; ++id) {
            auto* component = new FuzzReplicaComponent(id);
            object.AddComponent(component);
            object.AttachComponent(component);
        }
        const std::vector<std::uint8_t> input(data, data + size);
        net::BitStream stream = net::BitStream::View(input.data(), input.size());
        object.Unserialize(stream, construction);
        if (stream.GetReadOffset() > stream.GetNumberOfBitsUsed()) std::abort();
        // Parents are only ever set to objects that exist (or to none).
        if (object.GetParentID() > 3 || child.GetParentID() > 3 || parent.GetParentID() > 3) std::abort();
        object.ShutdownComponents();
        world->m_objects.clear();
    }
    return 0;
}
