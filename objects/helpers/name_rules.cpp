#include "objects/helpers/name_rules.h"

#include <algorithm>
#include <cstddef>

namespace name_rules_detail {

constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestName = 24;

}  // namespace name_rules_detail

bool NameRules::IsAllowed(char16_t character) const {
    return std::find(m_allowed.begin(), m_allowed.end(), character) != m_allowed.end();
}

bool NameRules::IsCounted(char16_t character) const {
    return std::find(m_counted.begin(), m_counted.end(), character) != m_counted.end();
}

bool NameRules::IsValidName(const char16_t* text) const {
    using namespace name_rules_detail;
    if (text == nullptr) return false;
    std::size_t counted = 0;
    for (std::size_t index = 0;; ++index) {
        const char16_t character = text[index];
        if (character == u'\0') return index >= kShortestName && counted > 0;
        if (character == u' ' || !IsAllowed(character)) return false;
        if (IsCounted(character)) ++counted;
        if (index + 1 > kLongestName) return false;
    }
}
