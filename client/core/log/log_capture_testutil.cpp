#include "client/core/log/log_capture_testutil.h"

#include <atomic>
#include <mutex>

#include "client/core/log/log_sink.h"
#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"

namespace {

std::mutex g_captureLock;
std::vector<LoggerCapture::Line> g_capturedLines;
std::atomic<bool> g_captureActive{false};
// Whether the forwarding sink is in the process logger: an interface's
// shut-down deletes every sink and disables the logger.
bool g_captureSinkInstalled = false;

// Installed once into the process logger; records while a capture lives.
class ForwardingCaptureSink : public LogSink {
public:
    ForwardingCaptureSink() : LogSink(-2147483647 - 1, kLogAllChannels) { g_captureSinkInstalled = true; }
    ~ForwardingCaptureSink() override { g_captureSinkInstalled = false; }
    bool Write(const char16_t* text, std::int32_t level, std::uint32_t) override {
        if (!g_captureActive.load()) return true;
        std::lock_guard<std::mutex> lock(g_captureLock);
        g_capturedLines.push_back({level, WideToUtf8(text == nullptr ? u"" : text)});
        return true;
    }
};

}  // namespace

LoggerCapture::LoggerCapture() {
    // Earlier tests of this program may have shut an interface down, which
    // leaves the process logger disabled and without sinks.
    Logger* logger = Logger::Get();
    logger->Enable();
    if (!g_captureSinkInstalled) logger->AddSink(new ForwardingCaptureSink());
    Clear();
    g_captureActive.store(true);
}

LoggerCapture::~LoggerCapture() { g_captureActive.store(false); }

std::vector<LoggerCapture::Line> LoggerCapture::Lines() const {
    std::lock_guard<std::mutex> lock(g_captureLock);
    return g_capturedLines;
}

void LoggerCapture::Clear() {
    std::lock_guard<std::mutex> lock(g_captureLock);
    g_capturedLines.clear();
}

bool LoggerCapture::Contains(const std::string& part) const {
    for (const Line& line : Lines()) {
        if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
}
