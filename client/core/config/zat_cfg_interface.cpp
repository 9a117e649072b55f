// The configuration interface: construction (paths, command line, settings
// files, logging, version record), the get and set requests, saving, the
// settings broadcast and the interface's run.
#include "client/core/config/zat_cfg_interface.h"

#include "client/core/config/cfg_paths.h"
#include "client/core/config/log_callbacks.h"
#include "client/core/crash/crash_state.h"
#include "client/core/crash/crash_upload.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/debug_log_sink.h"
#include "client/core/log/file_log_sink.h"
#include "client/core/log/logger.h"
#include "client/core/log/stack_trace_log_sink.h"
#include "client/core/process_end.h"
#include "client/core/requests/settings_changed_request.h"
#include "client/core/util/folder_helpers.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"
#include "client/core/version_features.h"
#include "engine/system/message_box.h"
#include "platform/ui/kit_log.h"
#include "platform/win/shell_folders.h"
#include "platform/win/time.h"
#include "platform/win/window.h"

namespace {

// A failed write is tried again after this many milliseconds, not every frame.
constexpr std::uint32_t kWriteRetryMs = 5000;

// The instance whose pending settings the process-end handler writes.
ZatCFGInterface* g_processEndConfig = nullptr;

}  // namespace

ZatCFGInterface::ZatCFGInterface() {
    std::u16string localAppData;
    if (!win::SHGetFolderPathW(win::CSIDL_LOCAL_APPDATA, localAppData)) localAppData.clear();

    SetCrashBasePath(CfgPath260(u"%s\\%s\\%s\\%s\\ZATCrashLog", localAppData, u"Log Files"));

    m_systemConfigPath = CfgPath260(u"%s\\%s\\%s\\%s", localAppData, u"zat.xml");
    m_legacyConfigPath = CfgPath260(u"%s\\%s\\%s\\%s", localAppData, u"zat.cfg");

    ParseCommandLine();

    win::RECT desktop;
    if (win::GetWindowRect(win::GetDesktopWindow(), &desktop)) {
        m_desktopWidth = desktop.right - desktop.left;
        m_desktopHeight = desktop.bottom - desktop.top;
    }

    LoadConfigs();

    const std::u16string logFolder = CfgPath260(u"%s\\%s\\%s\\%s", localAppData, u"Log Files");
    m_configFolder = CfgPath260(u"%s\\%s\\%s\\", localAppData, nullptr);

    if (!m_bootStore.Has(u"LOGGING")) m_bootStore.SetInt32(u"LOGGING", 8);
    if (!m_bootStore.Has(u"LOGGING_FILE")) m_bootStore.SetInt32(u"LOGGING_FILE", 2);
    std::int32_t flag = 0;
    if (m_bootStore.GetInt32(u"DEBUG_BREAK", flag) && flag != 0) g_debugBreak = true;
    if (m_bootStore.GetInt32(u"DEBUG_FULLMINIDUMP", flag) && flag != 0) g_fullMinidump = true;
    SetUpLogging(logFolder);
    LoadLocale();
    ApplyVersionSettings();

    g_processEndConfig = this;
    AddProcessEndHandler(&ZatCFGInterface::WritePendingSettingsAtProcessEnd);
}

ZatCFGInterface::~ZatCFGInterface() {
    if (g_processEndConfig == this) {
        RemoveProcessEndHandler(&ZatCFGInterface::WritePendingSettingsAtProcessEnd);
        g_processEndConfig = nullptr;
    }
    // The crash path must not reach the file sink once it is gone.
    SetCrashLogFile(nullptr);
    Logger::Get()->DeleteSinks();
    ProcessCrashLogFolder(false);
}

