#pragma once
// A UI interface for tests: it owns a "HUD" movie, answers movie look-ups
// and records the functions called on it.
#include <string>
#include <vector>

#include "client/core/interface/zat_interface.h"
#include "client/core/ui/ui_value.h"

class FakeUIInterface : public ZatInterface {
public:
    struct Call {
        std::string function;
        std::string movie;
        ui::KitValue argument;
    };

    FakeUIInterface();
    ~FakeUIInterface() override;

    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return 14; }
    void ReloadData(std::uint64_t, std::int32_t) override {}

    ui::Movie* hud;
    std::vector<Call> calls;
    std::vector<std::u16string> pastes;
};
