// Script proxies of game objects: "GetObjectByID", the proxy's "GetID" and
// "Exists", and the interface's proxy registry (requests 5026 and 5027), run
// in a real script state.
#include "objects/zat_gameobj_proxy.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/interface/interface_manager.h"
#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/script/script_chunk_testutil.h"
#include "client/core/script_state.h"
#include "objects/gameobj_script_bindings.h"
#include "objects/zat_gameobj.h"
#include "objects/zat_gameobj_interface.h"

namespace {

// An object without components, looked up by id.
std::unique_ptr<ZatGameObj> PlaceholderObject(ZatOBJID id) {
    return std::make_unique<ZatGameObj>(id, NameValue(), kNoTemplate, 0);
}

// The game-object interface, noting the id of every request it is sent.
class RecordingGameObjects : public ZatGameObjInterface {
public:
    bool HandleMessage(InterfaceMessage* message) override {
        handled.push_back(message->m_id);
        return ZatGameObjInterface::HandleMessage(message);
    }
    std::vector<std::uint32_t> handled;
};

class GameObjProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_gameObjects = std::make_unique<RecordingGameObjects>();
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(m_gameObjects.get()));
        m_state = luaL_newstate();
        luaL_openlibs(m_state);
        m_gameObjects->RegisterScriptBindings(m_state);
        ASSERT_EQ(lua_gettop(m_state), 0);
        m_gameObjects->m_objects[42] = PlaceholderObject(42);
        m_gameObjects->m_objects[kZoneControlId] = PlaceholderObject(kZoneControlId);
    }
    void TearDown() override {
        CloseState();
        if (m_gameObjects != nullptr) {
            EXPECT_TRUE(m_gameObjects->m_proxies.empty());  // every proxy went with the state
            ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
        }
    }

    void CloseState() {
        if (m_state != nullptr) lua_close(m_state);  // collects every userdata
        m_state = nullptr;
    }

    // Runs the chunk; the error text, or "" when it ran.
    std::string Run(const std::string& chunk) { return RunScriptChunk(m_state, chunk); }

    // The global's value as text ("<nil>" for nil, booleans as words).
    std::string Global(const char* name) {
        lua_getglobal(m_state, name);
        std::string text;
        if (lua_isboolean(m_state, -1)) {
            text = lua_toboolean(m_state, -1) ? "true" : "false";
        } else {
            text = lua_tostring(m_state, -1) != nullptr ? lua_tostring(m_state, -1) : "<nil>";
        }
        lua_pop(m_state, 1);
        return text;
    }

    ZatGameObjProxy* GlobalProxy(const char* name) {
        lua_getglobal(m_state, name);
        auto* proxy =
            static_cast<ZatGameObjProxy*>(ScriptCheckUserdata(m_state, -1, kGameObjProxyScriptTypeName));
        lua_pop(m_state, 1);
        return proxy;
    }

    std::size_t RegisteredUnder(ZatOBJID id) const { return m_gameObjects->m_proxies.count(id); }

    static constexpr ZatOBJID kZoneControlId = 0x3FFFFFFFFFFFFFFEull;

    std::unique_ptr<RecordingGameObjects> m_gameObjects;
    lua_State* m_state = nullptr;
};

TEST_F(GameObjProxyTest, TypesAndGlobalAreRegistered) {
    EXPECT_EQ(
        Run("m = getmetatable(GAMEOBJ)\n"
            "ok = m.__index == m and type(m.__gc) == 'function' and type(m.GetObjectByID) == 'function'\n"
            "  and m == debug.getregistry().ZatGameObjInterface\n"
            "p = debug.getregistry().ZatGameObjProxy\n"
            "ok = ok and p.__index == p and type(p.__gc) == 'function' and type(p.GetID) == 'function'\n"
            "  and type(p.Exists) == 'function'"),
        "");
    EXPECT_EQ(Global("ok"), "true");
    EXPECT_EQ(m_gameObjects->m_ownedByScript, 0);
    // "GetObjectByID" is the library's first entry.
    ASSERT_NE(m_gameObjects->GetScriptMethods()[0].name, nullptr);
    EXPECT_STREQ(m_gameObjects->GetScriptMethods()[0].name, "GetObjectByID");
    // Registering again reuses the metatable.
    RegisterGameObjProxyMetatable(m_state);
    luaL_getmetatable(m_state, kGameObjProxyScriptTypeName);
    EXPECT_TRUE(lua_rawequal(m_state, -1, -2));
    lua_pop(m_state, 2);
}

