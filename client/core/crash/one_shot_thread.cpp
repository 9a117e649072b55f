#include "client/core/crash/one_shot_thread.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "client/core/crash/crash_handler.h"
#include "platform/crash/fault_context.h"

OneShotThread::OneShotThread(bool selfDelete) : m_selfDelete(selfDelete) {}

OneShotThread::~OneShotThread() = default;

bool OneShotThread::Start(Function function, void* argument, std::uint32_t delayMs) {
    if (m_hThread) return false;
    m_function = function;
    m_argument = argument;
    m_delayMs = delayMs;
    // Set before the thread exists: a self-deleting object may be gone as soon
    // as the thread runs.
    m_hThread = true;
    try {
        // The thread is detached: it owns no handle that the object must close.
        std::thread worker([this] { ThreadProc(this); });
        worker.detach();
    } catch (const std::system_error&) {
        m_hThread = false;
        return false;
    }
    return true;
}

std::uint32_t OneShotThread::ThreadProc(OneShotThread* object) {
    if (object == nullptr) return 0;
    // Everything the thread needs is read before the function runs: once it
    // has returned, an owner that does not delete by itself may destroy the object.
    const Function function = object->m_function;
    void* const argument = object->m_argument;
    const std::uint32_t delayMs = object->m_delayMs;
    const bool selfDelete = object->m_selfDelete;
    object->m_threadId = crashsys::CurrentThreadId();
    if (delayMs != 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    InstallCrashHandler(nullptr);
    if (function != nullptr) {
        if (IsCrashHandlerEnabled()) {
            try {
                function(argument);
            } catch (const win32_exception& exception) {
                ReportCaughtException(exception);
            }
        } else {
            function(argument);
        }
    }
    if (selfDelete) delete object;
    return 0;
}
