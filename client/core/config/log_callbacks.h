// The log callbacks that the configuration interface gives the UI kit and the
// engine, so that their messages reach the client's logger.
#pragma once

#include <cstdarg>

// The UI kit's log callback: its message type becomes a level (0 -> 1, 1 -> 2,
// 2 -> 3, 3 -> 5, any other -> 1); the narrow text is formatted (at most 1023
// characters, cut when longer), widened byte by byte and written on channel 1.
void UIKitLogHandler(int type, const char* format, va_list arguments);

// The engine's notification callback: logs "RiruDeze notification: %S:%S" at
// level 3 and answers 0.
int EngineNotificationHandler(const char* first, const char* second);
