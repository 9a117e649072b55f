// Last-write times of files as the text the quick-check list keeps.
#pragma once

#include <cstdint>
#include <string>

// Seconds since 1970-01-01 00:00 UTC with six decimals ("%.6f") for a count
// of 100-nanosecond intervals since 1601-01-01 UTC.
std::string FormatFileTime(std::uint64_t fileTime);

// FormatFileTime of the last-write time of the file at StripResourceRoot(path)
// (relative to the working folder); empty when the file cannot be asked.
std::string GetFileTimeText(const std::string& path);
