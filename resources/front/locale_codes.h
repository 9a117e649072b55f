#pragma once
// The client's locale codes, the Windows locale identifiers they stand for
// and the voice-over language folders (e.g. "\vo\german\").
#include <array>
#include <cstdint>
#include <string>

struct LocaleCodeEntry {
    const char16_t* code;
    std::uint32_t lcid;
    const char16_t* languageName;
};

// In search order. Dutch is 1048 here: the identifiers only pass from
// LocaleCodeToLcid to LanguageNameForLocale.
inline constexpr std::array<LocaleCodeEntry, 14> kLocaleCodes = {{
    {u"en_us", 1033, u"default"},
    {u"en_gb", 2057, u"default"},
    {u"de_de", 1031, u"german"},
    {u"fr_fr", 1036, u"french"},
    {u"fr_ca", 3084, u"french"},
    {u"es_es", 1034, u"spanish"},
    {u"es_mx", 2058, u"spanish"},
    {u"it_it", 1040, u"italian"},
    {u"nl_nl", 1048, u"dutch"},
    {u"pt_pt", 2070, u"portuguese"},
    {u"sv_se", 1053, u"swedish"},
    {u"da_dk", 1030, u"danish"},
    {u"nb_no", 1044, u"norwegian"},
    {u"pt_br", 1046, u"portuguese"},
}};

// The entry equal to the code (A-Z case ignored); else the first entry with
// the code's first two characters; else 1033.
std::uint32_t LocaleCodeToLcid(const std::u16string& code);

// The language folder name of the code's identifier; "default" for English
// and every identifier not in the table. Returns `out`.
std::u16string& LanguageNameForLocale(std::u16string& out, const std::u16string& code);
