#pragma once
// The words a player in the restricted chat may type: the words of a
// word-list file, expanded with their inflected forms, and the words the
// server approved one by one. Word-list entries are a base word, a slash and
// affix letters ("walk/DGS" gives walked, walking, walks and walk).
#include <cstdint>
#include <list>
#include <set>
#include <string>

class ChatWordList {
public:
    void Clear();
    // Lower-cases the word and adds it to the list words (or, with `listWord`
    // false, to the approved words); an empty word is ignored.
    void AddWord(const std::u16string& word, bool listWord);
    // Adds every entry of a UTF-8 word-list file (relative to the working
    // folder) to what is there; false when the file cannot be opened.
    bool LoadFromFile(const std::u16string& fileName);
    // Applies one affix rule to the word (lower-cased first).
    static void ApplyAffix(std::u16string& word, char16_t affix);
    // "A", "I" and "U" are prefixes; every other letter is a suffix.
    static bool IsPrefixFlag(char16_t letter);
    // In either set, ignoring case; an empty word is never known.
    bool IsKnown(const std::u16string& word) const;
    // Appends, in order, the list words that begin with the prefix, until the
    // output holds `maximum` entries.
    void Suggest(const std::u16string& prefix, std::uint32_t maximum, std::list<std::u16string>& out) const;

    // Adds one file entry (already without line ends) and its forms.
    void AddEntry(const std::u16string& entry);

    const std::set<std::u16string>& ListWords() const { return m_listWords; }
    const std::set<std::u16string>& ApprovedWords() const { return m_approvedWords; }

private:
    std::set<std::u16string> m_listWords;
    std::set<std::u16string> m_approvedWords;
};

// The word list of restricted chat mode 0 or 1; null for another mode.
ChatWordList* GetChatWordList(std::uint32_t mode);

// "german_whitelist.txt" for region 2, "chatminus_en_US.txt" otherwise.
const char16_t* ChatWordListFileName(std::int32_t region);

// Lower case of the letters of Latin-1, Latin Extended-A, Greek and Cyrillic;
// other characters stay.
std::u16string ChatWordLowerCase(std::u16string_view text);