void ZatCFGInterface::SetUpLogging(const std::u16string& logFolder) {
    std::uint32_t consoleMask = kLogAllChannels;
    std::uint32_t fileMask = kLogAllChannels;
    std::u16string ignore;
    if (m_bootStore.GetWString(u"LOGGING_IGNORE", ignore)) consoleMask = Logger::ParseIgnoreList(ignore);
    if (m_bootStore.GetWString(u"LOGGING_FILE_IGNORE", ignore)) fileMask = Logger::ParseIgnoreList(ignore);

    CreateDirectories(logFolder, false);
    auto* fileSink =
        new FileLogSink(m_bootStore.GetInt32Value(u"LOGGING_FILE"), fileMask, logFolder.c_str(), false, 0, 0);
    bool logClean = true;
    if (m_bootStore.GetBool(u"LOGCLEAN", logClean) && !logClean) {
        fileSink->Open();
    } else {
        // Crash handling gets the log file, uploads what an earlier run left
        // and empties the folder before the new file is opened.
        SetCrashLogFilePath(fileSink->FileName());
        g_logClean = true;
        ProcessCrashLogFolder(true);
        fileSink->Open();
        SetCrashLogFile(fileSink);
    }

    const std::int32_t stackTraceLevel = StackTraceSinkLevel(m_bootStore.GetInt32Value(u"LOGGING"));
    Logger* logger = Logger::Get();
    logger->AddSink(
        new StackTraceLogSink(stackTraceLevel, consoleMask, m_bootStore.GetBoolValue(u"LOGSTACKTRACE")));
    logger->AddSink(fileSink);
    logger->AddSink(new DebugLogSink(m_bootStore.GetInt32Value(u"LOGGING_DEBUG"), consoleMask));

    // The UI kit's and the engine's own messages reach the same logger.
    ui::SetKitLogCallback(UIKitLogHandler);
    NiSetMessageBoxFunction(EngineNotificationHandler);
}

void ZatCFGInterface::ApplyVersionSettings() {
    VersionFeatures& version = VersionFeatures::Get();
    std::int32_t number = 0;
    if (m_bootStore.GetInt32(u"VERSION_MAJOR", number)) version.m_versionMajor = number;
    if (m_bootStore.GetInt32(u"VERSION_CURRENT", number)) version.m_versionCurrent = number;
    if (m_bootStore.GetInt32(u"VERSION_MINOR", number)) version.m_versionMinor = number;
    std::string features;
    if (m_bootStore.GetString(u"FEATURES", features)) {
        std::list<std::string> names;
        SplitString(names, features, ", ", false);
        version.m_enabledFeatures.insert(names.begin(), names.end());
    }
}

void ZatCFGInterface::GetValues(NameValue& values) const {
    m_bootStore.UpdateExisting(values);
    m_userStore.UpdateExisting(values);
}

void ZatCFGInterface::SetValues(const NameValue& values, bool addNew, bool characterSpecific, bool bootOnly) {
    // With addNew every entry is copied in; without it only keys the store
    // already holds change, and the answer says whether any did.
    auto writeInto = [&values, addNew](NameValue& store) {
        if (!addNew) return values.UpdateExisting(store);
        values.CopyTo(store);
        return true;
    };
    writeInto(m_bootStore);
    if (bootOnly) return;
    writeInto(m_userStore);
    if (characterSpecific) {
        const bool changed = writeInto(m_characterStore);
        m_characterDirty = addNew || m_characterDirty || changed;
        return;
    }
    const bool changed = writeInto(m_systemStore);
    m_systemDirty = addNew || m_systemDirty || changed;
    // A setting made for everyone stops being a character override.
    for (const auto& [key, entry] : values.Entries()) {
        if (m_characterStore.Remove(key.c_str())) m_characterDirty = true;
    }
}

bool ZatCFGInterface::WriteStore(const std::u16string& path, const NameValue& store) {
    CreateDirectories(path, true);
    return WriteXmlConfig(path, store);
}

