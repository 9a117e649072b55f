#pragma once
// The level interface (slot 8): a thin shell over its implementation object,
// which it creates, hands every sent message to and deletes. Scripts hold it
// as the script type "ZatLevelInterface". The object lives in the engine's
// memory like the other interfaces that scripts hold.
#include <cstddef>
#include <cstdint>

#include "client/core/interface/zat_interface.h"
#include "resources/front/script_bindable.h"

class LevelInterfaceImpl;
struct lua_State;
struct luaL_Reg;

inline constexpr const char* kLevelScriptTypeName = "ZatLevelInterface";
inline constexpr std::uint32_t kLevelInterfaceIndex = 8;

class ZatLevelInterface : public ZatInterface, public ScriptBindable {
public:
    ZatLevelInterface();
    // Deletes the implementation object (and with it its queued messages).
    ~ZatLevelInterface() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    // Passed to the implementation object.
    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t gameTimeMs, float timeDelta) override {}
    void Shutdown() override {}
    // The index the interface stored (8).
    std::uint32_t GetInterfaceIndex() override { return m_interfaceIndex; }
    void ReloadData(std::uint64_t objectId, std::int32_t kot) override {}

    const char* GetScriptTypeName() const override { return kLevelScriptTypeName; }
    // The 14 "LEVEL" methods, from "SetSkyDome" to "ModifyEnvironmentSettings";
    // ended by a pair of nulls.
    const luaL_Reg* GetScriptMethods() const override;
    void* ScriptObject() override { return static_cast<ZatLevelInterface*>(this); }

    LevelInterfaceImpl* GetImpl() const { return m_impl; }

    std::uint32_t m_interfaceIndex = kLevelInterfaceIndex;
    LevelInterfaceImpl* m_impl;
};

// Script method "SetSkyDome" (LEVEL, skydome file name): posts LevelMessage7004
// with the name to the level interface, priority 1.0. No results. A name that
// is not a string posts nothing.
int LevelScriptSetSkyDome(lua_State* state);
