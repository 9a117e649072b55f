#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/core/config/cfg_environment_testutil.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/interface/zat_interface.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/ui/fake_ui_testutil.h"
#include "client/core/ui/ui_value.h"

namespace {

using cfgtest::CfgEnvironment;

// A renderer with a list of display modes.
class ModeRenderer : public ZatInterface {
public:
    bool HandleMessage(InterfaceMessage* message) override {
        if (message->m_id == RenderDisplayModeCountRequest::kId) {
            static_cast<RenderDisplayModeCountRequest*>(message)->m_count =
                static_cast<std::uint32_t>(modes.size());
            return true;
        }
        if (message->m_id == RenderDisplayModeRequest::kId) {
            auto* mode = static_cast<RenderDisplayModeRequest*>(message);
            if (mode->m_index >= modes.size()) return false;
            mode->m_width = modes[mode->m_index].first;
            mode->m_height = modes[mode->m_index].second;
            return true;
        }
        return false;
    }
    void Startup() override {}
    void PostStartup() override {}
    void Run(std::uint32_t, float) override {}
    void Shutdown() override {}
    std::uint32_t GetInterfaceIndex() override { return 15; }
    void ReloadData(std::uint64_t, std::int32_t) override {}

    std::vector<std::pair<std::uint32_t, std::uint32_t>> modes;
};

const std::vector<std::string> kMethodNames = {
    "SetCFGValue",      "GetCFGValue",          "GetConfigPaths",       "GetValidResolutions",
    "ForceLoadConfigs", "ForceMinSpecSettings", "ForceMidSpecSettings", "ForceHighSpecSettings",
    "ForceSaveConfigs", "GetDesktopResolution"};

class CfgUIMethods : public ::testing::Test {
protected:
    void SetUp() override {
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_RENDER);
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&renderer));
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(&ui));
        config = std::make_unique<ZatCFGInterface>();
    }
    void TearDown() override {
        config.reset();
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_UI);
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_RENDER);
    }

    UIValue Args() { return UIValue(ui.hud); }
    UIValue Member(const UIValue& object, const char* name) {
        UIValue member(nullptr);
        object.GetMember(name, &member);
        return member;
    }
    void Put(UIValue& object, const char* name, double number) {
        UIValue v(ui.hud);
        v.SetNumber(number);
        object.SetMember(name, v);
    }
    void Put(UIValue& object, const char* name, bool flag) {
        UIValue v(ui.hud);
        v.SetBool(flag);
        object.SetMember(name, v);
    }
    void Put(UIValue& object, const char* name, const char* text) {
        UIValue v(ui.hud);
        v.SetString(text);
        object.SetMember(name, v);
    }

    // "SetCFGValue" for a new key of the type; answers "success".
    bool SetNew(const char* name, int type, double value, bool characterSpecific = false) {
        UIValue args = Args();
        Put(args, "characterSpecific", characterSpecific);
        Put(args, "name", name);
        Put(args, "isNew", true);
        Put(args, "type", static_cast<double>(type));
        Put(args, "value", value);
        UIValue result = Args();
        config->SetCFGValue(args, result);
        return Member(result, "success").GetBool();
    }

    UIValue GetValue(const char* name) {
        UIValue args = Args();
        Put(args, "name", name);
        UIValue result = Args();
        config->GetCFGValue(args, result);
        return result;
    }

    CfgEnvironment env;
    ModeRenderer renderer;
    FakeUIInterface ui;
    std::unique_ptr<ZatCFGInterface> config;
};

TEST_F(CfgUIMethods, RunRegistersTheTenMethodsInOrderAndShutdownRemovesThem) {
    config->Run(0, 0.0f);
    EXPECT_TRUE(config->UIMethodsRegistered());
    std::vector<std::string> names;
    for (const auto& [name, callback] : ui.methods) names.push_back(name);
    EXPECT_EQ(names.size(), 10u);
    std::vector<std::uint32_t> expected(10, 14126);
    EXPECT_EQ(ui.requests, expected);
    ui.requests.clear();
    config->Run(0, 0.0f);  // registered: nothing more
    EXPECT_TRUE(ui.requests.empty());
    config->Shutdown();
    EXPECT_TRUE(ui.methods.empty());
}

