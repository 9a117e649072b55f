// Phrase references inside texts: "%[" key, optional name=value pairs, "]".
#include <string>
#include <vector>

#include "client/core/locale/locale_manager.h"

namespace {

// A phrase that refers to itself, or texts that refer to each other in a
// ring, stop here instead of recursing without end.
constexpr int kMaxReferenceDepth = 8;
// An expansion that grows beyond this fails rather than filling memory.
constexpr std::size_t kMaxExpandedLength = 65536;
// References and copied characters of one expansion: texts whose references
// branch at every level would otherwise take time that grows exponentially
// with the depth.
constexpr int kMaxReferencesPerExpansion = 256;
constexpr std::size_t kMaxCharactersPerExpansion = std::size_t{1} << 18;

struct ReferencePair {
    std::u16string name;
    std::u16string value;
};

// The name=value pairs after the key: separated by commas at nesting depth 1
// outside single quotes (a quote after a backslash does not count).
std::vector<ReferencePair> SplitReferencePairs(const std::u16string& text) {
    std::vector<std::u16string> parts;
    std::u16string current;
    int depth = 1;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\'' && (i == 0 || text[i - 1] != u'\\')) {
            quoted = !quoted;
        } else if (c == u'%' && i + 1 < text.size() && text[i + 1] == u'[') {
            ++depth;
            current += c;
            current += text[++i];
            continue;
        } else if (c == u']') {
            --depth;
        } else if (c == u',' && depth == 1 && !quoted) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    parts.push_back(current);

    std::vector<ReferencePair> pairs;
    for (const std::u16string& part : parts) {
        const std::size_t equals = part.find(u'=');
        if (equals == std::u16string::npos) continue;
        ReferencePair pair{part.substr(0, equals), part.substr(equals + 1)};
        if (pair.value.size() > 2 && pair.value.front() == u'\'' && pair.value.back() == u'\'') {
            pair.value = pair.value.substr(1, pair.value.size() - 2);
        }
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

}  // namespace

std::size_t LocaleManager::FindReferenceEnd(const std::u16string& text, std::size_t start) {
    int depth = 1;
    std::size_t i = start + 2;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\n') return i;
        if (c == u'%' && i + 1 < text.size() && text[i + 1] == u'[') {
            ++depth;
            i += 2;
            continue;
        }
        if (c == u']' && --depth == 0) return i;
        ++i;
    }
    return text.size();
}

struct LocaleManager::ExpansionBudget {
    int references = kMaxReferencesPerExpansion;
    std::size_t characters = kMaxCharactersPerExpansion;
};

bool LocaleManager::ExpandReferences(std::u16string& text, const char16_t* locale) const {
    const LocaleData* data = FindLocale(locale);
    if (data == nullptr) return false;
    ExpansionBudget budget;
    return ExpandReferencesIn(text, *data, 0, budget);
}

bool LocaleManager::ExpandReferencesIn(std::u16string& text, const LocaleData& locale, int depth,
                                       ExpansionBudget& budget) const {
    if (depth > kMaxReferenceDepth || text.size() > kMaxExpandedLength) return false;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t start = text.find(u'%', pos);
        if (start == std::u16string::npos) return true;
        if (start + 1 >= text.size() || text[start + 1] != u'[') {
            pos = start + 1;
            continue;
        }
        if (--budget.references < 0) return false;
        const std::size_t end = FindReferenceEnd(text, start);
        // The closing "]" belongs to the reference; a line feed that ends it does not.
        const std::size_t stop = end < text.size() && text[end] == u']' ? end + 1 : end;
        const std::u16string content = text.substr(start + 2, end - (start + 2));
        const std::size_t comma = content.find(u',');
        const std::u16string key = content.substr(0, comma);

        std::u16string result;
        bool expanded = false;
        if (!key.empty()) {
            auto phrase = locale.phrases.find(key);
            result = phrase != locale.phrases.end() ? phrase->second : key;
            expanded = ExpandReferencesIn(result, locale, depth + 1, budget);
        }
        if (!expanded) {
            text.erase(start, stop - start);
            pos = start + 1;
            continue;
        }
        if (comma != std::u16string::npos) {
            for (ReferencePair& pair : SplitReferencePairs(content.substr(comma + 1))) {
                if (!ExpandReferencesIn(pair.value, locale, depth + 1, budget)) continue;
                const std::u16string place = u"%(" + pair.name + u")";
                const std::size_t at = result.find(place);
                if (at != std::u16string::npos) result.replace(at, place.size(), pair.value);
            }
        }
        text.replace(start, stop - start, result);
        if (text.size() > kMaxExpandedLength || text.size() > budget.characters) return false;
        budget.characters -= text.size();
        pos = start + result.size();
    }
}
