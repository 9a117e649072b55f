#pragma once
// The files a zone needs, as the zone loader lists them for the load thread:
// narrow path -> entry. The load thread owns the list and gives the three
// flag bytes their meaning; the zone loader only adds entries.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>

struct ZoneFileEntry {
    std::array<std::uint8_t, 3> m_flags{};
    std::list<std::uint32_t> m_requests;  // the load thread's own; empty when listed
};

using ZoneFileMap = std::map<std::string, ZoneFileEntry>;
