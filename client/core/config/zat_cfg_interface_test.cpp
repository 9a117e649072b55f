#include "client/core/config/zat_cfg_interface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/core/config/cfg_environment_testutil.h"
#include "client/core/crash/crash_handler.h"
#include "client/core/crash/crash_state.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/process_end.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/version_features.h"
#include "platform/win/host_path.h"
#include "platform/win/time.h"

namespace {

using cfgtest::CfgEnvironment;

class CfgInterfaceTest : public ::testing::Test {
protected:
    ZatCFGInterface& Start() {
        m_config = std::make_unique<ZatCFGInterface>();
        return *m_config;
    }
    void Stop() { m_config.reset(); }

    std::int32_t Get(const char16_t* key, std::int32_t fallback = -1) {
        CFGGetValueRequest get;
        get.m_values.SetInt32(key, fallback);
        EXPECT_TRUE(m_config->HandleMessage(&get));
        return get.m_values.GetInt32Value(key);
    }
    void Set(const char16_t* key, std::int32_t value, bool addNew, bool characterSpecific = false,
             bool bootOnly = false) {
        CFGSetValueRequest set;
        set.m_values.SetInt32(key, value);
        set.m_addNew = addNew;
        set.m_characterSpecific = characterSpecific;
        set.m_bootOnly = bootOnly;
        EXPECT_TRUE(m_config->HandleMessage(&set));
    }
    std::string SettingsFile(const std::string& name = "zat.xml") const {
        return m_env.Host(CfgEnvironment::Settings(name));
    }

