#pragma once
// The receiver that builds one LocaleData per locale of a LocaleML file:
// locales first, then each phrase's translations go to the locales of that
// name (translations for undeclared locales are dropped without a word).
// Problems inside the file are logged at level 3 as
// "LocaleML Import: Error: <message>" and skipped.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "client/core/locale/locale_data.h"
#include "client/core/locale/locale_ml.h"

class LocaleMLImporter : public LocaleMLHandler {
public:
    // The largest locale count taken as a hint.
    static constexpr std::int32_t kMaxLocaleCountHint = 1024;

    void OnError(const char* message) override;
    void SetLocaleCount(std::int32_t count) override;
    void AddLocale(const char* name) override;
    void BeginPhrase(const char* id) override;
    void AddTranslation(const char* locale, const char* text) override;
    void EndPhrase() override;
    void BeginFontPhrase(const char* id) override;
    void AddFontTranslation(const char* locale, const char* text) override;
    void EndFontPhrase() override;
    // The importer's own checks report wide messages.
    void OnError(const char16_t* message);

    const std::vector<LocaleData>& Locales() const { return m_locales; }
    std::vector<LocaleData> TakeLocales() { return std::move(m_locales); }

private:
    using Pending = std::deque<std::pair<std::u16string, std::u16string>>;  // locale, text

    // Queues a translation; false (logged) when a part is missing.
    bool Queue(Pending& queue, const char* locale, const char* text, const char* what);
    void Apply(Pending& queue, const std::u16string& id, bool fonts);

    std::vector<LocaleData> m_locales;
    Pending m_pendingPhrases;
    std::u16string m_phraseId;
    Pending m_pendingFonts;
    std::u16string m_fontId;
};
