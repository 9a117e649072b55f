#pragma once
// The word lists of character creation, per language: the words of generated
// names (first, middle and last part) and the letters and vowels that typed
// names are checked against. Files sit in the language's folder: the
// resource root for language 0, "_loc/<code>/" for 1 to 12.
#include <cstdint>
#include <string>
#include <vector>

// Replaces `out` with the first character of each line of the file (lines
// trimmed, empty ones dropped); false (and `out` empty) when the file cannot
// be opened.
bool ReadCharacterList(const std::u16string& path, std::vector<char16_t>& out);
// Replaces `out` with the lines of the file, trimmed, empty ones dropped;
// false when the file cannot be opened.
bool ReadNameWordList(const std::u16string& path, std::vector<std::u16string>& out);

struct NameListEntry {
    bool loaded = false;
    std::vector<std::u16string> firstNames;
    std::vector<std::u16string> middleNames;
    std::vector<std::u16string> lastNames;
};

class CharacterNameLists {
public:
    // Language indices from here on stand for the current one.
    static constexpr std::int32_t kLanguageCount = 13;

    // The process-wide lists, made on first use (files relative to the
    // working folder).
    static CharacterNameLists& Get();

    // The current language is 1 when the localiser's language number is 2,
    // else 0; its letters and vowels are read now. `root` is put before every
    // path (the process uses the working folder; tests a folder of their own).
    explicit CharacterNameLists(std::u16string root = std::u16string());

    // Reads the three word files of the language into its entry and marks it
    // loaded (also when files are missing). An index of 13 or more, or a
    // negative one, stands for the current language.
    void LoadNameLists(std::int32_t languageIndex);

    // The language's folder, relative to the root, with a trailing "/"; empty
    // for the root itself.
    static std::u16string LanguageFolder(std::int32_t languageIndex);

    std::int32_t m_currentIndex = 0;
    std::vector<char16_t> m_letters;
    std::vector<char16_t> m_vowels;
    std::vector<NameListEntry> m_entries;  // by language index, grown on demand

private:
    std::u16string PathOf(std::int32_t languageIndex, const char16_t* file) const;

    std::u16string m_root;
};
