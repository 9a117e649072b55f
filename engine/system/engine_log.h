// One line of engine diagnostics (bad input, misuse). The host may route the
// lines to its own log; by default they go to standard error.
#pragma once

using NiEngineLogFunction = void (*)(const char* pcLine);

// Installs the sink; null restores the default.
void NiSetEngineLogFunction(NiEngineLogFunction pfnLog);

// printf-style; the line is cut at 1023 characters.
void NiEngineLog(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
