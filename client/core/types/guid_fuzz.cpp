// Fuzz target: GUID text parsing (GUID texts come from content files and
// scripts).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "client/core/types/guid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    GUID guid;
    if (guid.Parse(text.c_str())) {
        // A parsed text writes back as 38 characters that parse to the same GUID.
        const char* written = guid.ToString();
        if (std::strlen(written) != 38 || GUID(written) != guid) __builtin_trap();
    }
    return 0;
}
