// Which files fill the stores, in which order, and the command line.
//
// Precedence for a key read with a get request: the user store wins over the
// boot store; inside the user store the character's file (once loaded) wins
// over "zat.xml", which wins over the defaults file; every set request writes
// over all of them.
#include <tinyxml.h>

#include "client/core/config/cfg_paths.h"
#include "client/core/config/hardware_spec.h"
#include "client/core/config/settings_xml.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/crash/crash_handler.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_13000.h"
#include "client/core/util/command_line_args.h"
#include "client/core/util/path_text.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/xml_text.h"
#include "platform/win/file_system.h"
#include "platform/win/shell_folders.h"

std::string& BootConfigName() {
    static std::string name = "play.dll";
    return name;
}

std::string& ParentBootConfigName() {
    static std::string name = "..\\play.dll";
    return name;
}

void ZatCFGInterface::ParseCommandLine() {
    CommandLineArgs args;
    // An option counts only when an argument follows it.
    auto valueAfter = [&args](const char16_t* option, std::u16string& value) {
        const std::int32_t at = args.FindArg(option);
        if (at < 0 || at + 1 >= args.GetCount()) return false;
        value = args.GetArg(at + 1);
        return true;
    };
    std::u16string value;
    if (valueAfter(u"-cdnkey", value)) m_bootStore.SetWString(u"CDNKEY", value);
    if (valueAfter(u"-cdnticket", value)) m_bootStore.SetWString(u"CDNTICKET", value);
    if (valueAfter(u"-ipforcdn", value)) m_bootStore.SetWString(u"IPFORCDN", value);
    if (valueAfter(u"-boot", value)) {
        // Narrow texts of this platform are UTF-8, so any file name survives.
        BootConfigName() = WideToUtf8(value);
        ParentBootConfigName() = "..\\" + BootConfigName();
    }
}

void ZatCFGInterface::LoadConfigs() {
    // A client started from its "client\res" folder finds the boot file one
    // folder up.
    char16_t directory[260] = {};
    const std::uint32_t length = win::GetCurrentDirectoryW(260, directory);
    const std::u16string current =
        length > 0 && length < 260 ? std::u16string(directory, length) : std::u16string();
    const bool underClientRes = NormalizePath(current, true).find(u"client\\res") != std::u16string::npos;
    const std::string& bootName = underClientRes ? ParentBootConfigName() : BootConfigName();
    if (!ReadTextConfig(Utf8StringToWide(bootName), m_bootStore)) {
        Logger::Get()->Log(
            5, u"No boot configuration found; it's likely that the working directory is incorrect.");
    }
    bool bugReports = true;
    if (m_bootStore.GetBool(u"BUGREPORTS", bugReports)) SetCrashHandlerEnabled(bugReports);

    if (!ReadTextConfig(u"zat.cfg.default", m_userStore) &&
        !ReadTextConfig(u"..\\zat.cfg.default", m_userStore)) {
        Logger::Get()->Log(
            5, u"No default configuration found; it's likely that the working directory is incorrect.");
    }

    NameValue loaded;
    const bool readXml = ReadXmlConfig(m_systemConfigPath, loaded);
    bool readLegacy = false;
    if (!readXml) {
        readLegacy = ReadTextConfig(m_legacyConfigPath, loaded);
        if (readLegacy) {
            m_systemDirty = true;
            m_legacyDeletePending = true;
        }
    }
    const bool detect = UpgradeConfig(loaded, m_systemDirty);
    loaded.CopyTo(m_userStore);
    m_systemStore.Clear();
    m_userStore.CopyTo(m_systemStore);
    m_systemDirty = true;

    if ((!readXml && !readLegacy) || detect) {
        AutoDetectSpec();
        // The detection saved and broadcast while no other interface could
        // hear it; the first run writes and broadcasts again.
        m_systemDirty = true;
    }
    m_bootStore.SetWString(u"VERSION", u"1.10.64");
    if (GetPlatformName() == "mac") m_userStore.SetUInt32(u"WINDOWED", 0);
}

bool ZatCFGInterface::SetCharacterConfigPath(const std::u16string& characterName) {
    m_characterConfigPath.clear();
    if (!IsPlainCharacterFolderName(characterName)) {
        Logger::Get()->Log(3, u"Refused the character name '%s' as a settings folder", characterName.c_str());
        return false;
    }
    // A settings file of an old client, named after the character.
    DeleteCfgFile(m_configFolder + characterName + u".xml");
    const std::u16string folder = m_configFolder + characterName;
    win::CreateDirectoryW(folder.c_str());
    m_characterConfigPath = folder + u"\\zat_override.xml";
    return true;
}

void ZatCFGInterface::LoadCharacterConfig() {
    if (m_characterConfigPath.empty()) return;
    NameValue loaded;
    const bool read = ReadXmlConfig(m_characterConfigPath, loaded);

    if (UpgradeConfig(loaded, m_characterDirty)) {
        // The file's options are dropped; what else it holds stays. A file that
        // is missing or did not parse becomes a new file without options.
        TiXmlDocument document;
        if (LoadSettingsXml(m_characterConfigPath, document) == SettingsXmlLoad::kLoaded) {
            TiXmlElement* settings = document.FirstChildElement("CharacterSettings");
            TiXmlElement* options =
                settings != nullptr ? settings->FirstChildElement("ConfigurableOptions") : nullptr;
            if (options != nullptr) options->Clear();
        } else {
            ParseXmlText(NewSettingsXmlText(NameValue()), document);
        }
        if (!SaveSettingsXml(m_characterConfigPath, document)) {
            Logger::Get()->Log(3, u"Could not write the settings file %s", m_characterConfigPath.c_str());
        }
        m_characterDirty = true;
    }

    m_characterStore.Clear();
    loaded.CopyTo(m_characterStore);
    if (read) loaded.CopyTo(m_userStore);
    m_characterDirty = true;
    if (GetPlatformName() == "mac") m_userStore.SetUInt32(u"WINDOWED", 0);
}

void ZatCFGInterface::Reload(const std::u16string& characterName) {
    m_bootStore.Clear();
    m_userStore.Clear();
    // The command-line values (CDN key, ticket and address) live in the boot
    // store and would be lost with it.
    ParseCommandLine();
    LoadConfigs();
    if (!characterName.empty() && SetCharacterConfigPath(characterName)) LoadCharacterConfig();
    SoundReloadSettingsRequest reload(0);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_SOUND, &reload);
}

void ZatCFGInterface::DeleteCharacterSettings(const std::u16string& characterName) {
    if (!IsPlainCharacterFolderName(characterName)) {
        Logger::Get()->Log(3, u"Refused to delete the settings of the character '%s'", characterName.c_str());
        return;
    }
    const std::u16string folder = m_configFolder + characterName;
    DeleteCfgFile(folder + u"\\zat_override.xml");
    win::RemoveDirectoryW(folder.c_str());
}
