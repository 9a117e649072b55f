// Fuzz target for the CRASHLOGURL parser: any text gives a host of plain host
// characters and a path that begins with "/" and holds no blank or control
// character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "client/core/crash/crash_upload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string url(size / 2, u'\0');
    if (!url.empty()) std::memcpy(url.data(), data, url.size() * 2);
    CrashServerAddress address;
    ParseCrashLogUrl(url, address);
    if (address.host.empty() || address.path.empty() || address.path[0] != u'/' || address.port == 0)
        std::abort();
    for (char16_t c : address.path) {
        if (c < 0x21 || c == 0x7F) std::abort();
    }
    for (char16_t c : address.host) {
        if (c == u'/' || c == u':' || c == u'@' || c < 0x21) std::abort();
    }
    return 0;
}