    CfgEnvironment m_env;
    std::unique_ptr<ZatCFGInterface> m_config;
};

TEST_F(CfgInterfaceTest, AnswersItsRequestsOnly) {
    ZatCFGInterface& config = Start();
    EXPECT_EQ(config.GetInterfaceIndex(), 0u);
    for (std::uint32_t id : {3999u, 4007u, 4015u, 5004u}) {
        InterfaceMessage other(id);
        EXPECT_FALSE(config.HandleMessage(&other)) << id;
    }
    EXPECT_FALSE(config.HandleMessage(nullptr));

    CFGGetFolderRequest folder;
    EXPECT_TRUE(config.HandleMessage(&folder));
    EXPECT_EQ(folder.m_folder, win::WindowsPath(m_env.Host("data")) + u"\\Orvo Software\\Zentu\\");
    EXPECT_EQ(config.SystemConfigPath(), folder.m_folder + u"zat.xml");
    EXPECT_EQ(config.LegacyConfigPath(), folder.m_folder + u"zat.cfg");

    CFGGetPlatformRequest platform;
    EXPECT_TRUE(config.HandleMessage(&platform));
    EXPECT_EQ(platform.m_platform, "pc");
}

TEST_F(CfgInterfaceTest, GetRequestKeepsDefaultsAndPrefersTheUserStore) {
    m_env.WriteFile("client/play.dll", "BOTH=1:1\nBOOT=1:2\n");
    m_env.WriteFile("client/zat.cfg.default", "BOTH=1:10\nUSER=1:20\n");
    Start();
    CFGGetValueRequest get;
    get.m_values.SetInt32(u"BOTH", -1);
    get.m_values.SetInt32(u"BOOT", -1);
    get.m_values.SetInt32(u"USER", -1);
    get.m_values.SetInt32(u"NOWHERE", -1);
    EXPECT_TRUE(m_config->HandleMessage(&get));
    EXPECT_EQ(get.m_values.GetInt32Value(u"BOTH"), 10);
    EXPECT_EQ(get.m_values.GetInt32Value(u"BOOT"), 2);
    EXPECT_EQ(get.m_values.GetInt32Value(u"USER"), 20);
    EXPECT_EQ(get.m_values.GetInt32Value(u"NOWHERE"), -1);
    EXPECT_EQ(get.m_values.Count(), 4);
}

TEST_F(CfgInterfaceTest, SetRequestPrecedence) {
    struct Row {
        const char* what;
        bool addNew, characterSpecific, bootOnly;
        // K afterwards in the boot, user, system and character stores (0: absent).
        std::int32_t boot, user, system, character;
        bool newKeyAdded;  // "M" reached the stores that were written
        bool systemDirty, characterDirty;
    };
    const Row rows[] = {
        {"update everyone's", false, false, false, 30, 30, 30, 0, false, true, true},
        {"add everyone's", true, false, false, 30, 30, 30, 0, true, true, true},
        {"update the character's", false, true, false, 30, 30, 10, 30, false, false, true},
        {"add the character's", true, true, false, 30, 30, 10, 30, true, false, true},
        {"update the boot store", false, false, true, 30, 20, 10, 20, false, false, false},
        {"add to the boot store", true, false, true, 30, 20, 10, 20, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        Set(u"K", 10, true);        // boot, user, system: 10
        Set(u"K", 20, true, true);  // boot, user, character: 20
        CFGSaveRequest save;
        m_config->HandleMessage(&save);
        ASSERT_FALSE(m_config->SystemDirty());
        ASSERT_FALSE(m_config->CharacterDirty());

        CFGSetValueRequest set;
        set.m_values.SetInt32(u"K", 30);
        set.m_values.SetInt32(u"M", 5);
        set.m_addNew = row.addNew;
        set.m_characterSpecific = row.characterSpecific;
        set.m_bootOnly = row.bootOnly;
        EXPECT_TRUE(m_config->HandleMessage(&set));

        EXPECT_EQ(m_config->BootStore().GetInt32Value(u"K"), row.boot);
        EXPECT_EQ(m_config->UserStore().GetInt32Value(u"K"), row.user);
        EXPECT_EQ(m_config->SystemStore().GetInt32Value(u"K"), row.system);
        EXPECT_EQ(m_config->CharacterStore().GetInt32Value(u"K"), row.character);
        EXPECT_EQ(m_config->CharacterStore().Has(u"K"), row.character != 0);
        EXPECT_EQ(m_config->BootStore().Has(u"M"), row.newKeyAdded);
        EXPECT_EQ(m_config->SystemDirty(), row.systemDirty);
        EXPECT_EQ(m_config->CharacterDirty(), row.characterDirty);
        // What a later get answers: the user store's value.
        EXPECT_EQ(Get(u"K"), row.user);
        Stop();
    }
}

TEST_F(CfgInterfaceTest, UpdatingAMissingKeyChangesNothing) {
    Start();
    CFGSaveRequest save;
    m_config->HandleMessage(&save);
    Set(u"MISSING", 5, false);
    EXPECT_FALSE(m_config->UserStore().Has(u"MISSING"));
    EXPECT_FALSE(m_config->SystemStore().Has(u"MISSING"));
    EXPECT_FALSE(m_config->SystemDirty());
    EXPECT_FALSE(m_config->CharacterDirty());
    // Setting a value to what it already is changes nothing either.
    Set(u"K", 1, true);
    m_config->HandleMessage(&save);
    Set(u"K", 1, false);
    EXPECT_FALSE(m_config->SystemDirty());
}

TEST_F(CfgInterfaceTest, FirstStartWritesTheSettingsAndBroadcasts) {
    ZatCFGInterface& config = Start();
    // Nothing was read: the spec was detected and saved, and the system store
    // stays dirty so that the first run writes and broadcasts.
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("zat.xml")));
    EXPECT_EQ(config.UserStore().GetUInt32Value(u"CONFIG_VERSION"), 46u);  // the upgrade's own keys
    EXPECT_EQ(config.UserStore().GetInt32Value(u"WINDOWED"), 2);
    EXPECT_EQ(config.UserStore().GetInt32Value(u"AUTO_DETECTED_SETTINGS_SPEC"), 3);
    EXPECT_EQ(config.BootStore().GetWStringValue(u"VERSION"), u"1.10.64");
    EXPECT_TRUE(config.SystemDirty());

    m_env.ClearReceived();
    config.Run(0, 0.016f);
    EXPECT_FALSE(config.SystemDirty());
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_RENDER), std::vector<std::uint32_t>{10072});
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_INPUT), std::vector<std::uint32_t>{6037});
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_LEVEL), std::vector<std::uint32_t>{7268});
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile(), u"MOST_RECENT_SETTINGS_SPEC"), u"1:3");

    // Nothing changed: the next run neither writes nor broadcasts.
    m_env.ClearReceived();
    config.Run(16, 0.016f);
    EXPECT_TRUE(m_env.Received(ZAT_MAIN_INTERFACE_RENDER).empty());
}

