#pragma once
// The library's events, with the Windows rule that a signal sent before
// anyone waits is kept: an auto-reset event stays signalled until one wait
// takes it; a manual-reset event until Reset.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Orvo {

inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

class Event {
public:
    explicit Event(bool manualReset = false, bool signalled = false)
        : manualReset_(manualReset), signalled_(signalled) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Signals: wakes every waiter of a manual-reset event, one of an auto-reset one.
    void Set();
    void Reset();
    // True when signalled within the time (kWaitForever: no limit).
    bool Wait(std::uint32_t milliseconds = kWaitForever);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const bool manualReset_;
    bool signalled_;
};

}  // namespace Orvo