TEST_F(CfgUIMethods, ARefusedRegistrationIsUndoneAndTriedAgain) {
    UIValue unused(nullptr);
    ui.methods["GetConfigPaths"] = UICallback{&unused, nullptr};  // someone else holds this name
    config->Run(0, 0.0f);
    EXPECT_FALSE(config->UIMethodsRegistered());
    // The two stored before the refusal were taken back; the other holder kept its name.
    EXPECT_EQ(ui.methods.size(), 1u);
    EXPECT_EQ(ui.methods.count("GetConfigPaths"), 1u);
    ui.methods.clear();
    config->Run(0, 0.0f);
    EXPECT_TRUE(config->UIMethodsRegistered());
    EXPECT_EQ(ui.methods.size(), 10u);
    UIValue args = Args();
    UIValue result = Args();
    ASSERT_TRUE(ui.CallMethod("GetDesktopResolution", args, result));
    EXPECT_EQ(Member(result, "width").GetNumber(), 1920.0);
    EXPECT_EQ(Member(result, "height").GetNumber(), 1200.0);  // the test machine's desktop
    for (const std::string& name : kMethodNames) EXPECT_EQ(ui.methods.count(name), 1u) << name;
}

TEST_F(CfgUIMethods, IntegerSettingsTruncateTowardZeroAndHoldToTheirRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        int type;
        double value;
        const char* stored;  // the value text of the user store's entry
    };
    const Row rows[] = {
        {1, 2.9, "2"},
        {1, -2.9, "-2"},
        {1, nan, "0"},
        {1, 1e300, "2147483647"},
        {1, -inf, "-2147483648"},
        {2, 7.5, "7"},
        {5, -1.0, "4294967295"},
        {5, 4294967296.0 + 5, "5"},
        {5, 1e300, "4294967295"},
        {5, nan, "0"},
        {6, 3.0, "3"},
        {8, -2.9, "-2"},
        {8, 1e300, "9223372036854775807"},
        {9, -1.0, "18446744073709551615"},
        {9, 1e300, "18446744073709551615"},
        {9, -inf, "0"},
        {3, 0.5, "0.5"},
        {4, 0.25, "0.25"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(SetNew("KEY", row.type, row.value)) << row.type << " " << row.value;
        const std::u16string text = config->UserStore().GetValueText(u"KEY", false);
        EXPECT_EQ(std::string(text.begin(), text.end()), row.stored) << row.type << " " << row.value;
    }
}

TEST_F(CfgUIMethods, TextsBooleansAndRefusedTypes) {
    UIValue args = Args();
    Put(args, "name", "NAME");
    Put(args, "isNew", true);
    Put(args, "type", 0.0);
    Put(args, "value",
        "Gr\xC3\xBC\xC3\x9F"
        "e");
    UIValue result = Args();
    config->SetCFGValue(args, result);
    EXPECT_TRUE(Member(result, "success").GetBool());
    EXPECT_EQ(config->UserStore().GetWStringValue(u"NAME"), u"Gr\u00FC\u00DFe");

    Put(args, "type", 13.0);
    config->SetCFGValue(args, result);
    EXPECT_EQ(config->UserStore().GetStringValue(u"NAME"),
              "Gr\xC3\xBC\xC3\x9F"
              "e");  // bytes unchanged

    Put(args, "name", "FLAG");
    Put(args, "type", 7.0);
    Put(args, "value", true);
    config->SetCFGValue(args, result);
    EXPECT_TRUE(config->UserStore().GetBoolValue(u"FLAG"));

    for (double type : {10.0, 11.0, 12.0, 14.0, -1.0, std::nan("")}) {
        UIValue a = Args();
        Put(a, "name", "REFUSED");
        Put(a, "isNew", true);
        Put(a, "type", type);
        Put(a, "value", 1.0);
        UIValue r = Args();
        config->SetCFGValue(a, r);
        // NaN reads as type 0: a wide string.
        EXPECT_EQ(Member(r, "success").GetBool(), std::isnan(type)) << type;
    }
}