TEST_F(CfgInterfaceTest, SaveWritesBothFilesAndBroadcastsEvenWithoutChanges) {
    Start();
    CFGReloadRequest reload;
    reload.m_characterName = u"Hero";
    m_config->HandleMessage(&reload);
    m_config->Run(0, 0);
    std::filesystem::remove(SettingsFile());
    std::filesystem::remove(SettingsFile("Hero/zat_override.xml"));
    m_env.ClearReceived();

    CFGSaveRequest save;
    EXPECT_TRUE(m_config->HandleMessage(&save));
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("zat.xml")));
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("Hero/zat_override.xml")));
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_RENDER), std::vector<std::uint32_t>{10072});
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_INPUT), std::vector<std::uint32_t>{6037});
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_LEVEL), std::vector<std::uint32_t>{7268});
    EXPECT_FALSE(m_config->SystemDirty());
    EXPECT_FALSE(m_config->CharacterDirty());
}

TEST_F(CfgInterfaceTest, ReloadReadsTheFilesAgainAndKeepsTheCommandLine) {
    m_env.SetCommandLine({"-cdnkey", "KEY", "-cdnticket", "TICKET", "-ipforcdn", "1.2.3.4"});
    Start();
    EXPECT_EQ(m_config->BootStore().GetWStringValue(u"CDNKEY"), u"KEY");
    Set(u"ONLY_IN_MEMORY", 1, true);  // not written before the reload
    Set(u"BOOT_ONLY", 1, true, false, true);
    Set(u"OVERRIDE", 7, true, true);  // a character value
    m_env.ClearReceived();

    CFGReloadRequest reload;  // no character name
    EXPECT_TRUE(m_config->HandleMessage(&reload));
    EXPECT_FALSE(m_config->UserStore().Has(u"ONLY_IN_MEMORY"));
    EXPECT_FALSE(m_config->SystemStore().Has(u"ONLY_IN_MEMORY"));
    EXPECT_FALSE(m_config->BootStore().Has(u"BOOT_ONLY"));
    EXPECT_EQ(m_config->CharacterStore().GetInt32Value(u"OVERRIDE"), 7);  // left as it was
    EXPECT_EQ(m_config->BootStore().GetWStringValue(u"CDNKEY"), u"KEY");
    EXPECT_EQ(m_config->BootStore().GetWStringValue(u"CDNTICKET"), u"TICKET");
    EXPECT_EQ(m_config->BootStore().GetWStringValue(u"IPFORCDN"), u"1.2.3.4");
    EXPECT_EQ(m_config->BootStore().GetWStringValue(u"VERSION"), u"1.10.64");
    EXPECT_EQ(m_env.Received(ZAT_MAIN_INTERFACE_SOUND), std::vector<std::uint32_t>{13003});
}

TEST_F(CfgInterfaceTest, ChoosingACharacterLoadsItsSettings) {
    m_env.WriteFile(CfgEnvironment::Settings("Hero.xml"), "old");
    m_env.WriteFile(CfgEnvironment::Settings("Hero/zat_override.xml"),
                    "<CharacterSettings><ConfigurableOptions>"
                    "<ConfigurableOption name=\"CONFIG_VERSION\" "
                    "type=\"5\"><ValueSet><Value>46</Value></ValueSet></ConfigurableOption>"
                    "<ConfigurableOption name=\"MOST_RECENT_SETTINGS_SPEC\" "
                    "type=\"1\"><ValueSet><Value>3</Value></ValueSet></ConfigurableOption>"
                    "<ConfigurableOption name=\"K\" "
                    "type=\"1\"><ValueSet><Value>99</Value></ValueSet></ConfigurableOption>"
                    "</ConfigurableOptions></CharacterSettings>");
    Start();
    Set(u"K", 1, true);
    m_config->Run(0, 0);  // K = 1 in zat.xml
    CFGReloadRequest reload;
    reload.m_characterName = u"Hero";
    EXPECT_TRUE(m_config->HandleMessage(&reload));
    EXPECT_FALSE(m_env.Exists(CfgEnvironment::Settings("Hero.xml")));
    EXPECT_EQ(m_config->CharacterConfigPath(), m_config->ConfigFolder() + u"Hero\\zat_override.xml");
    EXPECT_EQ(Get(u"K"), 99);  // the character's file wins over zat.xml
    EXPECT_TRUE(m_config->CharacterDirty());

    // A character value goes to the character's file at the next run.
    Set(u"MINE", 5, true, true);
    m_config->Run(0, 0);
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile("Hero/zat_override.xml"), u"MINE"), u"1:5");
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile(), u"MINE"), std::nullopt);

    // A new character gets a file at once, and its settings at the next run.
    reload.m_characterName = u"Newbie";
    m_config->HandleMessage(&reload);
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("Newbie/zat_override.xml")));
    EXPECT_EQ(m_config->CharacterStore().GetUInt32Value(u"CONFIG_VERSION"), 46u);
    m_config->Run(0, 0);
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile("Newbie/zat_override.xml"), u"CONFIG_VERSION"), u"5:46");
    EXPECT_FALSE(m_env.Exists(CfgEnvironment::Settings("Newbie/zat_override.xml.bad")));
}

