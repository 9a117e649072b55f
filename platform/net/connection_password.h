#pragma once
// The connection password that the game's peers present when they connect
// and expect of incoming connections: eight bytes, sent without terminator.
// It is a setting: "6.08 QW7" unless the configuration gives another value.
#include <string>

namespace net {

inline constexpr char kDefaultConnectionPassword[] = "6.08 QW7";

// The current value (the default until SetConnectionPassword is called).
std::string GetConnectionPassword();
// Takes the configured value; anything but exactly eight bytes is refused
// (false, value unchanged), since both sides send eight bytes.
bool SetConnectionPassword(const std::string& password);

}  // namespace net
