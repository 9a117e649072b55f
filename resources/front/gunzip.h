#pragma once
// Decoding a gzip stream (a downloaded body) into a string.
#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the gzip stream into `out` (cleared first). True only when the
// stream ends properly. False for a null source, a bad header, corrupt or
// truncated data, and for output that would grow beyond maxOutput bytes (the
// size the caller expects); `out` keeps what was decoded before the failure,
// never more than maxOutput bytes.
bool GunzipToString(const std::uint8_t* source, std::uint32_t length, std::string& out,
                    std::size_t maxOutput);
