#pragma once
// The client's one text service. Every subsystem that shows text asks it for
// the phrase of a key in the current locale: it fills in named values and the
// built-in tokens, builds possessives, turns client-database fields into
// phrase keys, names the localised variants of resource files, sets up the
// UI's fonts and translates the texts inside UI movies. The phrases live in
// its locale store (LocaleManager), filled from the locale file at start-up.
//
// Texts returned as wide C strings point into a phrase of the store, into the
// caller's own key or text, or into one of ten work buffers that take turns
// (valid until ten further substitutions ran). Main thread only.
#include <cstdint>
#include <list>
#include <string>

#include "client/core/locale/locale_manager.h"
#include "platform/ui/kit_translator.h"

class NameValue;
class UIValue;

// The UI kit's translator state, backed by the locale store.
class LocaleTranslator : public ui::Translator, public LocaleManager {
public:
    // Strip trailing new lines.
    std::uint32_t GetCaps() const override { return ui::Translator::kCapStripTrailingNewLines; }
    // Texts that start with "%" or "#" have their phrase references expanded
    // in the current locale; other texts get no result and stay as they are.
    void Translate(ui::TranslateInfo* info) override;
};

// How the built-in tokens learn about game objects: installed by the code that
// knows the game messages (GetName, the player's selection target). Without
// them the names stay empty.
struct LocalizerObjectQueries {
    std::u16string (*nameOf)(std::uint64_t objectId) = nullptr;
    std::uint64_t (*selectionTargetOf)(std::uint64_t objectId) = nullptr;
};

class Localizer final : public LocaleTranslator {
public:
    static constexpr int kTokenCount = 4;
    static constexpr int kWorkBufferCount = 10;
    static constexpr std::size_t kWorkBufferReserve = 1024;

    // The singleton, made on first use.
    static Localizer* Get();

    // The phrase of the key in the locale (null: the current one) with its
    // tokens filled from params (may be null); the key pointer itself when
    // there is no locale or no such phrase.
    const char16_t* GetText(const char16_t* key, const NameValue* params, const char16_t* locale);
    // "%(name)" tokens replaced by the values of the store, the phrase texts
    // of those values where they are phrase keys, or the built-in tokens.
    const char16_t* SubstituteTokens(const std::u16string& text, const NameValue* params);
    // The same with the string members of a UI argument object.
    const char16_t* SubstituteTokensUI(const std::u16string& text, const UIValue& params);
    // PlayerName, TargetName, CurrentTime, CurrentDate; empty for other indices.
    std::u16string GetTokenValue(std::int32_t index);

    // The UI's "GetLocalizedString": input.string (a UTF-8 key) and
    // input.params in, output.string out.
    void LocalizeUIString(const UIValue& input, UIValue& output);

    // The phrase of a client-database field: key "<table>_<row>_<column>"
    // with spaces as "_"; the key itself (GetDBText) or empty
    // (GetDBTextOrEmpty) when it has no phrase.
    void GetDBText(const char16_t* table, const char16_t* column, std::int32_t rowId, std::u16string& out,
                   const void* unused = nullptr);
    void GetDBTextOrEmpty(const char16_t* table, const char16_t* column, std::int32_t rowId,
                          std::u16string& out, const void* unused = nullptr);

    // The key's phrase (current locale) with "owner" = the owner's name and its
    // possessive ending (by the rules of `locale`) and "ownee".
    std::u16string FormatPossessive(const char16_t* owner, const char16_t* ownee, const char16_t* key,
                                    const char16_t* locale);

    // 0-9 from the phrase "AUDIO_LANGUAGE"; anything else gives 0.
    std::int32_t GetAudioLanguage() const;
    // "DE" for region 2, "GB" for 3, "US" otherwise.
    static const char* GetRegionCountryCode(std::int32_t region);

    // Appends the paths under which a resource is looked for, in order: the
    // variant under "_loc\<locale>\" (unless the locale is en_US), then the
    // path itself. In folder mode the candidates are folders.
    void GetLocalizedFileCandidates(const std::string& path, std::list<std::string>& out,
                                    bool folderMode) const;

    // Font set-up of the UI movies.
    bool SetupFontMap(ui::FontMap* map) override;
    void GetFontLibFolder(std::u16string& out) override;
    void GetFinalFontPath(std::u16string& out) override;

    bool LocalizeDBStrings() const { return m_localizeDBStrings; }
    void SetLocalizeDBStrings(bool value) { m_localizeDBStrings = value; }
    std::int32_t Region() const { return m_region; }
    void SetRegion(std::int32_t region) { m_region = region; }
    void SetObjectQueries(const LocalizerObjectQueries& queries) { m_objectQueries = queries; }
    std::uint16_t WorkIndex() const { return m_workIndex; }

    // A fresh service of its own (tests); the process uses Get().
    Localizer();

private:
    template <typename ValueOf>
    const char16_t* Substitute(const std::u16string& text, ValueOf valueOf);

    std::u16string m_tokenNames[kTokenCount];
    std::u16string m_tokenPrefix = u"%(";
    char16_t m_tokenSuffix = u')';
    std::uint16_t m_workIndex = 0;
    std::u16string m_workBuffers[kWorkBufferCount];
    bool m_localizeDBStrings = true;
    std::int32_t m_region = 0;
    LocalizerObjectQueries m_objectQueries;
};
