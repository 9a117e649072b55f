#include "client/core/process_end.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ProcessEndHandler>& Handlers() {
    static std::vector<ProcessEndHandler> handlers;
    return handlers;
}

}  // namespace

void AddProcessEndHandler(ProcessEndHandler handler) {
    if (handler != nullptr) Handlers().push_back(handler);
}

void RemoveProcessEndHandler(ProcessEndHandler handler) {
    auto& h = Handlers();
    h.erase(std::remove(h.begin(), h.end(), handler), h.end());
}

void RunProcessEndHandlers() {
    // A copy: a handler may remove itself.
    const std::vector<ProcessEndHandler> handlers = Handlers();
    for (ProcessEndHandler handler : handlers) handler();
}