TEST_F(CfgUIMethods, AnExistingKeyKeepsItsTypeAndAnUnknownOneIsRefused) {
    ASSERT_TRUE(SetNew("WIDTH", 5, 800.0));
    UIValue args = Args();
    Put(args, "name", "WIDTH");
    Put(args, "isNew", false);
    Put(args, "value", 1024.7);
    UIValue result = Args();
    config->SetCFGValue(args, result);
    EXPECT_TRUE(Member(result, "success").GetBool());
    EXPECT_EQ(config->UserStore().GetTypeCode(u"WIDTH"), 5);
    EXPECT_EQ(config->UserStore().GetUInt32Value(u"WIDTH"), 1024u);

    Put(args, "name", "NOT_THERE");
    config->SetCFGValue(args, result);
    EXPECT_FALSE(Member(result, "success").GetBool());
    EXPECT_FALSE(config->UserStore().Has(u"NOT_THERE"));
}

TEST_F(CfgUIMethods, GetPrefersTheCharacterStoreAndReportsTypes) {
    ASSERT_TRUE(SetNew("K", 1, 10.0));
    ASSERT_TRUE(SetNew("K", 1, 20.0, true));
    EXPECT_EQ(Member(GetValue("K"), "value").GetNumber(), 20.0);
    EXPECT_TRUE(Member(GetValue("K"), "found").GetBool());

    ASSERT_TRUE(SetNew("BIG", 8, -5000000000.0));
    EXPECT_EQ(std::string(Member(GetValue("BIG"), "value").GetString()), "-5000000000");
    ASSERT_TRUE(SetNew("D", 4, 0.5));
    EXPECT_EQ(Member(GetValue("D"), "value").GetNumber(), 0.5);

    const UIValue missing = GetValue("MISSING");
    EXPECT_FALSE(Member(missing, "found").GetBool());
    UIValue none(nullptr);
    EXPECT_FALSE(missing.GetMember("value", &none));
}

TEST_F(CfgUIMethods, ResolutionsComeFromTheRenderer) {
    UIValue args = Args();
    UIValue result = Args();
    config->GetValidResolutions(args, result);
    UIValue list(nullptr);
    EXPECT_FALSE(result.GetMember("resolutions", &list));  // no modes: nothing written

    renderer.modes = {{800, 600}, {1920, 1080}};
    config->GetValidResolutions(args, result);
    ASSERT_TRUE(result.GetMember("resolutions", &list));
    ASSERT_EQ(list.GetArraySize(), 2u);
    ui::KitValue second;
    ASSERT_TRUE(list.Kit().GetElement(1, &second));
    ui::KitValue width;
    ASSERT_TRUE(second.GetMember("width", &width));
    EXPECT_EQ(width.GetNumber(), 1920.0);
}

TEST_F(CfgUIMethods, ConfigPathsAreNarrowed) {
    UIValue args = Args();
    UIValue result = Args();
    config->GetConfigPaths(args, result);
    EXPECT_EQ(std::string(Member(result, "system_config").GetString()),
              std::string(config->SystemConfigPath().begin(), config->SystemConfigPath().end()));
    EXPECT_EQ(std::string(Member(result, "character_config").GetString()), "");
}

TEST_F(CfgUIMethods, TheForceMethodsRunTheirRequests) {
    ASSERT_TRUE(SetNew("K", 1, 3.0));
    EXPECT_TRUE(config->SystemDirty());
    UIValue args = Args();
    UIValue result = Args();
    config->ForceSaveConfigs(args, result);
    EXPECT_FALSE(config->SystemDirty());
    EXPECT_TRUE(env.Exists(CfgEnvironment::Settings("zat.xml")));
    config->ForceMinSpecSettings(args, result);
    config->ForceMidSpecSettings(args, result);
    config->ForceHighSpecSettings(args, result);
    config->ForceLoadConfigs(args, result);
    EXPECT_EQ(config->UserStore().GetInt32Value(u"K"), 3);  // read back from the file
    EXPECT_TRUE(result.IsEmpty());
}

}  // namespace
