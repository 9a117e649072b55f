#include "client/core/types/guid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace guid_text {

constexpr std::size_t kLength = 38;

// The position of the first `c` at or after `from`, or -1.
long FindFrom(const char* text, char c, std::size_t from) {
    const char* found = std::strchr(text + from, c);
    return found ? static_cast<long>(found - text) : -1;
}

// A group of `count` characters at `at`, read as strtoul reads base 16.
unsigned long ReadGroup(const char* text, std::size_t at, std::size_t count) {
    char group[9] = {};
    std::memcpy(group, text + at, count);
    return std::strtoul(group, nullptr, 16);
}

}  // namespace guid_text

const GUID GUID::kNull(0, 0, 0, nullptr);

GUID::GUID() : GUID(kNull) {}

GUID::GUID(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3, const std::uint8_t* data4)
    : Data1(data1), Data2(data2), Data3(data3), Data4{} {
    if (data4) SetData4(data4);
}

GUID::GUID(const char* text) : GUID() { Parse(text); }

void GUID::SetData4(const std::uint8_t* data4) { std::memcpy(Data4, data4, sizeof(Data4)); }

bool GUID::Parse(const char* text) {
    using namespace guid_text;
    if (!text || std::strlen(text) != kLength) return false;
    if (FindFrom(text, '{', 0) != 0 || FindFrom(text, '}', 0) != 37) return false;
    if (FindFrom(text, '-', 0) != 9 || FindFrom(text, '-', 10) != 14 || FindFrom(text, '-', 15) != 19 ||
        FindFrom(text, '-', 20) != 24) {
        return false;
    }
    Data1 = static_cast<std::uint32_t>(ReadGroup(text, 1, 8));
    Data2 = static_cast<std::uint16_t>(ReadGroup(text, 10, 4));
    Data3 = static_cast<std::uint16_t>(ReadGroup(text, 15, 4));
    static constexpr std::size_t kPairs[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) Data4[i] = static_cast<std::uint8_t>(ReadGroup(text, kPairs[i], 2));
    return true;
}

const char* GUID::ToString() const {
    thread_local char buffer[guid_text::kLength + 1];
    std::snprintf(buffer, sizeof(buffer), "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                  static_cast<unsigned>(Data1), static_cast<unsigned>(Data2), static_cast<unsigned>(Data3),
                  Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
    return buffer;
}

bool GUID::operator==(const GUID& other) const {
    return std::memcmp(Data4, other.Data4, sizeof(Data4)) == 0 && Data1 == other.Data1 &&
           Data2 == other.Data2 && Data3 == other.Data3;
}

bool GUID::operator<(const GUID& other) const {
    if (Data1 != other.Data1) return Data1 < other.Data1;
    if (Data2 != other.Data2) return Data2 < other.Data2;
    if (Data3 != other.Data3) return Data3 < other.Data3;
    return std::memcmp(Data4, other.Data4, sizeof(Data4)) < 0;
}
