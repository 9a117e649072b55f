#include "resources/front/locale_codes.h"

#include <string_view>

namespace locale_codes_detail {

char16_t FoldAsciiCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    }
    return true;
}

}  // namespace locale_codes_detail

std::uint32_t LocaleCodeToLcid(const std::u16string& code) {
    using namespace locale_codes_detail;
    const LocaleCodeEntry* sameLanguage = nullptr;
    for (const LocaleCodeEntry& entry : kLocaleCodes) {
        const std::u16string_view entryCode(entry.code);
        if (EqualIgnoringAsciiCase(code, entryCode)) return entry.lcid;
        if (sameLanguage == nullptr && code.size() >= 2 &&
            EqualIgnoringAsciiCase(std::u16string_view(code).substr(0, 2), entryCode.substr(0, 2))) {
            sameLanguage = &entry;
        }
    }
    return sameLanguage != nullptr ? sameLanguage->lcid : kLocaleCodes[0].lcid;
}

std::u16string& LanguageNameForLocale(std::u16string& out, const std::u16string& code) {
    const std::uint32_t lcid = LocaleCodeToLcid(code);
    out = u"default";
    for (const LocaleCodeEntry& entry : kLocaleCodes) {
        if (entry.lcid == lcid) {
            out = entry.languageName;
            break;
        }
    }
    return out;
}