TEST_F(CfgInterfaceTest, CharacterNamesMustBePlainFolderNames) {
    m_env.WriteFile("data/Orvo Software/zat_override.xml", "outside");
    m_env.WriteFile("data/Orvo Software/Zentu/a/zat_override.xml", "inside a");
    Start();
    for (const char16_t* name : {u"..", u".", u"a/..", u"a\\..\\..", u"c:x", u"", u"a\\b"}) {
        CFGDeleteCharacterSettingsRequest remove;
        remove.m_characterName = name;
        EXPECT_TRUE(m_config->HandleMessage(&remove));
        EXPECT_FALSE(m_config->SetCharacterConfigPath(name));
        EXPECT_TRUE(m_config->CharacterConfigPath().empty());
    }
    std::u16string withNul(u"a\0b", 3);
    EXPECT_FALSE(m_config->SetCharacterConfigPath(withNul));
    EXPECT_TRUE(m_env.Exists("data/Orvo Software/zat_override.xml"));
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("a/zat_override.xml")));
}

TEST_F(CfgInterfaceTest, DeletingCharacterSettings) {
    m_env.WriteFile(CfgEnvironment::Settings("Gone/zat_override.xml"), "x");
    m_env.WriteFile(CfgEnvironment::Settings("Kept/zat_override.xml"), "x");
    m_env.WriteFile(CfgEnvironment::Settings("Kept/other.txt"), "x");
    Start();
    CFGDeleteCharacterSettingsRequest remove;
    remove.m_characterName = u"Gone";
    EXPECT_TRUE(m_config->HandleMessage(&remove));
    EXPECT_FALSE(m_env.Exists(CfgEnvironment::Settings("Gone")));
    remove.m_characterName = u"Kept";
    EXPECT_TRUE(m_config->HandleMessage(&remove));
    EXPECT_FALSE(m_env.Exists(CfgEnvironment::Settings("Kept/zat_override.xml")));
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("Kept/other.txt")));
    remove.m_characterName = u"Never";
    EXPECT_TRUE(m_config->HandleMessage(&remove));
}

std::string CfgOptionXml(const char* name, int type, const std::string& value) {
    return std::string("<ConfigurableOption name=\"") + name + "\" type=\"" + std::to_string(type) +
           "\"><ValueSet><Value>" + value + "</Value></ValueSet></ConfigurableOption>";
}

