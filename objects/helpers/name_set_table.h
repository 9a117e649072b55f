#pragma once
// The name sets of character creation: per set a valid flag and three lists
// (first, middle and last names).
#include <cstdint>
#include <string>
#include <vector>

struct NameSet {
    std::uint8_t valid = 0;
    std::vector<std::u16string> parts[3];
};

struct NameSetTable {
    // The bounds of list `part` (0 first, 1 middle, 2 last names) of the set;
    // false for a set past the end, an invalid set or a part above 2.
    bool GetNameList(const std::u16string*& begin, const std::u16string*& end, std::uint32_t set,
                     std::uint32_t part) const;
    // The number of names of that list; 0 in the same failure cases.
    std::uint32_t GetNameCount(std::uint32_t set, std::uint32_t part) const;

    std::vector<NameSet> sets;
};
