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
    try {
        // The thread is detached: it owns no handle that the object must close.
        std::thread worker([this] { ThreadProc(this); });
        m_hThread = true;
        worker.detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

std::uint32_t OneShotThread::ThreadProc(OneShotThread* object) {
    if (object == nullptr) return 0;
    object->m_threadId = crashsys::CurrentThreadId();
    if (object->m_delayMs != 0) std::this_thread::sleep_for(std::chrono::milliseconds(object->m_delayMs));
    InstallCrashHandler(nullptr);
    if (object->m_function != nullptr) {
        if (IsCrashHandlerEnabled()) {
            try {
                object->m_function(object->m_argument);
            } catch (const win32_exception& exception) {
                ReportCaughtException(exception);
            }
        } else {
            object->m_function(object->m_argument);
        }
    }
    if (object->m_selfDelete) delete object;
    return 0;
}
