#include "client/core/log/global_log_capture_testutil.h"

#include "client/core/log/logger.h"

RecordingSink& GlobalLogCapture::Sink() {
    static RecordingSink* sink = [] {
        auto* s = new RecordingSink(-100, kLogAllChannels);
        Logger::Get()->AddSink(s);
        return s;
    }();
    return *sink;
}

std::vector<std::u16string> GlobalLogCapture::AtLevel(std::int32_t level) {
    std::vector<std::u16string> out;
    for (const auto& e : Sink().entries) {
        if (e.level == level) out.push_back(e.text);
    }
    return out;
}
