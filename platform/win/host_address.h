#pragma once
// IPv4 host addresses, in place of the socket library's name calls.
#include <cstdint>

namespace win {

// A dotted IPv4 text ("a.b.c.d", and the shorter and octal or hexadecimal
// forms of the classic reading) as an address in network byte order;
// 0xFFFFFFFF ("no address") when it is not one.
std::uint32_t inet_addr(const char* text);

// Looks a host name up and gives its first IPv4 address in network byte order;
// false when the name has none.
bool LookupHostIPv4(const char* name, std::uint32_t* address);

}  // namespace win
