#pragma once
// Fixtures for the generated-geometry tests: a render interface that keeps
// what is posted to it, and a physics interface that answers the world
// request with a world of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/interface/interface_message.h"
#include "client/core/requests/request_forward.h"
#include "engine/main/object.h"
#include "platform/physics/pe_world.h"

// Takes slot 15 (or another) for its life; Take() empties the queue in order.
class PostedRequests {
public:
    explicit PostedRequests(std::uint32_t index = 15);
    std::vector<std::unique_ptr<InterfaceMessage>> Take();
    // The ids of Take(), for quick checks.
    std::vector<std::uint32_t> TakeIds();

    // Answers of the synchronous requests: the last one sent of each id.
    std::vector<std::uint32_t> sent;
    std::uint32_t answerWidth = 800;
    std::uint32_t answerHeight = 600;

private:
    ScopedAnsweringInterface m_interface;
};

// Takes slot 1 as the resource manager: numbers the load requests (from 100)
// and keeps them, and notes cancelled ids. Complete() calls a load's callback
// with an object, as the resource manager's main-thread step would.
class FakeTextureLoads {
public:
    struct Load {
        std::uint32_t id;
        std::string path;
        ResMgrCompletionCallback callback;
        void* context;
    };
    FakeTextureLoads();
    void Complete(const Load& load, NiObject* loaded);

    std::vector<Load> loads;
    std::vector<std::uint32_t> cancelled;

private:
    std::uint32_t m_nextId = 100;
    ScopedAnsweringInterface m_interface;
};

// Takes slot 5 and answers request 9000 with its world.
class PhysicsWorldAnswer {
public:
    PhysicsWorldAnswer();
    PeWorld world;

private:
    ScopedAnsweringInterface m_interface;
};
