#include "engine/system/engine_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace ni_engine_log {

void DefaultLog(const char* pcLine) { std::fprintf(stderr, "%s\n", pcLine); }

std::atomic<NiEngineLogFunction> g_pfnLog{&DefaultLog};

}  // namespace ni_engine_log

void NiSetEngineLogFunction(NiEngineLogFunction pfnLog) {
    ni_engine_log::g_pfnLog.store(pfnLog ? pfnLog : &ni_engine_log::DefaultLog);
}

void NiEngineLog(const char* pcFormat, ...) {
    char acLine[1024];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acLine, sizeof(acLine), pcFormat, kArgs);
    va_end(kArgs);
    ni_engine_log::g_pfnLog.load()(acLine);
}
