#include "platform/win/close_signals.h"

#include <atomic>
#include <csignal>

namespace win {

namespace {

std::atomic<int> g_closeSignalCount{0};

extern "C" void OnCloseSignal(int) { g_closeSignalCount.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

void InstallCloseSignals() {
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal() {
    int pending = g_closeSignalCount.load(std::memory_order_relaxed);
    while (pending > 0) {
        if (g_closeSignalCount.compare_exchange_weak(pending, pending - 1)) return true;
    }
    return false;
}

void RaiseCloseSignal() { OnCloseSignal(SIGTERM); }

}  // namespace win
