#include "client/core/locale/locale_manager.h"

#include <utility>

#include "client/core/locale/locale_ml.h"
#include "client/core/locale/locale_ml_importer.h"
#include "client/core/util/text_convert.h"

namespace {

const std::u16string* FindEntry(const std::map<std::u16string, std::u16string>& table, const char16_t* key) {
    auto it = table.find(key);
    return it != table.end() ? &it->second : nullptr;
}

// Copies the entry under `key` of one table (phrases or fonts) of a locale.
bool CopyLocaleEntry(const LocaleData* data, std::map<std::u16string, std::u16string> LocaleData::*table,
                     const char16_t* key, std::u16string* out) {
    if (data == nullptr || out == nullptr || key == nullptr) return false;
    const std::u16string* entry = FindEntry(data->*table, key);
    if (entry == nullptr) return false;
    *out = *entry;
    return true;
}

}  // namespace

const LocaleData* LocaleManager::FindLocale(const char16_t* name) const {
    if (name != nullptr) {
        for (const LocaleData& locale : m_locales) {
            if (locale.name == name) return &locale;
        }
    }
    if (m_current >= 0 && static_cast<std::size_t>(m_current) < m_locales.size())
        return &m_locales[m_current];
    return m_locales.empty() ? nullptr : &m_locales.front();
}

const char16_t* LocaleManager::GetCurrentLocaleName() const {
    const LocaleData* locale = FindLocale(nullptr);
    return locale != nullptr ? locale->name.c_str() : u"(none)";
}

bool LocaleManager::GetPhrase(std::u16string* out, const char16_t* key, const char16_t* locale) const {
    return CopyLocaleEntry(FindLocale(locale), &LocaleData::phrases, key, out);
}

const char16_t* LocaleManager::LookupText(const char16_t* key, const char16_t* locale) const {
    const LocaleData* data = FindLocale(locale);
    if (data == nullptr || key == nullptr) return key;
    const std::u16string* phrase = FindEntry(data->phrases, key);
    return phrase != nullptr ? phrase->c_str() : key;
}

bool LocaleManager::GetFontPhrase(std::u16string* out, const char16_t* key, const char16_t* locale) const {
    return CopyLocaleEntry(FindLocale(locale), &LocaleData::fonts, key, out);
}

bool LocaleManager::LoadLocaleFile(const char16_t* path, const char16_t* localeName) {
    if (path == nullptr) return false;
    LocaleMLImporter importer;
    if (!ParseLocaleML(WideToUtf8(path).c_str(), importer)) return false;
    std::vector<LocaleData> imported = importer.TakeLocales();
    if (localeName != nullptr) {
        for (LocaleData& locale : imported) {
            if (locale.name == localeName) {
                std::vector<LocaleData> one;
                one.push_back(std::move(locale));
                SetLocales(std::move(one), 0);
                return true;
            }
        }
        return false;
    }
    const int current = imported.empty() ? -1 : 0;
    SetLocales(std::move(imported), current);
    return true;
}

void LocaleManager::SetLocales(std::vector<LocaleData> locales, int current) {
    m_locales = std::move(locales);
    m_current = current >= 0 && static_cast<std::size_t>(current) < m_locales.size() ? current : -1;
}
