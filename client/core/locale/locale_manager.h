#pragma once
// The locale store: the locales loaded from the locale file and the current
// one, with phrase look-up and the expansion of phrase references
// ("%[KEY,name='value']") that texts inside UI movies use.
//
// Texts returned as wide C strings point into a phrase of the store (valid
// while the locales stay loaded) or are the caller's own key.
#include <cstddef>
#include <string>
#include <vector>

#include "client/core/locale/locale_data.h"

namespace ui {
class FontMap;
}

class LocaleManager {
public:
    LocaleManager() = default;
    virtual ~LocaleManager() = default;
    LocaleManager(const LocaleManager&) = delete;
    LocaleManager& operator=(const LocaleManager&) = delete;

    // False when no locale is found, the output or the key is null, or the
    // key has no phrase; otherwise copies the phrase.
    virtual bool GetPhrase(std::u16string* out, const char16_t* key, const char16_t* locale) const;
    // The phrase of the key, or the key pointer itself when there is no
    // locale, the key is null or the phrase is missing.
    virtual const char16_t* LookupText(const char16_t* key, const char16_t* locale) const;
    // The font set-up of the UI, supplied by the Localizer.
    virtual bool SetupFontMap(ui::FontMap* map) { return false; }
    virtual void GetFontLibFolder(std::u16string& out) {}
    virtual void GetFinalFontPath(std::u16string& out) {}

    // The locale of that name (first in list order); without a name, or when
    // none has it, the current one; without a current one, the first; null
    // when nothing is loaded.
    const LocaleData* FindLocale(const char16_t* name) const;
    // The current locale's name, or "(none)".
    const char16_t* GetCurrentLocaleName() const;
    // As GetPhrase, in the font table.
    bool GetFontPhrase(std::u16string* out, const char16_t* key, const char16_t* locale) const;

    // Reads a locale file (Windows path). With a locale name the store keeps
    // only the first locale of that name (false, store unchanged, when the
    // file has none); without, every locale, the first one current. A file
    // that cannot be read or parsed gives false and leaves the store as it was.
    bool LoadLocaleFile(const char16_t* path, const char16_t* localeName);

    // Expands the phrase references in the text in place; false when no
    // locale is found. A reference refers to a phrase by key and may fill its
    // "%(name)" places: %[KEY,name=value,other='a, b']. References nest; a
    // phrase that refers to itself stops at a depth limit, and an expansion
    // that would take more than a fixed amount of work fails.
    bool ExpandReferences(std::u16string& text, const char16_t* locale) const;
    // The end of the reference that starts at `start` ("%["): the index of its
    // closing "]", of the line feed that ends it, or the text's length.
    static std::size_t FindReferenceEnd(const std::u16string& text, std::size_t start);

    // The loaded locales, in the order of the file.
    const std::vector<LocaleData>& Locales() const { return m_locales; }
    // Replaces the store's locales; `current` indexes them (-1 for none).
    void SetLocales(std::vector<LocaleData> locales, int current);

private:
    struct ExpansionBudget;
    bool ExpandReferencesIn(std::u16string& text, const LocaleData& locale, int depth,
                            ExpansionBudget& budget) const;

    std::vector<LocaleData> m_locales;
    int m_current = -1;
};
