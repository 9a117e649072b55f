#pragma once
// SIGINT and SIGTERM close the program the way closing its window does: the
// signal handler only raises a flag, which the message queue turns into
// WM_CLOSE for every window (or the quit message when there is none).

namespace win {

void InstallCloseSignals();
// True once for every signal received since the last call.
bool TakeCloseSignal();
// Raises the flag as the signal handler does (tests).
void RaiseCloseSignal();

}  // namespace win
