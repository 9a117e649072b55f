#include "client/core/crash/crash_handler.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <new>

#include "client/core/crash/crash_files.h"
#include "client/core/crash/crash_report_text.h"
#include "client/core/crash/report_page.h"
#include "client/core/log/log_file_writer.h"
#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"
#include "platform/crash/fault_signals.h"

namespace {

bool g_crashHostFactsReady = false;
// Taken at install so that the signal handler never constructs the logger.
std::atomic<Logger*> g_crashLogger{nullptr};

// Stops every later log line (Logger::Disable is a plain atomic store).
void StopCrashLogging() {
    if (Logger* logger = g_crashLogger.load()) logger->Disable();
}

// Closes the log file so it is complete for the upload (async-signal-safe).
void CloseCrashLogFile() {
    if (g_logFileStream != nullptr && g_logFileStream->IsOpen()) g_logFileStream->FlushAndClose();
}

void CrashNewHandler() {
    OnAllocationFailure(0);
    // Disabled: let operator new fail with std::bad_alloc.
    std::set_new_handler(nullptr);
}

[[noreturn]] void EndProcessForCode(std::uint32_t code) {
    crashsys::EndProcessAfterFault(crashsys::SignalForCode(code));
}

}  // namespace

int CrashExitStatusForCode(std::uint32_t code) {
    return crashsys::ExitStatusForSignal(crashsys::SignalForCode(code));
}

void InstallCrashHandler(CrashInfoCallback infoCallback) {
    if (infoCallback != nullptr) g_crashInfoCallback = infoCallback;
    g_crashLogger.store(Logger::Get());
    crashsys::PrepareThreadForFaults();
    if (!g_crashHostFactsReady) {
        PrepareCrashHostFacts();
        g_crashHostFactsReady = true;
    }
    SetCrashHandlerEnabled(g_crashHandlerEnabled);
    if (g_reserveBlock == nullptr) g_reserveBlock = std::malloc(kReserveBlockBytes);
}

void SetCrashHandlerEnabled(bool on) {
    if (on) {
        crashsys::InstallFaultHandlers(&CrashFilter);
        std::set_new_handler(&CrashNewHandler);
    } else {
        crashsys::RemoveFaultHandlers();
        std::set_new_handler(nullptr);
    }
    g_crashHandlerEnabled = on;
}

bool IsCrashHandlerEnabled() { return g_crashHandlerEnabled; }

void SetExceptionInfo(const char* name, std::uint64_t address, std::uint32_t code) {
    g_exceptionName = name;
    g_exceptionAddress = address;
    g_exceptionCode = code;
}

void DebugBreakAndExit() {
    crashsys::RemoveFaultHandlers();
    crashsys::RaiseWithDefaultAction(SIGTRAP);
}

void CrashFilter(const crashsys::FaultRecord& record, const crashsys::FaultRegisters& registers) {
    if (g_debugBreak) DebugBreakAndExit();
    SetExceptionInfo(ExceptionName(record.code, "UnhandledExceptionFilter"), record.address, record.code);
    StopCrashLogging();
    StampDateTime();
    WriteMinidump(&record, &registers, true);
    BuildCrashText(&registers, false);
    CloseCrashLogFile();
    SaveCrashLog();
}

void WriteCrashReport(const crashsys::FaultRegisters* context, bool bugReport) {
    ReleaseReserveBlock();
    StopCrashLogging();
    BuildCrashText(context, true);
    CloseCrashLogFile();
    SaveCrashLog();
    try {
        if (bugReport) {
            ShowReportPage(g_crashText, true);
        } else if (g_reportPageMode) {
            ShowReportPage(g_crashText, false);
        }
        // Otherwise the crash stays in the crash-log folder: the next start
        // uploads it (ProcessCrashLogFolder) and only then empties the folder.
    } catch (...) {
    }
    if (!bugReport) EndProcessForCode(g_exceptionCode);
}

void ReportFatalError(const char* name, std::uint64_t address, std::uint32_t code) {
    if (!crashsys::ClaimCrashPath()) EndProcessForCode(code);  // a failure inside the crash path
    SetExceptionInfo(name, address, code);
    if (g_debugBreak) DebugBreakAndExit();
    crashsys::FaultRegisters registers;
    crashsys::CaptureCurrentRegisters(registers);
    crashsys::FaultRecord record;
    record.code = code;
    record.address = address != 0 ? address : registers.rip;
    record.threadId = crashsys::CurrentThreadId();
    StampDateTime();
    WriteMinidump(&record, &registers, false);
    WriteCrashReport(nullptr, false);
    EndProcessForCode(code);
}

void OnInvalidParameter() { ReportFatalError("Invalid Parameter Exception", 0, 0); }

int OnAllocationFailure(std::size_t size) {
    if (!g_crashHandlerEnabled) return 0;
    ReleaseReserveBlock();
    ReportFatalError("Memory Allocation Failure", 0, static_cast<std::uint32_t>(size));
}

void ReportCaughtException(const win32_exception& exception) {
    if (!crashsys::ClaimCrashPath()) EndProcessForCode(exception.code);
    SetExceptionInfo(exception.name, exception.address, exception.code);
    StampDateTime();
    WriteMinidump(&exception.record, &exception.context, false);
    WriteCrashReport(&exception.context, false);
    EndProcessForCode(exception.code);
}

void ForceCrash(std::int32_t reason, const char* sourceFile, std::int32_t line) {
    if (reason == 1) {
        Logger::Get()->Log(5, u"FailedToLoadFDB");
        std::error_code error;
        std::u16string folder = Utf8ToWide(std::filesystem::current_path(error).string().c_str());
        if (folder.size() > 260) folder.resize(260);
        Logger::Get()->Log(5, u"===Current Dir : %s", folder.c_str());
    } else if (sourceFile != nullptr) {
        Logger::Get()->Log(5, u"%S LINE : %i", sourceFile, line);
    }
    ReportFatalError("Access violation", 0, 0xC0000005u);
}
