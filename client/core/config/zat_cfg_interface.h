// ZatCFGInterface: the configuration interface (slot 0), the one place where
// the settings live while the client runs.
//
// Four stores:
//   boot       the boot file, the command-line values, the logging defaults and
//              "VERSION"; never saved.
//   user       the defaults file, overlaid by "zat.xml", overlaid by the
//              character's "zat_override.xml"; receives every set request that
//              is not boot-only. Get requests read the boot store, then the
//              user store, so the user store wins.
//   system     what "zat.xml" holds: the user store as loaded, plus the set
//              requests that are not character-specific.
//   character  what the character's "zat_override.xml" holds.
//
// Requests 4000-4014 (client/core/requests/requests_4000.h) are answered at
// once by HandleMessage. Changed stores are written at the next Run, then the
// settings are broadcast to the render, input and level interfaces. A file
// that cannot be written keeps its store dirty and is tried again later; the
// process-end handler writes what is still pending before the client ends its
// process at once.
//
// Paths are Windows texts (platform/win/host_path.h), "\" as separator.
#pragma once

#include <cstdint>
#include <string>

#include "client/core/interface/zat_interface.h"
#include "client/core/namevalue/namevalue.h"

class FileLogSink;
class UIValue;
struct SpecThresholds;

class ZatCFGInterface : public ZatInterface {
public:
    // Reads the command line and every settings file, sets up logging and the
    // version record. Registers the process-end handler (one instance at a time).
    ZatCFGInterface();
    // Closes the logger and drops the stores.
    ~ZatCFGInterface() override;

    // ---- Interface slots ----
    // True for 4000-4014 except 4007; false (nothing changed) for any other id.
    bool HandleMessage(InterfaceMessage* message) override;
    void Startup() override {}
    void PostStartup() override {}
    // Writes the dirty stores and broadcasts after a write.
    void Run(std::uint32_t gameTimeMs, float frameDelta) override;
    // Writes the dirty stores, without broadcasting.
    void Shutdown() override;
    void AppendInfo(std::u16string& text) override;
    std::uint32_t GetInterfaceIndex() override { return m_interfaceIndex; }
    void ReloadData(std::uint64_t objectId, std::int32_t kot) override {}

    // ---- The work of the requests ----
    // 4000: each key of `values` held by the boot store, then by the user store,
    // takes the stored value; other keys keep the sender's default.
    void GetValues(NameValue& values) const;
    // 4001: see zat_cfg_interface.cpp.
    void SetValues(const NameValue& values, bool addNew, bool characterSpecific, bool bootOnly);
    // 4005: reads every file again (and the command line, so that its values
    // survive); with a name, that character's settings too.
    void Reload(const std::u16string& characterName);
    // 4006: writes both files whether or not anything changed, then broadcasts.
    void Save();
    // 4008: deletes the character's "zat_override.xml" and its folder; a name
    // that is not one plain folder name is refused.
    void DeleteCharacterSettings(const std::u16string& characterName);
    // 4014: 1 below the minimum spec, 2 below the mid spec, else 3.
    std::uint32_t GetSpecLevel();

    // ---- Settings files ----
    // "-cdnkey", "-cdnticket", "-ipforcdn" into the boot store; "-boot" names the boot file.
    void ParseCommandLine();
    // Fills the boot, user and system stores from the files (see settings_load.cpp).
    void LoadConfigs();
    // Upgrades a loaded settings set to the current CONFIG_VERSION; true when
    // the graphics spec must be chosen again.
    bool UpgradeConfig(NameValue& store, bool& dirtyFlag);
    // The character's settings path; false (path left empty, nothing touched)
    // for a name that is empty, "." or "..", or holds "\", "/" or ":".
    bool SetCharacterConfigPath(const std::u16string& characterName);
    void LoadCharacterConfig();
    // Text settings: "#" comment lines, other lines in the NameValue text form.
    // True when at least one line that is not a comment was read.
    static bool ReadTextConfig(const std::u16string& path, NameValue& store);
    // XML settings (settings_xml.cpp). A file that is not well-formed is logged,
    // kept as "<name>.bad" and not read (false).
    static bool ReadXmlConfig(const std::u16string& path, NameValue& store);
    // False (logged at level 3) when the file could not be written; the old
    // file is then unchanged.
    [[nodiscard]] static bool WriteXmlConfig(const std::u16string& path, const NameValue& store);
    // Sends the boot store overlaid by the user store to the render, input and
    // level interfaces.
    void BroadcastConfig();
    // Writes the dirty stores; each one that fails stays dirty and, unless
    // `retryAtOnce`, waits a few seconds before the next try. True when
    // anything was written or tried. Used by Run, Shutdown and the process end.
    bool WritePendingSettings(bool retryAtOnce);