void ZatCFGInterface::Save() {
    const bool systemWritten = WriteStore(m_systemConfigPath, m_systemStore);
    bool characterWritten = true;
    if (!m_characterConfigPath.empty())
        characterWritten = WriteStore(m_characterConfigPath, m_characterStore);
    if (systemWritten) OnSystemStoreWritten();
    BroadcastConfig();
    // A store whose file could not be written stays dirty and is tried again.
    m_systemDirty = !systemWritten;
    m_characterDirty = !characterWritten;
    m_writeFailed = !systemWritten || !characterWritten;
    if (m_writeFailed) m_lastWriteFailureTick = win::GetTickCount();
}

bool ZatCFGInterface::WritePendingSettings(bool retryAtOnce) {
    if (m_writeFailed && !retryAtOnce && win::GetTickCount() - m_lastWriteFailureTick < kWriteRetryMs)
        return false;
    bool attempted = false;
    bool failed = false;
    if (m_systemDirty) {
        attempted = true;
        if (WriteStore(m_systemConfigPath, m_systemStore)) {
            m_systemDirty = false;
            OnSystemStoreWritten();
        } else {
            failed = true;
        }
    }
    if (m_characterDirty && !m_characterConfigPath.empty()) {
        attempted = true;
        if (WriteStore(m_characterConfigPath, m_characterStore)) {
            m_characterDirty = false;
        } else {
            failed = true;
        }
    }
    m_writeFailed = failed;
    if (failed) m_lastWriteFailureTick = win::GetTickCount();
    return attempted;
}

void ZatCFGInterface::OnSystemStoreWritten() {
    // The legacy file goes only once its settings are safe in "zat.xml".
    if (!m_legacyDeletePending) return;
    m_legacyDeletePending = false;
    DeleteCfgFile(m_legacyConfigPath);
}

void ZatCFGInterface::WritePendingSettingsAtProcessEnd() {
    if (g_processEndConfig != nullptr) g_processEndConfig->WritePendingSettings(true);
}

void ZatCFGInterface::Run(std::uint32_t gameTimeMs, float frameDelta) {
    // Tried again every run until the UI takes all ten methods.
    if (!m_uiMethodsRegistered) {
        m_uiMethodsRegistered = RegisterUIMethods();
        if (!m_uiMethodsRegistered) UnregisterUIMethods();
    }
    if (WritePendingSettings(false)) BroadcastConfig();
}

void ZatCFGInterface::Shutdown() {
    WritePendingSettings(true);
    if (m_uiMethodsRegistered) UnregisterUIMethods();
}

void ZatCFGInterface::BroadcastConfig() {
    NameValue settings;
    m_bootStore.CopyTo(settings);
    m_userStore.CopyTo(settings);
    struct Receiver {
        std::uint32_t id;
        std::uint32_t index;
    };
    constexpr Receiver kReceivers[] = {
        {SettingsChangedRequest::kRenderId, ZAT_MAIN_INTERFACE_RENDER},
        {SettingsChangedRequest::kInputId, ZAT_MAIN_INTERFACE_INPUT},
        {SettingsChangedRequest::kLevelId, ZAT_MAIN_INTERFACE_LEVEL},
    };
    for (const Receiver& receiver : kReceivers) {
        SettingsChangedRequest request(receiver.id, settings);
        ZatInterfaceManager::Get()->Dispatch(receiver.index, &request);
    }
}

void ZatCFGInterface::AppendInfo(std::u16string& text) {
    AppendInfoLine(text, u"Version: Client-%s RELEASE", m_bootStore.GetWStringValue(u"VERSION").c_str());
    std::u16string value;
    if (m_bootStore.GetWString(u"SERVERNAME", value))
        AppendInfoLine(text, u"AuthServerName: %s", value.c_str());
    if (m_bootStore.GetWString(u"AUTHSERVERIP", value))
        AppendInfoLine(text, u"AuthServerIP: %s", value.c_str());
}

std::int32_t StackTraceSinkLevel(std::int32_t logging) {
    // Computed in 64 bits: a LOGGING of INT32_MAX must not overflow.
    return static_cast<std::int64_t>(logging) + 1 >= 8 ? logging : logging + 1;
}

ZatInterface* CreateZatCFGInterface() { return new ZatCFGInterface(); }
