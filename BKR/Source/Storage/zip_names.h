#pragma once
// Member names of the archive formats: which names an archive may hold, and
// how the bytes of a zip name become text.
#include <cstdint>

#include "BKR/Source/Foundation/string.h"

namespace Orvo {

// A name that path resolution takes as one plain component: not empty, not
// "." or "..", without "/", "\" or a zero unit.
bool IsSafeZipName(const String& name);
// Valid UTF-8 is read as UTF-8; any other byte run widens byte by byte.
String DecodeZipName(const char* bytes, std::uint32_t length);

}  // namespace Orvo
