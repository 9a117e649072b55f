// A recording sink on the process's logger, for tests that check what the
// code under test logs. Installed on first use and kept for the rest of the
// test program; Clear() forgets what was recorded so far.
#pragma once

#include <string>
#include <vector>

#include "client/core/log/log_testutil.h"

class GlobalLogCapture {
public:
    static RecordingSink& Sink();
    static void Clear() { Sink().entries.clear(); }
    // The texts recorded at the level, in order.
    static std::vector<std::u16string> AtLevel(std::int32_t level);
};
