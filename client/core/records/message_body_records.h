#pragma once
// Records that game-message bodies and components embed. Only their fields,
// order and defaults are fixed here; their users give the fields meaning.
// Copies are field by field. Maps and arrays whose element types belong to
// their users are kept as maps and arrays of 32-bit words.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/records/axis_aligned_box.h"
#include "engine/main/ni_point3.h"

// The stats of the destructible component; nameless game messages 58 and 59
// carry one.
struct DestructibleStats {
    std::uint32_t m_word1 = 1;
    std::uint32_t m_word2 = 1;
    std::uint32_t m_word3 = 0;
    std::int32_t m_value = -1;
    std::map<std::uint32_t, std::uint32_t> m_map;
    std::uint32_t m_word4 = 0;
    std::uint32_t m_word5 = 0;
    float m_range1[2] = {1.0f, 1.0f};
    float m_range2[2] = {0.0f, 0.0f};
    float m_range3[2] = {0.0f, 0.0f};
    bool m_flags[3] = {false, false, false};
};

// The script-table conversion of a game message.
struct IdsAndTextsRecord {
    std::uint64_t m_id1 = 0;
    std::uint64_t m_id2 = 0;
    std::u16string m_text1;
    std::uint32_t m_words1[3] = {0, 0, 0};
    std::u16string m_text2;
    std::u16string m_text3;
    std::uint32_t m_words2[3] = {0, 0, 0};
    float m_value = 0.0f;
};

// The guild component; nameless game message 595.
struct FourTextsRecord {
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
    std::u16string m_texts[4];
    std::uint32_t m_word3 = 0;
    std::map<std::uint32_t, std::uint32_t> m_map;
    std::vector<std::uint32_t> m_array;
};

// Nameless game message 639 and brick-library glue code.
struct BoxedTextRecord {
    std::uint64_t m_id = 0;
    std::uint32_t m_words[3] = {0, 0, 0};
    AxisAlignedBox m_box;
    std::u16string m_text;
};

// Nameless game message 639 and brick-library glue code.
struct ThreeTextsRecord {
    std::uint64_t m_id1 = 0;
    std::uint64_t m_id2 = 0;
    std::u16string m_text1;
    std::u16string m_text2;
    std::uint32_t m_words[4] = {0, 0, 0, 0};
    std::u16string m_text3;
    std::vector<std::uint32_t> m_array;
};

// Game-message bodies.
struct MapWithArrayRecord {
    MapWithArrayRecord(std::uint32_t word, bool flag) : m_word(word), m_flag(flag) {}

    std::map<std::uint32_t, std::uint32_t> m_map;
    std::vector<std::uint32_t> m_array;
    std::uint32_t m_word;
    bool m_flag;
};

// The UI conversions of game messages.
struct TwoArrayRecord {
    explicit TwoArrayRecord(std::uint32_t word) : m_word(word) {}

    std::vector<std::uint32_t> m_array1;
    std::vector<std::uint32_t> m_array2;
    std::uint32_t m_word;
};

// The skill behaviours.
struct ThreeTextsArrayRecord {
    std::u16string m_texts[3];
    std::vector<std::uint32_t> m_values;
    float m_value = 0.0f;
    std::uint32_t m_word1 = 0;
    std::uint32_t m_word2 = 0;
};

// Mission definitions and one nameless game message.
struct ZeroedIdsRecord {
    std::uint32_t m_words1[4] = {0, 0, 0, 0};
    std::uint64_t m_id = 0;
    std::uint32_t m_word = 0;
    std::uint32_t m_words2[4] = {0, 0, 0, 0};
    std::uint32_t m_words3[2] = {0, 0};
    bool m_flag = false;
};