TEST_F(GameObjProxyTest, KnownIdGivesARegisteredProxy) {
    EXPECT_EQ(Run("p = GAMEOBJ:GetObjectByID('42')\nid = p:GetID()\nex = p:Exists()\nt = type(id)"), "");
    EXPECT_EQ(Global("id"), "42");
    EXPECT_EQ(Global("t"), "string");
    EXPECT_EQ(Global("ex"), "true");
    ZatGameObjProxy* proxy = GlobalProxy("p");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->m_objectId, 42u);
    EXPECT_EQ(proxy->m_registeredId, 42u);
    EXPECT_EQ(proxy->m_variables, nullptr);
    EXPECT_EQ(proxy->m_ownedByScript, 1);
    ASSERT_EQ(RegisteredUnder(42), 1u);
    EXPECT_EQ(m_gameObjects->m_proxies.find(42)->second, proxy);
    EXPECT_EQ(m_gameObjects->handled, std::vector<std::uint32_t>{5026});
}

TEST_F(GameObjProxyTest, UnknownIdGivesAnUnregisteredProxy) {
    EXPECT_EQ(Run("p = GAMEOBJ:GetObjectByID('7')\nid = p:GetID()\nex = p:Exists()"), "");
    EXPECT_EQ(Global("id"), "7");
    EXPECT_EQ(Global("ex"), "false");
    ZatGameObjProxy* proxy = GlobalProxy("p");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->m_objectId, 7u);
    EXPECT_EQ(proxy->m_registeredId, 0u);
    EXPECT_TRUE(m_gameObjects->m_proxies.empty());
    // Never registered, so its collection sends nothing.
    EXPECT_EQ(Run("p = nil\ncollectgarbage()"), "");
    EXPECT_EQ(m_gameObjects->handled, std::vector<std::uint32_t>{5026});
}

TEST_F(GameObjProxyTest, IdTextIsReadAsSignedDecimal) {
    struct Row {
        const char* argument;  // script expression
        const char* id;        // what GetID answers
        bool exists;
    };
    const Row rows[] = {
        {"'abc'", "0", false},
        {"''", "0", false},
        {"nil", "0", false},
        {"", "0", false},
        {"{}", "0", false},
        {"'  42xyz'", "42", true},
        {"42", "42", true},  // a number is read through its text
        {"'-5'", "-5", false},
        {"'4611686018427387902'", "4611686018427387902", true},    // the zone-control object
        {"'99999999999999999999'", "9223372036854775807", false},  // beyond the range: the limit
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Run(std::string("p = GAMEOBJ:GetObjectByID(") + row.argument +
                      ")\nid = p:GetID()\nex = p:Exists()"),
                  "")
            << row.argument;
        EXPECT_EQ(Global("id"), row.id) << row.argument;
        EXPECT_EQ(Global("ex"), row.exists ? "true" : "false") << row.argument;
    }
    // Called with "." instead of ":" the library is not there to skip: the id
    // text is missing and the proxy names no object.
    EXPECT_EQ(Run("p = GAMEOBJ.GetObjectByID('42')\nid = p:GetID()"), "");
    EXPECT_EQ(Global("id"), "0");
}

TEST_F(GameObjProxyTest, GetIdWritesTheObjectIdAsSignedText) {
    // The registered id plays no part: a proxy whose object is gone still
    // names it.
    auto* proxy = new ZatGameObjProxy(0x8000000000000001ull, nullptr);
    EXPECT_EQ(proxy->m_registeredId, 0u);
    proxy->PushToScript(m_state);  // owned by the script
    lua_setglobal(m_state, "p");
    EXPECT_EQ(Run("id = p:GetID()"), "");
    EXPECT_EQ(Global("id"), "-9223372036854775807");
}

TEST_F(GameObjProxyTest, MethodsOnOtherValuesRaiseTheProxyError) {
    EXPECT_EQ(Run("p = GAMEOBJ:GetObjectByID('42')\np.GetID(5)"), kGameObjProxyTypeError);
    EXPECT_EQ(Run("p.Exists('abc')"), kGameObjProxyTypeError);
    EXPECT_EQ(Run("p.Exists(GAMEOBJ)"), kGameObjProxyTypeError);
    // Nil, 0 and "0" mean "no object".
    EXPECT_EQ(Run("a = p.Exists(0)\nb = p.Exists('0')\nc = p.Exists()\nd = p.GetID(nil)"), "");
    EXPECT_EQ(Global("a"), "false");
    EXPECT_EQ(Global("b"), "false");
    EXPECT_EQ(Global("c"), "false");
    EXPECT_EQ(Global("d"), "<nil>");
    // Outside a protected call nothing is raised: the reader gives null.
    lua_pushinteger(m_state, 5);
    EXPECT_EQ(ScriptGetGameObjProxy(m_state, -1), nullptr);
    lua_pop(m_state, 1);
}