    // ---- Hardware spec and presets (hardware_spec.cpp) ----
    bool IsBelowMinSpec();
    bool IsBelowMidSpec();
    // One cpu and one memory request against the given thresholds.
    bool IsBelowSpec(const SpecThresholds& spec);
    void ApplyMinSpec();
    void ApplyMidSpec();
    void ApplyHighSpec();
    void AutoDetectSpec();

    // ---- Methods of the UI movies (cfg_ui_methods.cpp) ----
    // Registers the ten methods below with the UI interface (request 14126),
    // in order; false at the first one that the UI refuses (name taken).
    bool RegisterUIMethods();
    // Removes them (request 14127); false at the first one that the UI does
    // not hold with this interface's callback.
    bool UnregisterUIMethods();
    // Each takes the movie's argument object and fills its result object.
    void SetCFGValue(const UIValue& args, UIValue& result);
    void GetCFGValue(const UIValue& args, UIValue& result);
    void GetConfigPaths(const UIValue& args, UIValue& result);
    void GetValidResolutions(const UIValue& args, UIValue& result);
    void ForceLoadConfigs(const UIValue& args, UIValue& result);
    void ForceMinSpecSettings(const UIValue& args, UIValue& result);
    void ForceMidSpecSettings(const UIValue& args, UIValue& result);
    void ForceHighSpecSettings(const UIValue& args, UIValue& result);
    void ForceSaveConfigs(const UIValue& args, UIValue& result);
    void GetDesktopResolution(const UIValue& args, UIValue& result);
    bool UIMethodsRegistered() const { return m_uiMethodsRegistered; }

    // ---- State, for the UI methods and for tests ----
    const NameValue& BootStore() const { return m_bootStore; }
    const NameValue& UserStore() const { return m_userStore; }
    const NameValue& SystemStore() const { return m_systemStore; }
    const NameValue& CharacterStore() const { return m_characterStore; }
    const std::u16string& ConfigFolder() const { return m_configFolder; }
    const std::u16string& SystemConfigPath() const { return m_systemConfigPath; }
    const std::u16string& LegacyConfigPath() const { return m_legacyConfigPath; }
    const std::u16string& CharacterConfigPath() const { return m_characterConfigPath; }
    bool SystemDirty() const { return m_systemDirty; }
    bool CharacterDirty() const { return m_characterDirty; }

private:
    // Writes the store to the path: true on success, else logged.
    bool WriteStore(const std::u16string& path, const NameValue& store);
    void ApplyPreset(std::int32_t level);
    void SetUpLogging(const std::u16string& logFolder);
    // Loads the configured locale ("LOCALE") into the Localizer (cfg_locale.cpp).
    void LoadLocale();
    void ApplyVersionSettings();
    void OnSystemStoreWritten();
    static void WritePendingSettingsAtProcessEnd();

    std::uint32_t m_interfaceIndex = 0;
    bool m_systemDirty = false;
    bool m_characterDirty = false;
    bool m_uiMethodsRegistered = false;
    NameValue m_bootStore;
    NameValue m_userStore;
    NameValue m_systemStore;
    NameValue m_characterStore;
    std::u16string m_characterConfigPath;
    std::u16string m_configFolder;
    std::u16string m_systemConfigPath;
    std::u16string m_legacyConfigPath;
    std::int32_t m_desktopWidth = 0;
    std::int32_t m_desktopHeight = 0;
    // Tick of the last failed write; the next try waits kWriteRetryMs.
    std::uint32_t m_lastWriteFailureTick = 0;
    bool m_writeFailed = false;
    // The legacy "zat.cfg" was read; it is deleted once "zat.xml" is written.
    bool m_legacyDeletePending = false;
};

// The minimum level of the stack-trace sink for the "LOGGING" setting: one
// above it, but never above 7 unless "LOGGING" itself is.
std::int32_t StackTraceSinkLevel(std::int32_t logging);

// The factory that the client's interface table calls to make slot 0.
ZatInterface* CreateZatCFGInterface();

// The two names under which the boot file is looked for: "play.dll" in the
// working folder and "..\play.dll" beside it. Process-wide; only "-boot"
// changes them.
std::string& BootConfigName();
std::string& ParentBootConfigName();