TEST_F(CfgInterfaceTest, VersionLadder) {
    struct Row {
        std::uint32_t version;
        bool cameraCycleKept;
        bool interactKept;
        std::uint32_t windowed;  // WINDOWED stored as 0
        bool detected;
    };
    const Row rows[] = {
        {44, false, true, 2, false}, {45, true, true, 2, false},  {46, true, true, 0, false},
        {90, true, true, 0, false},  {10, false, false, 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        m_env.WriteFile(CfgEnvironment::Settings("zat.xml"),
                        "<CharacterSettings><ConfigurableOptions>" +
                            CfgOptionXml("CONFIG_VERSION", 5, std::to_string(row.version)) +
                            CfgOptionXml("MOST_RECENT_SETTINGS_SPEC", 1, "2") +
                            CfgOptionXml("CAMERA_CYCLE_TARGET_AMONG_TEAM", 1, "1") +
                            CfgOptionXml("INTERACT", 1, "1") + CfgOptionXml("R_ANIM_LOD", 1, "1") +
                            CfgOptionXml("WINDOWED", 5, "0") + CfgOptionXml("KEPT", 1, "1") +
                            "</ConfigurableOptions></CharacterSettings>");
        ZatCFGInterface& config = Start();
        const NameValue& user = config.UserStore();
        EXPECT_EQ(user.Has(u"CAMERA_CYCLE_TARGET_AMONG_TEAM"), row.cameraCycleKept);
        EXPECT_EQ(user.Has(u"INTERACT"), row.interactKept);
        EXPECT_EQ(user.Has(u"R_ANIM_LOD"), row.version >= 12);
        EXPECT_EQ(user.GetUInt32Value(u"WINDOWED"), row.windowed);
        EXPECT_EQ(user.GetUInt32Value(u"CONFIG_VERSION"), std::max(row.version, 46u));
        EXPECT_EQ(user.Has(u"AUTO_DETECTED_SETTINGS_SPEC"), row.detected);
        EXPECT_EQ(user.Has(u"TKAUDIO_SPEC"), row.version < 43);
        EXPECT_EQ(user.GetInt32Value(u"KEPT"), 1);
        Stop();
    }
}

TEST_F(CfgInterfaceTest, UpgradeRules) {
    ZatCFGInterface& config = Start();
    struct Row {
        std::uint32_t version;
        std::int32_t recentSpec;  // 0: absent
        bool result;
    };
    const Row rows[] = {
        {46, 0, false},                 // current: nothing changes, not even a missing spec
        {43, 2, false}, {43, 0, true},  // no spec was ever chosen
        {43, 5, true},                  // a spec that does not exist
        {41, 2, true},                  // row 42 asks for detection
    };
    for (const Row& row : rows) {
        NameValue store;
        store.SetUInt32(u"CONFIG_VERSION", row.version);
        if (row.recentSpec != 0) store.SetInt32(u"MOST_RECENT_SETTINGS_SPEC", row.recentSpec);
        bool dirty = false;
        EXPECT_EQ(config.UpgradeConfig(store, dirty), row.result) << row.version << " " << row.recentSpec;
        EXPECT_EQ(dirty, row.version < 46);
    }

    // Version 10 removes INTERACT (rows 13 to 30) and "R_CAST_SHADOW" only from
    // a version before 3; absent keys are harmless.
    NameValue store;
    store.SetUInt32(u"CONFIG_VERSION", 10);
    store.SetInt32(u"R_CAST_SHADOW", 1);
    store.SetInt32(u"ROTATE_LEFT", 1);
    bool dirty = false;
    EXPECT_TRUE(config.UpgradeConfig(store, dirty));
    EXPECT_TRUE(store.Has(u"R_CAST_SHADOW"));
    EXPECT_FALSE(store.Has(u"ROTATE_LEFT"));  // row 34
    EXPECT_EQ(store.GetInt32Value(u"TKAUDIO_SPEC"), 2);
}

TEST_F(CfgInterfaceTest, BootFileBesideOrAboveTheWorkingFolder) {
    struct Row {
        const char* workIn;
        std::vector<std::string> arguments;
        std::int32_t bootValue;
    };
    const Row rows[] = {
        {"client", {}, 1},                          // client/play.dll
        {"client/res", {}, 1},                      // ..\play.dll
        {"CLIENT/Res", {}, 3},                      // any case: ..\play.dll (CLIENT/play.dll)
        {"client", {"-boot"}, 1},                   // "-boot" without a file is ignored
        {"client", {"-boot", "other.cfg"}, 2},      // client/other.cfg
        {"client/res", {"-boot", "other.cfg"}, 2},  // ..\other.cfg: client/other.cfg
    };
    m_env.WriteFile("client/play.dll", "BOOTFILE=1:1\n");
    m_env.WriteFile("client/res/play.dll", "BOOTFILE=1:9\n");
    m_env.WriteFile("client/other.cfg", "BOOTFILE=1:2\n");
    m_env.WriteFile("client/res/other.cfg", "BOOTFILE=1:8\n");
    m_env.WriteFile("CLIENT/play.dll", "BOOTFILE=1:3\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.workIn);
        BootConfigName() = "play.dll";
        ParentBootConfigName() = "..\\play.dll";
        m_env.WorkIn(row.workIn);
        m_env.SetCommandLine(row.arguments);
        ZatCFGInterface& config = Start();
        EXPECT_EQ(config.BootStore().GetInt32Value(u"BOOTFILE"), row.bootValue);
        Stop();
    }
}

TEST_F(CfgInterfaceTest, DefaultsFileBesideOrAbove) {
    m_env.WriteFile("zat.cfg.default", "DEFAULT=1:4\n");  // above the working folder "client"
    ZatCFGInterface& config = Start();
    EXPECT_EQ(config.UserStore().GetInt32Value(u"DEFAULT"), 4);
}

TEST_F(CfgInterfaceTest, LegacySettingsFile) {
    const std::string legacy = "CONFIG_VERSION=5:46\nMOST_RECENT_SETTINGS_SPEC=1:2\nLEGACY=1:6\n";
    // With zat.xml present the legacy file is neither read nor deleted.
    m_env.WriteFile(CfgEnvironment::Settings("zat.cfg"), legacy);
    m_env.WriteFile(CfgEnvironment::Settings("zat.xml"),
                    "<CharacterSettings><ConfigurableOptions>" + CfgOptionXml("CONFIG_VERSION", 5, "46") +
                        CfgOptionXml("MOST_RECENT_SETTINGS_SPEC", 1, "2") +
                        "</ConfigurableOptions></CharacterSettings>");
    Start();
    EXPECT_FALSE(m_config->UserStore().Has(u"LEGACY"));
    m_config->Run(0, 0);
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("zat.cfg")));
    Stop();

    // Alone, it is read, and deleted once zat.xml holds its settings.
    std::filesystem::remove(SettingsFile());
    Start();
    EXPECT_EQ(m_config->UserStore().GetInt32Value(u"LEGACY"), 6);
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("zat.cfg")));
    m_config->Run(0, 0);
    EXPECT_FALSE(m_env.Exists(CfgEnvironment::Settings("zat.cfg")));
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile(), u"LEGACY"), u"1:6");
}

