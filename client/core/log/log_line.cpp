#include "client/core/log/log_line.h"

#include <cstdarg>

#include "client/core/util/wide_format.h"

void FormatLogLine(char16_t (&buffer)[kLogMessageCapacity], const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = FormatWideNV(buffer, kLogMessageCapacity, format, args);
    va_end(args);
    if (written >= 0) return;

    std::size_t formatLength = 0;
    while (format[formatLength] != u'\0') ++formatLength;
    if (formatLength == 0 || format[formatLength - 1] != u'\n') return;

    std::size_t length = 0;
    while (buffer[length] != u'\0') ++length;
    if (length == 0 || buffer[length - 1] == u'\n') return;
    std::size_t last = length - 1;
    // The cut never splits a pair, so a trailing low surrogate has its high one before it.
    if (buffer[last] >= 0xDC00 && buffer[last] <= 0xDFFF && last > 0) --last;
    buffer[last] = u'\n';
    buffer[last + 1] = u'\0';
}
