// The text forms of a NameValue: "key=code:value" parts separated by "," or
// line feeds (settings files, text fields of messages, rows and resources),
// and the delimited form with U+001E / U+001D that the network layer uses so
// that values may hold commas and line breaks.
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_number_text.h"

namespace {

constexpr char16_t kDelimitedPartSeparator = u'\u001E';
constexpr char16_t kDelimitedKeySeparator = u'\u001D';

// Calls `each` with every non-empty run of `text` between separators.
template <typename IsSeparator, typename Each>
void ForEachTextFormPart(std::u16string_view text, IsSeparator isSeparator, Each each) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i])) continue;
        if (i > start) each(text.substr(start, i - start));
        start = i + 1;
    }
}

}  // namespace

void NameValue::ParseText(const char16_t* text) {
    if (text != nullptr) ParseText(std::u16string_view(text));
}

void NameValue::ParseText(std::u16string_view text) {
    // A carriage return is no separator: it stays at the end of its part.
    auto isSeparator = [](char16_t c) { return c == u',' || c == u'\n'; };
    ForEachTextFormPart(text, isSeparator, [this](std::u16string_view part) {
        std::size_t equals = part.find(u'=');
        if (equals == std::u16string_view::npos) return;
        SetEntryFromText(FindOrAdd(part.substr(0, equals)), part.substr(equals + 1));
    });
}

void NameValue::ParseDelimited(std::u16string_view text) {
    auto isSeparator = [](char16_t c) { return c == kDelimitedPartSeparator; };
    ForEachTextFormPart(text, isSeparator, [this](std::u16string_view part) {
        std::size_t split = part.find(kDelimitedKeySeparator);
        if (split == std::u16string_view::npos || split == 0 || split + 1 == part.size()) return;
        SetEntryFromText(FindOrAdd(part.substr(0, split)), part.substr(split + 1));
    });
}

std::u16string NameValue::ToText() const {
    std::u16string text;
    for (const auto& [key, entry] : m_entries) {
        text += key;
        text += u'=';
        text += namevalue_number_text::FormatSigned(TypeToTextCode(entry.Kind()));
        text += u':';
        text += entry.ToText();
        text += u'\n';
    }
    if (!text.empty()) text.pop_back();
    return text;
}