TEST_F(CfgInterfaceTest, DamagedSettingsFileIsKeptAndRewritten) {
    m_env.WriteFile(CfgEnvironment::Settings("zat.xml"), "<CharacterSettings><Config");
    RecordingSink* log = m_env.RecordLog();
    ZatCFGInterface& config = Start();
    EXPECT_EQ(m_env.ReadFile(CfgEnvironment::Settings("zat.xml.bad")), "<CharacterSettings><Config");
    EXPECT_TRUE(config.UserStore().Has(u"AUTO_DETECTED_SETTINGS_SPEC"));  // treated as missing
    config.Run(0, 0);
    EXPECT_TRUE(cfgtest::OptionOf(SettingsFile(), u"WIDTH").has_value());
    if (log != nullptr) {
        bool found = false;
        for (const auto& entry : log->entries)
            found = found || (entry.level == 3 && entry.text.find(u"zat.xml") != std::u16string::npos);
        EXPECT_TRUE(found);
    }
}

TEST_F(CfgInterfaceTest, UnwritableSettingsStayPendingAndAreRetried) {
    win::ManualPerformanceCounter clock(1000 * 10000);
    ZatCFGInterface& config = Start();
    config.Run(0, 0);
    RecordingSink* log = m_env.RecordLog();

    // zat.xml turned into a folder cannot be replaced.
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_directory(SettingsFile());
    Set(u"PENDING", 3, true);
    m_env.ClearReceived();
    config.Run(0, 0);
    EXPECT_TRUE(config.SystemDirty());
    std::size_t lines = log != nullptr ? log->entries.size() : 0;
    if (log != nullptr) {
        ASSERT_GT(lines, 0u);
        EXPECT_EQ(log->entries.back().level, 3);
    }
    // Not tried again at once...
    config.Run(0, 0);
    if (log != nullptr) {
        EXPECT_EQ(log->entries.size(), lines);
    }
    // ...but a few seconds later, and then it succeeds.
    std::filesystem::remove(SettingsFile());
    clock.AdvanceMilliseconds(5000);
    config.Run(0, 0);
    EXPECT_FALSE(config.SystemDirty());
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile(), u"PENDING"), u"1:3");
}

TEST_F(CfgInterfaceTest, ProcessEndWritesPendingSettings) {
    Start();
    m_config->Run(0, 0);
    Set(u"LATE", 8, true);
    RunProcessEndHandlers();
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile(), u"LATE"), u"1:8");
    EXPECT_FALSE(m_config->SystemDirty());
    Stop();
    RunProcessEndHandlers();  // nothing registered any more
}

