#include "client/core/log/global_log_capture_testutil.h"

#include "client/core/log/logger.h"

namespace {

int g_captureSinksDestroyed = 0;

// The sink, or null once the logger has closed (and deleted) it.
RecordingSink* CaptureSink() {
    static RecordingSink* sink = [] {
        if (Logger::Get()->IsDisabled()) return static_cast<RecordingSink*>(nullptr);
        auto* s = new RecordingSink(-100, kLogAllChannels, true, &g_captureSinksDestroyed);
        Logger::Get()->AddSink(s);
        return s;
    }();
    return g_captureSinksDestroyed == 0 && !Logger::Get()->IsDisabled() ? sink : nullptr;
}

}  // namespace

bool GlobalLogCapture::Available() { return CaptureSink() != nullptr; }

void GlobalLogCapture::Clear() {
    if (RecordingSink* sink = CaptureSink()) sink->entries.clear();
}

std::vector<std::u16string> GlobalLogCapture::AtLevel(std::int32_t level) {
    std::vector<std::u16string> out;
    if (RecordingSink* sink = CaptureSink()) {
        for (const auto& e : sink->entries) {
            if (e.level == level) out.push_back(e.text);
        }
    }
    return out;
}
