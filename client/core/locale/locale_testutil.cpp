#include "client/core/locale/locale_testutil.h"

#include "client/core/util/xml_escape.h"

namespace {

void AppendPhrases(std::string& out, const char* section, const std::vector<LocaleTestPhrase>& phrases) {
    out += std::string("  <") + section + ">\n";
    for (const auto& phrase : phrases) {
        out += "    <phrase id=\"" + EscapeXmlText(phrase.id) + "\">\n";
        for (const auto& [locale, text] : phrase.translations) {
            out += "      <translation locale=\"" + EscapeXmlText(locale) + "\">" + EscapeXmlText(text) +
                   "</translation>\n";
        }
        out += "    </phrase>\n";
    }
    out += std::string("  </") + section + ">\n";
}

}  // namespace

std::string LocaleMLDocument(const std::vector<std::string>& locales,
                             const std::vector<LocaleTestPhrase>& phrases,
                             const std::vector<LocaleTestPhrase>& fonts, const std::string& version) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<localization version=\"" + version + "\">\n";
    out += "  <locales count=\"" + std::to_string(locales.size()) + "\">\n";
    for (const auto& locale : locales) out += "    <locale>" + EscapeXmlText(locale) + "</locale>\n";
    out += "  </locales>\n";
    AppendPhrases(out, "phrases", phrases);
    AppendPhrases(out, "fonts", fonts);
    out += "</localization>\n";
    return out;
}
