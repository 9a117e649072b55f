// Fuzz target of the brick library's text readers: the number and truth-value
// parsers, Decode in every encoding and FromCodePage, on any bytes.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Foundation/string.h"
#include "BKR/Source/Foundation/text_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size < 2 || size > 1 << 20) return 0;
    const std::uint8_t selector = data[0];
    const std::uint8_t startByte = data[1];
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const auto length = static_cast<std::uint32_t>(size - 2);

    (void)FromCodePage(bytes, length, kCodePageUTF8);
    (void)Decode(TextEncoding::UTF8, bytes, length);
    (void)Decode(TextEncoding::UTF16BigEndian, bytes, length / 2);
    const String text = Decode(TextEncoding::UTF16LittleEndian, bytes, length / 2);
    (void)Decode(static_cast<TextEncoding>(selector % 4), bytes, selector % 4 == 0 ? length : length / 2);

    const std::uint32_t start = text.IsEmpty() ? 0 : startByte % (text.Length() + 1);
    std::uint32_t position = start;
    std::uint8_t u8 = 0;
    (void)text.ParseAt(u8, position);
    if (position > text.Length()) __builtin_trap();
    position = start;
    std::uint32_t u32 = 0;
    (void)text.ParseAt(u32, position);
    if (position > text.Length()) __builtin_trap();
    position = start;
    float f = 0;
    (void)text.ParseAt(f, position);
    if (position > text.Length()) __builtin_trap();
    position = start;
    bool b = false;
    (void)text.ParseAt(b, position);
    if (position > text.Length()) __builtin_trap();

    // The low-level readers on the zero-terminated units, in every radix.
    const char16_t* end = nullptr;
    bool rangeError = false;
    (void)TextToUInt64(text.CStr(), &end, selector % 38, &rangeError);
    if (end < text.CStr() || end > text.CStr() + text.Length()) __builtin_trap();
    (void)TextToFloat(text.CStr(), &end, &rangeError);
    if (end < text.CStr() || end > text.CStr() + text.Length()) __builtin_trap();

    // Back to bytes and base64, which must not fail on what was read.
    (void)ToUTF8(text);
    AString base64;
    (void)Base64Append(bytes, length, base64);
    return 0;
}
