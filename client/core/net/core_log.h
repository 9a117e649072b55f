#pragma once
// Log lines of the crash handling, HTTP, mail and server code.
//
// Every line goes to the process logger on channel 1 (Logger::Write), or to
// the sink a test installs to read the lines.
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

// Stops every later line of this module (the crash path calls it together
// with Logger::Disable; async-signal-safe).
void CoreLogStop();
bool CoreLogStopped();
// Lets lines through again (tests only).
void CoreLogResume();
