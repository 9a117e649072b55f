// Formatting of one output line of the logger.
#pragma once

#include <cstddef>

#include "client/core/log/logger.h"

// Formats like FormatWideN into a buffer of kLogMessageCapacity characters.
// A line that does not fit is cut and, when the format ends in a line feed,
// still ends in one (replacing the last whole character), so that the next
// line never continues it.
void FormatLogLine(char16_t (&buffer)[kLogMessageCapacity], const char16_t* format, ...);