TEST_F(GameObjProxyTest, CollectingOneOfTwoProxiesErasesOnlyItsEntry) {
    EXPECT_EQ(Run("p1 = GAMEOBJ:GetObjectByID('42')\np2 = GAMEOBJ:GetObjectByID('42')"), "");
    ZatGameObjProxy* second = GlobalProxy("p2");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(GlobalProxy("p1"), second);
    EXPECT_EQ(RegisteredUnder(42), 2u);

    EXPECT_EQ(Run("p1 = nil\ncollectgarbage()\ncollectgarbage()"), "");
    ASSERT_EQ(RegisteredUnder(42), 1u);
    EXPECT_EQ(m_gameObjects->m_proxies.find(42)->second, second);
    EXPECT_EQ(m_gameObjects->handled, (std::vector<std::uint32_t>{5026, 5026, 5027}));
    EXPECT_EQ(Run("ex = p2:Exists()"), "");
    EXPECT_EQ(Global("ex"), "true");

    // Closing the state collects the other one.
    CloseState();
    EXPECT_TRUE(m_gameObjects->m_proxies.empty());
    EXPECT_EQ(m_gameObjects->handled.back(), 5027u);
}

TEST_F(GameObjProxyTest, NativeProxiesStayWithTheirHolder) {
    // A proxy held by native code and pushed without ownership survives the
    // collection of its userdata.
    ZatGameObjProxy held(42, nullptr);
    held.RegisterGlobal(m_state, "held");
    EXPECT_EQ(Run("ex = held:Exists()\nheld = nil\ncollectgarbage()"), "");
    EXPECT_EQ(Global("ex"), "true");
    EXPECT_EQ(RegisteredUnder(42), 1u);
    EXPECT_EQ(held.m_registeredId, 42u);
    CloseState();
    EXPECT_EQ(RegisteredUnder(42), 1u);
}  // held unregisters here

TEST_F(GameObjProxyTest, ProxiesOutliveTheInterface) {
    auto* native = new ZatGameObjProxy(42, nullptr);
    EXPECT_EQ(Run("p = GAMEOBJ:GetObjectByID('42')"), "");
    EXPECT_EQ(RegisteredUnder(42), 2u);
    ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
    m_gameObjects.reset();
    // Both unregister into the empty slot, and the state's "GAMEOBJ"
    // userdata is collected without touching the interface.
    delete native;
    CloseState();
}

TEST(GameObjProxyRegistry, RegistrationByRequest) {
    ZatGameObjInterface gameObjects;
    gameObjects.m_objects[9] = PlaceholderObject(9);
    ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&gameObjects));
    {
        ZatGameObjProxy proxy(9, nullptr);
        ASSERT_EQ(gameObjects.m_proxies.count(9), 1u);

        // A second registration of the same proxy adds no entry that would
        // outlive it.
        PointerPayloadMessage again(5026, &proxy);
        EXPECT_TRUE(gameObjects.HandleMessage(&again));
        EXPECT_EQ(gameObjects.m_proxies.count(9), 1u);

        // Removing a proxy that is not in the registry changes nothing.
        ZatGameObjProxy stranger(8, nullptr);
        EXPECT_EQ(stranger.m_registeredId, 0u);
        stranger.m_registeredId = 9;
        PointerPayloadMessage removal(5027, &stranger);
        EXPECT_TRUE(gameObjects.HandleMessage(&removal));
        EXPECT_EQ(gameObjects.m_proxies.count(9), 1u);
        stranger.m_registeredId = 0;

        // Registration after the object appeared (as a refresh does).
        ZatGameObjProxy late(10, nullptr);
        EXPECT_EQ(late.m_registeredId, 0u);
        gameObjects.m_objects[10] = PlaceholderObject(10);
        late.m_registeredId = late.m_objectId;
        PointerPayloadMessage refresh(5026, &late);
        EXPECT_TRUE(gameObjects.HandleMessage(&refresh));
        EXPECT_EQ(late.m_registeredId, 10u);
        EXPECT_EQ(gameObjects.m_proxies.count(10), 1u);
    }
    EXPECT_TRUE(gameObjects.m_proxies.empty());

    // Id 0 never registers, and requests without a proxy are logged.
    gameObjects.m_objects[0] = PlaceholderObject(0);
    {
        ZatGameObjProxy none(0, nullptr);
        EXPECT_TRUE(gameObjects.m_proxies.empty());
    }
    LoggerCapture log;
    PointerPayloadMessage empty(5026, nullptr);
    EXPECT_TRUE(gameObjects.HandleMessage(&empty));
    empty.m_id = 5027;
    EXPECT_TRUE(gameObjects.HandleMessage(&empty));
    EXPECT_TRUE(log.Contains("proxy request 5027 without a proxy"));
    EXPECT_TRUE(gameObjects.m_proxies.empty());

    InterfaceMessage other(5999);
    EXPECT_FALSE(gameObjects.HandleMessage(&other));
    EXPECT_FALSE(gameObjects.HandleMessage(nullptr));
    ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ);
}

}  // namespace
