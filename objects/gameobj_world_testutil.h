#pragma once
// A small world for the game-object tests: a game-object interface in slot 4
// that knows the objects added to it (5015), hands messages to them (5003)
// and runs the notification requests (5045-5047), and a network interface
// in slot 10 that records what the objects send it (8009, 8022). Also a test
// component that records what it hears.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "objects/zat_component.h"
#include "objects/zat_gameobj.h"

class RecordingComponent : public ZatComponent {
public:
    RecordingComponent(std::uint32_t type, std::int32_t componentId,
                       std::vector<std::string>* journal = nullptr, std::string name = {})
        : ZatComponent(nullptr, componentId), m_type(type), m_journal(journal), m_name(std::move(name)) {}

    std::uint32_t GetComponentType() const override { return m_type; }
    std::uint32_t GetComponentSize() const override { return sizeof(RecordingComponent); }
    bool HandleMessage(GameMessage& message) override;
    void Update(std::uint32_t gameTimeMs, float delta) override;
    void Unserialize(net::BitStream& stream, bool construction) override;
    void OnEnterScope() override { Note("enter"); }
    void OnLeaveScope() override { Note("leave"); }
    void OnObjectEvent() override { Note("reset"); }
    void OnDetach() override {
        Note("detach");
        ZatComponent::OnDetach();
    }
    void Shutdown() override {
        Note("shutdown");
        ZatComponent::Shutdown();
    }

    void Note(const std::string& what) {
        if (m_journal != nullptr) m_journal->push_back(m_name + ":" + what);
    }

    // What the test wants to happen inside HandleMessage and Update.
    std::function<bool(GameMessage&)> m_onMessage;
    std::function<void()> m_onUpdate;
    // Bits the component reads from a replica stream (0: none).
    std::uint32_t m_replicaBits = 0;
    int m_messages = 0;
    int m_updates = 0;

private:
    std::uint32_t m_type;
    std::vector<std::string>* m_journal;
    std::string m_name;
};

class GameObjTestWorld {
public:
    GameObjTestWorld();
    ~GameObjTestWorld();

    // The world does not own the objects.
    void Add(ZatGameObj* object) { m_objects[object->GetObjectID()] = object; }
    void Remove(ZatOBJID id) { m_objects.erase(id); }

    struct SentMessage {
        std::uint32_t messageId;
        ZatOBJID target;
    };
    std::vector<SentMessage> m_sentToServer;
    std::vector<ZatOBJID> m_released;
    // Messages handed to objects through 5003: (target, message id).
    std::vector<std::pair<ZatOBJID, std::uint32_t>> m_delivered;
    std::map<ZatOBJID, ZatGameObj*> m_objects;
    ZatOBJID m_controlled = 0;

private:
    bool AnswerGameObjects(InterfaceMessage* message);
    bool AnswerNetwork(InterfaceMessage* message);

    ScopedAnsweringInterface m_gameObjects;
    ScopedAnsweringInterface m_network;
};
