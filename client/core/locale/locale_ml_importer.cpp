#include "client/core/locale/locale_ml_importer.h"

#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"

void LocaleMLImporter::OnError(const char* message) {
    if (message == nullptr) return;
    OnError(WidenAsciiString(message).c_str());
}

void LocaleMLImporter::OnError(const char16_t* message) {
    if (message == nullptr) return;
    Logger::Get()->Log(3, u"LocaleML Import: Error: %s", message);
}

void LocaleMLImporter::SetLocaleCount(std::int32_t count) {
    // Only a hint: a count that cannot be right is ignored.
    if (count > 0 && count <= kMaxLocaleCountHint) m_locales.reserve(static_cast<std::size_t>(count));
}

void LocaleMLImporter::AddLocale(const char* name) {
    if (name == nullptr) {
        OnError(u"trying to AddLocale() with invalid locale pointer");
        return;
    }
    LocaleData locale;
    locale.name = Utf8ToWide(name);
    m_locales.push_back(std::move(locale));
}

void LocaleMLImporter::BeginPhrase(const char* id) {
    if (id == nullptr) {
        OnError(u"trying to BeginPhrase() with invalid id pointer");
        return;
    }
    m_phraseId = Utf8ToWide(id);
}

bool LocaleMLImporter::Queue(Pending& queue, const char* locale, const char* text, const char* what) {
    bool ok = true;
    if (locale == nullptr) {
        OnError((std::string("trying to ") + what + "() with invalid locale pointer").c_str());
        ok = false;
    }
    if (text == nullptr) {
        OnError((std::string("trying to ") + what + "() with invalid text pointer").c_str());
        ok = false;
    }
    if (ok) queue.emplace_back(Utf8ToWide(locale), Utf8ToWide(text));
    return ok;
}

void LocaleMLImporter::AddTranslation(const char* locale, const char* text) {
    Queue(m_pendingPhrases, locale, text, "AddTranslation");
}

void LocaleMLImporter::Apply(Pending& queue, const std::u16string& id, bool fonts) {
    for (const auto& [localeName, text] : queue) {
        for (LocaleData& locale : m_locales) {
            if (locale.name != localeName) continue;
            (fonts ? locale.fonts : locale.phrases)[id] = text;
        }
    }
    queue.clear();
}

void LocaleMLImporter::EndPhrase() { Apply(m_pendingPhrases, m_phraseId, false); }

void LocaleMLImporter::BeginFontPhrase(const char* id) {
    if (id == nullptr) {
        OnError(u"trying to BeginFontPhrase() with invalid id pointer");
        return;
    }
    m_fontId = Utf8ToWide(id);
}

void LocaleMLImporter::AddFontTranslation(const char* locale, const char* text) {
    Queue(m_pendingFonts, locale, text, "AddFontTranslation");
}

void LocaleMLImporter::EndFontPhrase() { Apply(m_pendingFonts, m_fontId, true); }
