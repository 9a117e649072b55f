#include "objects/tables/character_name_lists.h"

#include "client/core/locale/localizer.h"
#include "client/core/util/text_convert.h"
#include "objects/tables/asset_paths.h"
#include "objects/tables/word_list.h"

namespace character_name_lists_detail {

// The localiser's language number that selects German lists.
constexpr std::int32_t kGermanLanguageNumber = 2;
constexpr std::int32_t kGermanLanguageIndex = 1;

}  // namespace character_name_lists_detail

bool ReadCharacterList(const std::u16string& path, std::vector<char16_t>& out) {
    out.clear();
    std::vector<std::u16string> lines;
    if (!ReadTextFileLines(path, lines)) return false;
    out.reserve(lines.size());
    for (const std::u16string& line : lines) out.push_back(line.front());
    return true;
}

bool ReadNameWordList(const std::u16string& path, std::vector<std::u16string>& out) {
    return ReadTextFileLines(path, out);
}

CharacterNameLists& CharacterNameLists::Get() {
    static CharacterNameLists lists;
    return lists;
}

CharacterNameLists::CharacterNameLists(std::u16string root) : m_root(std::move(root)) {
    namespace detail = character_name_lists_detail;
    m_currentIndex =
        Localizer::Get()->Region() == detail::kGermanLanguageNumber ? detail::kGermanLanguageIndex : 0;
    ReadCharacterList(PathOf(m_currentIndex, u"characterCreationLetters.txt"), m_letters);
    ReadCharacterList(PathOf(m_currentIndex, u"characterCreationVowels.txt"), m_vowels);
}

std::u16string CharacterNameLists::LanguageFolder(std::int32_t languageIndex) {
    std::string folder;
    GetLocaleFolder(folder, languageIndex);
    return WidenAsciiString(folder);
}

std::u16string CharacterNameLists::PathOf(std::int32_t languageIndex, const char16_t* file) const {
    return m_root + LanguageFolder(languageIndex) + file;
}

void CharacterNameLists::LoadNameLists(std::int32_t languageIndex) {
    // A negative index would grow the entries without bound (and index out
    // of them): it counts as the current language, like 13 and above.
    if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = m_currentIndex;
    const auto index = static_cast<std::size_t>(languageIndex);
    if (m_entries.size() < index + 1) m_entries.resize(index + 1);
    NameListEntry& entry = m_entries[index];
    ReadNameWordList(PathOf(languageIndex, u"names/pawnikname_first.txt"), entry.firstNames);
    ReadNameWordList(PathOf(languageIndex, u"names/pawnikname_middle.txt"), entry.middleNames);
    ReadNameWordList(PathOf(languageIndex, u"names/pawnikname_last.txt"), entry.lastNames);
    entry.loaded = true;
}
