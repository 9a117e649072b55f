#pragma once
// Paths of the crash files.
#include <cstddef>
#include <string>
#include <string_view>

// Crash file names (async-signal-safe, into `buffer`). With a log file
// "X.log": "X_Minidump.mdmp" / "X_Crashlog.cl". Without: base + "_" + date +
// "_" + time + "_Minidump.mdmp" and base + "_" + date + "_Crashlog" + time +
// ".cl", from the present g_dateStamp / g_timeStamp. False when it does not fit.
bool BuildMinidumpHostPath(char* buffer, std::size_t capacity);
bool BuildCrashLogHostPath(char* buffer, std::size_t capacity);

// The same names as Windows-form wide paths (outside signal handlers).
std::u16string MinidumpPathFor();
std::u16string CrashLogPathFor();
