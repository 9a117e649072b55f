#include "resources/front/locale_codes.h"

#include <string_view>

#include "client/core/util/text_helpers.h"

std::uint32_t LocaleCodeToLcid(const std::u16string& code) {
    // The table's codes are lower-case.
    const std::u16string lower = ToLowerAscii(code);
    const std::u16string_view prefix = std::u16string_view(lower).substr(0, 2);
    const LocaleCodeEntry* sameLanguage = nullptr;
    for (const LocaleCodeEntry& entry : kLocaleCodes) {
        const std::u16string_view entryCode(entry.code);
        if (lower == entryCode) return entry.lcid;
        if (sameLanguage == nullptr && prefix.size() == 2 && entryCode.substr(0, 2) == prefix)
            sameLanguage = &entry;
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
