#pragma once
// 64-bit ids written as one text, e.g. the behaviour ids of a user-made model
// stored under "userModelBehaviors".
#include <cstdint>
#include <string>

// Writes the ids of [first, last) in decimal into `text`, separated by
// `separator` (none before the first or after the last); an empty range
// gives the empty text.
void JoinObjectIds(std::string& text, char separator, const std::uint64_t* first, const std::uint64_t* last);
