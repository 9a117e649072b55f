// The Localizer's database keys, possessives, audio language, region codes,
// localised file candidates and font set-up.
#include <string>

#include "client/core/locale/localizer.h"
#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_number_text.h"
#include "client/core/util/text_convert.h"
#include "platform/ui/kit_translator.h"
#include "platform/win/shell_folders.h"

namespace {

constexpr const char16_t* kDefaultFontName = u"Arial Rounded MT Bold";
constexpr const char16_t* kDefaultFontStyle = u"Normal";
constexpr const char16_t* kDefaultFontLibrary = u"fonts_en.swf";
constexpr const char16_t* kFontLibFolder = u"ui\\fontlibs\\";

struct LogicalFont {
    const char16_t* name;
    const char16_t* nameKey;
    const char16_t* styleKey;
};

constexpr LogicalFont kLogicalFonts[] = {
    {u"$Zu_Normalfont", u"FONTMAP_NORMAL_NAME", u"FONTMAP_NORMAL_STYLE"},
    {u"$Zu_Boldfont", u"FONTMAP_BOLD_NAME", u"FONTMAP_BOLD_STYLE"},
    {u"$Zu_Italicfont", u"FONTMAP_ITALIC_NAME", u"FONTMAP_ITALIC_STYLE"},
};

std::u16string DatabaseKey(const char16_t* table, const char16_t* column, std::int32_t rowId) {
    std::u16string key = table != nullptr ? table : u"";
    key += u'_';
    key += namevalue_number_text::FormatSigned(rowId);
    key += u'_';
    key += column != nullptr ? column : u"";
    for (char16_t& c : key) {
        if (c == u' ') c = u'_';
    }
    return key;
}

bool IsOneOf(char16_t c, std::u16string_view set) { return set.find(c) != std::u16string_view::npos; }

std::u16string PossessiveEnding(const std::u16string& owner, bool german) {
    const char16_t last = owner.empty() ? 0 : owner.back();
    if (german) {
        if (last != 0 && IsOneOf(last, u"sSzZxX\u00DF")) return u"'";
        if ((last == u'e' || last == u'E') && owner.size() >= 2 &&
            IsOneOf(owner[owner.size() - 2], u"sSzZxXcC\u00DF")) {
            return u"'";
        }
        return u"s";
    }
    if (last != 0 && IsOneOf(last, u"sSzZ")) return u"'";
    return u"'s";
}

// "/" becomes "\", and two backslashes become one except at the very start.
std::string NormalizeLocalizedPath(const std::string& path) {
    std::string slashes = path;
    for (char& c : slashes) {
        if (c == '/') c = '\\';
    }
    std::string out;
    for (std::size_t i = 0; i < slashes.size(); ++i) {
        if (i != 0 && slashes[i] == '\\' && i + 1 < slashes.size() && slashes[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        out += slashes[i];
    }
    return out;
}

}  // namespace

void Localizer::GetDBText(const char16_t* table, const char16_t* column, std::int32_t rowId,
                          std::u16string& out, const void*) {
    out = DatabaseKey(table, column, rowId);
    out = std::u16string(LookupText(out.c_str(), nullptr));
}

void Localizer::GetDBTextOrEmpty(const char16_t* table, const char16_t* column, std::int32_t rowId,
                                 std::u16string& out, const void*) {
    out = DatabaseKey(table, column, rowId);
    const char16_t* text = LookupText(out.c_str(), nullptr);
    out = text == out.c_str() ? std::u16string() : std::u16string(text);
}

std::u16string Localizer::FormatPossessive(const char16_t* owner, const char16_t* ownee, const char16_t* key,
                                           const char16_t* locale) {
    const LocaleData* rules = FindLocale(locale);
    const bool german = rules != nullptr && rules->name == u"de_DE";
    const std::u16string name = owner != nullptr ? owner : u"";
    NameValue values;
    values.SetWString(u"owner", name + PossessiveEnding(name, german));
    values.SetWString(u"ownee", ownee != nullptr ? ownee : u"");
    const char16_t* text = GetText(key, &values, nullptr);
    return text != nullptr ? std::u16string(text) : std::u16string();
}

std::int32_t Localizer::GetAudioLanguage() const {
    const std::int32_t language =
        namevalue_number_text::ReadLeadingLong(LookupText(u"AUDIO_LANGUAGE", nullptr));
    return language >= 0 && language <= 9 ? language : 0;
}

const char* Localizer::GetRegionCountryCode(std::int32_t region) {
    switch (region) {
        case 2:
            return "DE";
        case 3:
            return "GB";
        default:
            return "US";
    }
}

void Localizer::GetLocalizedFileCandidates(const std::string& path, std::list<std::string>& out,
                                           bool folderMode) const {
    const std::string locale = NarrowWideString(GetCurrentLocaleName());
    const std::string normalized = NormalizeLocalizedPath(path);
    const std::size_t slash = normalized.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : normalized.substr(0, slash + 1);
    if (locale != "en_US") {
        const std::string variant = "_loc\\" + locale + "\\";
        if (folderMode) {
            out.push_back(folder + variant);
        } else {
            out.push_back(folder + variant + normalized.substr(folder.size()));
        }
    }
    if (!folderMode) {
        out.push_back(path);
    } else if (!folder.empty()) {
        out.push_back(folder);
    }
}

bool Localizer::SetupFontMap(ui::FontMap* map) {
    if (map == nullptr) return false;
    for (const LogicalFont& font : kLogicalFonts) {
        std::u16string name = kDefaultFontName;
        std::u16string style = kDefaultFontStyle;
        GetFontPhrase(&name, font.nameKey, nullptr);
        GetFontPhrase(&style, font.styleKey, nullptr);
        ui::FontMap::Style flag = ui::FontMap::Style::Normal;
        if (style == u"Bold") flag = ui::FontMap::Style::Bold;
        if (style == u"Italic") flag = ui::FontMap::Style::Italic;
        map->MapFont(font.name, name, flag, 1.0f, 0.0f, 0.0f);
    }
    return true;
}

void Localizer::GetFontLibFolder(std::u16string& out) {
    char16_t buffer[260] = {};
    win::GetCurrentDirectoryW(260, buffer);
    const std::u16string current = buffer;
    if (current.find(u"res") != std::u16string::npos) {
        out = kFontLibFolder;
    } else {
        out = current + u"\\res\\" + kFontLibFolder;
    }
}

void Localizer::GetFinalFontPath(std::u16string& out) {
    std::u16string library;
    if (!GetFontPhrase(&library, u"FONTMAP_FONTLIB", nullptr)) {
        library = kDefaultFontLibrary;
        Logger::Get()->Log(3, u"GetFinalFontPath couldn't find FONTMAP_FONTLIB, using default: %s",
                           library.c_str());
    }
    GetFontLibFolder(out);
    out += library;
}
