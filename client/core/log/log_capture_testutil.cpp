#include "client/core/log/log_capture_testutil.h"

#include "client/core/log/log_sink.h"
#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"

namespace {

LoggerCapture* g_activeLoggerCapture = nullptr;

// Installed once into the process logger; forwards to the live capture.
class ForwardingCaptureSink : public LogSink {
public:
    ForwardingCaptureSink() : LogSink(-2147483647 - 1, kLogAllChannels) {}
    bool Write(const char16_t* text, std::int32_t level, std::uint32_t) override {
        if (g_activeLoggerCapture != nullptr) g_activeLoggerCapture->Add(level, text);
        return true;
    }
};

}  // namespace

LoggerCapture::LoggerCapture() {
    static const bool installed = [] {
        Logger::Get()->AddSink(new ForwardingCaptureSink());
        return true;
    }();
    (void)installed;
    g_activeLoggerCapture = this;
}

LoggerCapture::~LoggerCapture() { g_activeLoggerCapture = nullptr; }

void LoggerCapture::Add(std::int32_t level, const char16_t* text) {
    m_lines.push_back({level, WideToUtf8(text == nullptr ? u"" : text)});
}
