// A recording sink on the process's logger, for tests that check what the
// code under test logs. Installed on first use and kept for the rest of the
// test program. Code that closes the process logger (the configuration
// interface's destructor does) takes the sink with it: tests then skip their
// log checks (Available() is false); each test runs in a process of its own
// under CTest.
#pragma once

#include <string>
#include <vector>

#include "client/core/log/log_testutil.h"

class GlobalLogCapture {
public:
    // False when the process logger has been closed.
    static bool Available();
    // Forgets what was recorded so far.
    static void Clear();
    // The texts recorded at the level, in order.
    static std::vector<std::u16string> AtLevel(std::int32_t level);
};
