#pragma once
// Log lines of the crash handling, HTTP, mail and server code.
//
// Every line goes to one sink. Until the process logger is wired in here, the
// default sink writes "%d :%s\n" (level, text) to the standard error stream,
// which is what the logger itself does when it has no sinks. Tests install a
// sink to read the lines.
#include <cstdint>
#include <string>

using CoreLogSink = void (*)(std::int32_t level, const std::u16string& text);

// Formats a wide printf-style text (client/core/util/wide_format.h) into at
// most 8191 characters and hands it to the sink. False when logging has been
// stopped or the format is empty.
bool CoreLog(std::int32_t level, const char16_t* format, ...);
bool CoreLogText(std::int32_t level, const std::u16string& text);

// Null restores the default sink.
void SetCoreLogSink(CoreLogSink sink);

// Stops every later line (the crash path calls it; async-signal-safe).
void CoreLogStop();
bool CoreLogStopped();
// Lets lines through again (tests only).
void CoreLogResume();