TEST_F(CfgInterfaceTest, SettingSurvivesARestart) {
    // Two starts of the client over the same folders: a value set through the
    // interface manager in the first is read back in the second.
    for (bool orderlyRun : {true, false}) {
        SCOPED_TRACE(orderlyRun ? "written by a run" : "written at the process end");
        std::filesystem::remove_all(m_env.Host("data"));
        {
            auto first = std::unique_ptr<ZatInterface>(CreateZatCFGInterface());
            ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(first.get()));
            first->Run(0, 0);
            CFGSetValueRequest set;
            set.m_values.SetInt32(u"SURVIVOR", 77);
            set.m_addNew = true;
            EXPECT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &set));
            if (orderlyRun) {
                first->Run(16, 0.016f);
            } else {
                RunProcessEndHandlers();
            }
            ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_CFG);
        }
        auto second = std::unique_ptr<ZatInterface>(CreateZatCFGInterface());
        ASSERT_TRUE(ZatInterfaceManager::Get()->RegisterInterface(second.get()));
        CFGGetValueRequest get;
        get.m_values.SetInt32(u"SURVIVOR", 0);
        EXPECT_TRUE(ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &get));
        EXPECT_EQ(get.m_values.GetInt32Value(u"SURVIVOR"), 77);
        ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_CFG);
    }
}

TEST_F(CfgInterfaceTest, PresetsAndDetection) {
    ZatCFGInterface& config = Start();
    Set(u"WIDTH", 800, true, true);  // a character override that a preset ends
    CFGApplyMidSpecRequest mid;
    EXPECT_TRUE(config.HandleMessage(&mid));
    const NameValue& user = config.UserStore();
    EXPECT_EQ(user.GetTypeCode(u"WIDTH"), 1);
    EXPECT_EQ(user.GetInt32Value(u"WIDTH"), 1920);
    EXPECT_EQ(user.GetInt32Value(u"HEIGHT"), 1200);
    EXPECT_EQ(user.GetInt32Value(u"WINDOW_WIDTH"), 1440);
    EXPECT_EQ(user.GetInt32Value(u"WINDOW_HEIGHT"), 900);
    EXPECT_EQ(user.GetFloatValue(u"R_LOD_DISTANCE_SKEW"), 1.25f);
    EXPECT_EQ(user.GetInt32Value(u"MOST_RECENT_SETTINGS_SPEC"), 2);
    EXPECT_FALSE(config.CharacterStore().Has(u"WIDTH"));
    EXPECT_EQ(cfgtest::OptionOf(SettingsFile(), u"WINDOW_WIDTH"), u"1:1440");  // saved at once

    CFGApplyMinSpecRequest min;
    EXPECT_TRUE(config.HandleMessage(&min));
    EXPECT_EQ(user.GetTypeCode(u"WIDTH"), 5);
    EXPECT_EQ(user.GetUInt32Value(u"WIDTH"), 1024u);
    EXPECT_TRUE(user.Has(u"R_BLUR"));
    EXPECT_FALSE(user.GetBoolValue(u"FACIAL_ANIMATION"));

    CFGApplyHighSpecRequest high;
    EXPECT_TRUE(config.HandleMessage(&high));
    EXPECT_EQ(user.GetInt32Value(u"R_PARTICLES_PRIO"), 5);
    EXPECT_EQ(user.GetInt32Value(u"TKAUDIO_SPEC"), 2);
    EXPECT_EQ(user.GetInt32Value(u"R_TERRAIN_MESH_DETAIL_ADJUSTMENT"), 1);  // not part of the high preset

    m_env.SetMachine(4, 2000, 16000000);
    CFGAutoDetectSpecRequest detect;
    EXPECT_TRUE(config.HandleMessage(&detect));
    EXPECT_EQ(user.GetInt32Value(u"AUTO_DETECTED_SETTINGS_SPEC"), 1);
    EXPECT_EQ(user.GetInt32Value(u"MOST_RECENT_SETTINGS_SPEC"), 1);
}

