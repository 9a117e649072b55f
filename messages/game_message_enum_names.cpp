#include "messages/game_message_enum_names.h"

#include <cstring>

const char* GameMessageEnumValueName(const GameMessageEnumNames& names, std::int32_t value) {
    for (std::size_t i = 0; i < names.count; ++i)
        if (names.entries[i].value == value) return names.entries[i].name;
    return nullptr;
}

bool GameMessageEnumValueOf(const GameMessageEnumNames& names, const char* text, std::size_t length,
                            std::int32_t& value) {
    if (text == nullptr) return false;
    for (std::size_t i = 0; i < names.count; ++i) {
        const char* name = names.entries[i].name;
        if (std::strlen(name) == length && std::memcmp(name, text, length) == 0) {
            value = names.entries[i].value;
            return true;
        }
    }
    return false;
}
