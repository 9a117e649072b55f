#pragma once
// The rules for a name a player chooses: which characters it may hold and
// which of them count as letters (a name needs at least one).
#include <cstdint>
#include <vector>

class NameRules {
public:
    // Between 3 and 24 characters, no space, every character allowed, at
    // least one counted character. Null and empty texts are invalid.
    bool IsValidName(const char16_t* text) const;
    bool IsAllowed(char16_t character) const;
    bool IsCounted(char16_t character) const;

    std::uint32_t m_unused = 0;
    std::vector<char16_t> m_allowed;
    std::vector<char16_t> m_counted;
};
