#pragma once
// ZatDBInterface, slot 3 of the interface manager: the database itself lives
// with the game-object interface, so this interface holds nothing and only
// claims the messages sent to it. Beside it, the key paths under which query
// results are carried inside a NameValue.
#include <cstdint>
#include <string>

#include "client/core/interface/zat_interface.h"

inline constexpr std::uint32_t kDBInterfaceIndex = 3;

class ZatDBInterface : public ZatInterface {
public:
    bool HandleMessage(InterfaceMessage*) override { return true; }
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return kDBInterfaceIndex; }
    void ReloadData(std::uint64_t, std::int32_t) override {}
};

// The factory that the client's interface table calls to make slot 3.
ZatInterface* CreateZatDBInterface();

// "Result[%u].RowCount", "Result[%u].Row[%u].%s" (or without the column when
// it is null), "Result.Count"; keys longer than 1023 characters are cut.
std::u16string ResultRowCountKey(std::uint32_t result);
std::u16string ResultRowKey(std::uint32_t result, std::uint32_t row, const char16_t* column);
std::u16string ResultCountKey();
// The text after the key's last "."; a key without "." whole.
std::u16string LastKeyComponent(const std::u16string& key);
