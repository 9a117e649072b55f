// Locale files for tests, written from tables.
#pragma once

#include <string>
#include <vector>

struct LocaleTestPhrase {
    std::string id;
    std::vector<std::pair<std::string, std::string>> translations;  // locale, UTF-8 text
};

// A LocaleML document: the locales, the phrases and the font entries.
std::string LocaleMLDocument(const std::vector<std::string>& locales,
                             const std::vector<LocaleTestPhrase>& phrases,
                             const std::vector<LocaleTestPhrase>& fonts = {},
                             const std::string& version = "1.2");
