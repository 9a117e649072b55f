#include "platform/net/net_log.h"

#include <mutex>
#include <utility>

namespace net {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

NetLogCallback& Callback() {
    static NetLogCallback callback;
    return callback;
}

}  // namespace

void SetNetLogCallback(NetLogCallback callback) {
    std::lock_guard<std::mutex> lock(LogMutex());
    Callback() = std::move(callback);
}

void NetLog(int level, const std::string& line) {
    // The network thread logs too; one line at a time.
    std::lock_guard<std::mutex> lock(LogMutex());
    if (Callback()) Callback()(level, line);
}

}  // namespace net
