#include "BKR/Source/Foundation/event.h"

#include <chrono>

namespace Orvo {

void Event::Set() {
    // Notified under the lock: a waiter that wakes may destroy the event at once.
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = true;
    if (manualReset_) {
        changed_.notify_all();
    } else {
        changed_.notify_one();
    }
}

void Event::Reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = false;
}

bool Event::Wait(std::uint32_t milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (milliseconds == kWaitForever) {
        changed_.wait(lock, [this] { return signalled_; });
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [this] { return signalled_; })) {
        return false;
    }
    if (!manualReset_) signalled_ = false;
    return true;
}

}  // namespace Orvo
