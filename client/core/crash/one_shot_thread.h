#pragma once
// Runs one function with one argument on a thread of its own, optionally
// after a delay, with the crash handler installed on that thread; the object
// can destroy itself when the function has returned.
#include <cstdint>

class OneShotThread {
public:
    using Function = void (*)(void* argument);

    // `selfDelete`: the thread destroys the object (made with new) after the
    // function has returned; the owner must not touch it after Start.
    // Otherwise the owner may destroy it once the function has returned.
    explicit OneShotThread(bool selfDelete = false);
    virtual ~OneShotThread();

    // False when the object already has a thread or the thread could not be made.
    bool Start(Function function, void* argument, std::uint32_t delayMs);
    // The thread's body (tests call it directly). Returns 0.
    static std::uint32_t ThreadProc(OneShotThread* object);

    std::uint32_t m_threadId = 0;
    bool m_hThread = false;  // a thread was started
    Function m_function = nullptr;
    void* m_argument = nullptr;
    std::uint32_t m_delayMs = 0;
    bool m_selfDelete = false;
};
