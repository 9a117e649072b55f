// The name of a file sink's log file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/local_time.h"

// Longest log file name in characters; longer names are cut.
inline constexpr std::size_t kLogFileNameMaxLength = 259;

// For a path that ends in ".log" (case-sensitive), the path itself. Otherwise
// the path is a folder (its "/" become "\", a "\" ends it) and the name is
// "log_<program>_<MM-DD-YY>_<HH-MM-SS>[__<process id>].log" in it; the process
// id is left out when it is 0. Names longer than kLogFileNameMaxLength are cut
// (never inside a surrogate pair).
//   "C:/Logs" -> "C:\Logs\log_client_12-16-26_11-46-10__1234.log"
std::u16string LogFileNameForPath(std::u16string_view path, const win::SYSTEMTIME& now,
                                  std::u16string_view programName, std::uint32_t processId);