TEST_F(CfgInterfaceTest, LoggingVersionAndInformation) {
    EXPECT_EQ(StackTraceSinkLevel(3), 4);
    EXPECT_EQ(StackTraceSinkLevel(6), 7);
    EXPECT_EQ(StackTraceSinkLevel(7), 7);
    EXPECT_EQ(StackTraceSinkLevel(8), 8);
    EXPECT_EQ(StackTraceSinkLevel(2147483647), 2147483647);

    VersionFeatures saved = VersionFeatures::Get();
    m_env.WriteFile("client/play.dll",
                    "VERSION_MAJOR=1:2\nVERSION_MINOR=1:7\nFEATURES=13:alpha beta  gamma\n"
                    "SERVERNAME=0:auth\nAUTHSERVERIP=13:10.0.0.1\nLOGGING=1:3\n");
    ZatCFGInterface& config = Start();
    EXPECT_EQ(VersionFeatures::Get().m_versionMajor, 2);
    EXPECT_EQ(VersionFeatures::Get().m_versionCurrent, 10);
    EXPECT_EQ(VersionFeatures::Get().m_versionMinor, 7);
    EXPECT_EQ(VersionFeatures::Get().m_enabledFeatures.count("alpha"), 1u);
    EXPECT_EQ(VersionFeatures::Get().m_enabledFeatures.count("beta"), 1u);
    EXPECT_EQ(VersionFeatures::Get().m_enabledFeatures.count(""), 0u);
    EXPECT_EQ(VersionFeatures::Get().m_enabledFeatures.count("gamma"), 1u);
    EXPECT_EQ(config.BootStore().GetInt32Value(u"LOGGING"), 3);
    EXPECT_EQ(config.BootStore().GetInt32Value(u"LOGGING_FILE"), 2);
    VersionFeatures::Get() = saved;

    std::u16string info;
    config.AppendInfo(info);
    EXPECT_EQ(info, u"Version: Client-1.10.64 RELEASE\nAuthServerName: auth\nAuthServerIP: 10.0.0.1\n");
}

TEST_F(CfgInterfaceTest, CrashHandlingGetsItsFolderFlagsAndLogFile) {
    const std::u16string logFolder =
        win::WindowsPath(m_env.Host("data")) + u"\\Orvo Software\\Zentu\\Log Files\\";
    m_env.WriteFile(CfgEnvironment::Settings("Log Files/old.log"), "an earlier run");
    m_env.WriteFile("client/play.dll", "DEBUG_BREAK=1:1\nDEBUG_FULLMINIDUMP=1:0\nBUGREPORTS=7:1\n");
    Start();
    EXPECT_EQ(g_crashBasePath, logFolder + u"ZATCrashLog");
    EXPECT_TRUE(g_debugBreak);
    EXPECT_FALSE(g_fullMinidump);
    EXPECT_TRUE(g_crashHandlerEnabled);
    EXPECT_TRUE(g_logClean);
    EXPECT_EQ(g_logFilePath.rfind(logFolder + u"log_", 0), 0u);
    EXPECT_NE(g_logFileStream, nullptr);
    EXPECT_FALSE(m_env.Exists(CfgEnvironment::Settings("Log Files/old.log")));  // the folder was emptied
    Stop();
    EXPECT_EQ(g_logFileStream, nullptr);
    SetCrashHandlerEnabled(false);
}

TEST_F(CfgInterfaceTest, WithoutLogCleanEarlierLogsStay) {
    m_env.WriteFile(CfgEnvironment::Settings("Log Files/old.log"), "an earlier run");
    m_env.WriteFile("client/play.dll", "LOGCLEAN=7:0\nBUGREPORTS=7:0\n");
    Start();
    EXPECT_FALSE(g_logClean);
    EXPECT_FALSE(g_crashHandlerEnabled);
    EXPECT_TRUE(g_logFilePath.empty());
    EXPECT_TRUE(m_env.Exists(CfgEnvironment::Settings("Log Files/old.log")));
}

TEST_F(CfgInterfaceTest, TheCdnKeyAndTicketAreNeverLogged) {
    m_env.SetCommandLine({"-cdnkey", "SECRETKEY", "-cdnticket", "SECRETTICKET"});
    m_env.WriteFile("client/play.dll", "LOGGING_FILE=1:0\n");  // the file sink takes everything
    RecordingSink* log = m_env.RecordLog();
    ZatCFGInterface& config = Start();
    CFGReloadRequest reload;
    reload.m_characterName = u"Hero";
    config.HandleMessage(&reload);
    config.Run(0, 0);
    std::u16string info;
    config.AppendInfo(info);
    EXPECT_EQ(info.find(u"SECRET"), std::u16string::npos);
    if (log != nullptr) {
        for (const auto& entry : log->entries) EXPECT_EQ(entry.text.find(u"SECRET"), std::u16string::npos);
    }
    int logFiles = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(m_env.Host(CfgEnvironment::Settings("Log Files")))) {
        EXPECT_EQ(wintest::ReadFile(file.path().string()).value_or("").find("SECRET"), std::string::npos);
        ++logFiles;
    }
    EXPECT_EQ(logFiles, 1);
    Stop();
}

}  // namespace
