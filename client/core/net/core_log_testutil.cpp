#include "client/core/net/core_log_testutil.h"

#include <mutex>

#include "client/core/net/core_log.h"
#include "client/core/util/text_convert.h"

namespace {

std::mutex g_captureLock;
std::vector<std::string> g_capturedLines;

void CaptureCoreLogLine(std::int32_t level, const std::u16string& text) {
    std::lock_guard<std::mutex> lock(g_captureLock);
    g_capturedLines.push_back(std::to_string(level) + " " + WideToUtf8(text));
}

}  // namespace

CoreLogCapture::CoreLogCapture() {
    std::lock_guard<std::mutex> lock(g_captureLock);
    g_capturedLines.clear();
    CoreLogResume();
    SetCoreLogSink(&CaptureCoreLogLine);
}

CoreLogCapture::~CoreLogCapture() { SetCoreLogSink(nullptr); }

std::vector<std::string> CoreLogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(g_captureLock);
    return g_capturedLines;
}

bool CoreLogCapture::Contains(const std::string& part) const {
    for (const std::string& line : Lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}
