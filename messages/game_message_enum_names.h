#pragma once
// The names of an enumeration of game-message fields, for the conversions
// that pass an enum value by its name (script tables, UI values). The
// generated game_message_enums.h holds one table per enum.
#include <cstddef>
#include <cstdint>

struct GameMessageEnumEntry {
    const char* name;
    std::int32_t value;
};

struct GameMessageEnumNames {
    const GameMessageEnumEntry* entries;
    std::size_t count;
};

// The name of a value; null for a number without a name.
const char* GameMessageEnumValueName(const GameMessageEnumNames& names, std::int32_t value);
// The value of the name that equals the text exactly (byte by byte,
// case-sensitive; the first in table order); false when none does.
bool GameMessageEnumValueOf(const GameMessageEnumNames& names, const char* text, std::size_t length,
                            std::int32_t& value);
