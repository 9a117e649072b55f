// Fuzz target for the text conversions and Base64: valid UTF-8 must survive a
// round trip unchanged, any UTF-16 must encode to UTF-8 that decodes again, and
// Base64 decoding must stay inside its input.
#include "client/core/util/base64.h"
#include "client/core/util/text_convert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string wide = Utf8StringToWide(bytes);
    if (!wide.empty() && WideToUtf8(wide) != bytes) std::abort();
    // Invalid input stays invalid when an ASCII byte (never a continuation) follows.
    if (wide.empty() && !bytes.empty() && !Utf8StringToWide(bytes + "a").empty()) std::abort();
    (void)Utf8ToWide(bytes.c_str());

    // The same bytes read as UTF-16 units (unaligned input copied out).
    std::vector<char16_t> units(size / 2);
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const std::u16string_view unitView(units.data(), units.size());
    const std::string utf8 = WideToUtf8(unitView);
    if (!utf8.empty() && Utf8StringToWide(utf8).empty()) std::abort();

    const std::string decoded = Base64Decode(units.data(), static_cast<std::uint32_t>(units.size()));
    if (decoded.size() > units.size()) std::abort();
    const std::string encoded = Base64Encode(bytes.data(), static_cast<std::uint32_t>(size));
    const std::u16string encodedWide = WidenAsciiString(encoded);
    if (Base64Decode(encodedWide.data(), static_cast<std::uint32_t>(encodedWide.size())) != bytes)
        std::abort();
    return 0;
}
