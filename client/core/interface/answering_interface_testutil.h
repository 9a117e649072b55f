#pragma once
// An interface for tests whose message handling is a function, registered in
// its slot for the life of the object.
#include <cstdint>
#include <functional>
#include <utility>

#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"

class ScopedAnsweringInterface : public ZatInterface {
public:
    using Handler = std::function<bool(InterfaceMessage*)>;

    // Takes the slot; the slot is emptied again by the destructor.
    ScopedAnsweringInterface(std::uint32_t index, Handler handler);
    ~ScopedAnsweringInterface() override;

    bool HandleMessage(InterfaceMessage* message) override { return m_handler(message); }
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return m_index; }
    void ReloadData(std::uint64_t, std::int32_t) override {}

private:
    std::uint32_t m_index;
    Handler m_handler;
};
