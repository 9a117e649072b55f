#pragma once
// A UI interface for tests: it owns a "HUD" movie, answers movie look-ups,
// keeps the functions registered for the movies to call (14126 / 14127),
// answers the loading-screen requests and records what reaches it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/core/interface/zat_interface.h"
#include "client/core/ui/ui_callback.h"
#include "client/core/ui/ui_value.h"
#include "client/core/util/member_callback.h"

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

    // Calls a registered function as a movie would; false when the name is
    // not registered.
    bool CallMethod(const std::string& name, const UIValue& args, UIValue& result);

    ui::Movie* hud;
    std::vector<Call> calls;
    std::vector<std::u16string> pastes;
    std::vector<std::uint32_t> requests;  // the id of every request, in order
    std::vector<bool> mouseInside;        // 14087
    std::map<std::string, UICallback> methods;
    // UI call name and bound handler, in registration order.
    std::vector<std::pair<std::string, MemberCallback>> listeners;
    std::uint32_t loadingScreen = 0;  // answer of 14079
    bool answer14081 = false;         // dispatch result of 14081
};
