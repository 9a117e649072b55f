#include "client/core/locale/chat_word_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"

namespace {

// fgets-sized pieces: a longer line arrives as several entries.
constexpr int kWordListLineBuffer = 128;

char16_t LowerChar(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);    // Latin-1
    if (c >= 0x100 && c <= 0x137 && (c % 2) == 0) return static_cast<char16_t>(c + 1);  // Latin Extended-A
    if (c >= 0x139 && c <= 0x148 && (c % 2) == 1) return static_cast<char16_t>(c + 1);
    if (c >= 0x14A && c <= 0x177 && (c % 2) == 0) return static_cast<char16_t>(c + 1);
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && (c % 2) == 1) return static_cast<char16_t>(c + 1);
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);  // Greek
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    return c;
}

char16_t UpperAsciiLetter(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool EndsWith(const std::u16string& word, char16_t c) { return !word.empty() && word.back() == c; }

bool IsVowel(char16_t c) { return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u'; }

// A final "e" is dropped; answers whether it was.
bool RuleE(std::u16string& word) {
    if (!EndsWith(word, u'e')) return false;
    word.pop_back();
    return true;
}

// A final "y" after a consonant becomes "i" (words longer than one character).
void RuleY(std::u16string& word) {
    if (word.size() > 1 && word.back() == u'y' && !IsVowel(word[word.size() - 2])) word.back() = u'i';
}

void ReplaceLast(std::u16string& word, const char16_t* with) {
    word.pop_back();
    word += with;
}

}  // namespace

std::u16string ChatWordLowerCase(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = LowerChar(c);
    return out;
}

void ChatWordList::Clear() {
    m_listWords.clear();
    m_approvedWords.clear();
}

void ChatWordList::AddWord(const std::u16string& word, bool listWord) {
    if (word.empty()) return;
    (listWord ? m_listWords : m_approvedWords).insert(ChatWordLowerCase(word));
}

bool ChatWordList::IsPrefixFlag(char16_t letter) {
    return letter == u'A' || letter == u'I' || letter == u'U';
}

void ChatWordList::ApplyAffix(std::u16string& word, char16_t affix) {
    if (word.empty()) return;
    word = ChatWordLowerCase(word);
    switch (UpperAsciiLetter(affix)) {
        case u'A':
            word = u"re" + word;
            break;
        case u'I':
            word = u"in" + word;
            break;
        case u'U':
            word = u"un" + word;
            break;
        case u'D':
            if (!RuleE(word)) RuleY(word);
            word += u"ed";
            break;
        case u'G':
            RuleE(word);
            word += u"ing";
            break;
        case u'H':
            if (EndsWith(word, u'y')) {
                ReplaceLast(word, u"ieth");
            } else {
                word += u"th";
            }
            break;
        case u'J':
            RuleE(word);
            word += u"ings";
            break;
        case u'L':
            word += u"ly";
            break;
        case u'M':
            word += u"'s";
            break;
        case u'N':
            if (EndsWith(word, u'e')) {
                ReplaceLast(word, u"ion");
            } else if (EndsWith(word, u'y')) {
                ReplaceLast(word, u"ication");
            } else {
                word += u"en";
            }
            break;
        case u'P':
            RuleY(word);
            word += u"ness";
            break;
        case u'R':
            if (!RuleE(word)) RuleY(word);
            word += u"er";
            break;
        case u'S':
            if (EndsWith(word, u's') || EndsWith(word, u'x') || EndsWith(word, u'z') ||
                EndsWith(word, u'h')) {
                word += u"es";
            } else if (word.size() > 1 && word.back() == u'y' && !IsVowel(word[word.size() - 2])) {
                ReplaceLast(word, u"ies");
            } else {
                word += u"s";
            }
            break;
        case u'T':
            if (!RuleE(word)) RuleY(word);
            word += u"est";
            break;
        case u'V':
            RuleE(word);
            word += u"ive";
            break;
        case u'X':
            if (EndsWith(word, u'e')) {
                ReplaceLast(word, u"ions");
            } else if (EndsWith(word, u'y')) {
                ReplaceLast(word, u"ications");
            } else {
                word += u"ens";
            }
            break;
        case u'Y':
            word += u"y";
            break;
        case u'Z':
            if (!RuleE(word)) RuleY(word);
            word += u"ers";
            break;
        default:
            break;
    }
}

void ChatWordList::AddEntry(const std::u16string& entry) {
    const std::size_t slash = entry.rfind(u'/');
    if (slash == std::u16string::npos || slash == 0) {
        AddWord(entry, true);
        return;
    }
    const std::u16string base = entry.substr(0, slash);
    const std::u16string affixes = entry.substr(slash + 1);
    std::vector<char16_t> prefixes{0};  // 0: the stem without a prefix
    std::vector<char16_t> suffixes;
    for (char16_t letter : affixes) (IsPrefixFlag(letter) ? prefixes : suffixes).push_back(letter);
    for (char16_t prefix : prefixes) {
        std::u16string stem = base;
        if (prefix != 0) {
            ApplyAffix(stem, prefix);
            AddWord(stem, true);
        }
        for (char16_t suffix : suffixes) {
            std::u16string word = stem;
            ApplyAffix(word, suffix);
            AddWord(word, true);
        }
    }
    AddWord(base, true);
}

bool ChatWordList::LoadFromFile(const std::u16string& fileName) {
    std::FILE* file = std::fopen(win::HostPath(fileName).c_str(), "rb");
    if (file == nullptr) return false;
    char piece[kWordListLineBuffer];
    while (std::fgets(piece, sizeof(piece), file) != nullptr) {
        std::string line;
        for (const char* c = piece; *c != '\0'; ++c) {
            if (*c != '\n' && *c != '\r' && *c != '\t') line += *c;
        }
        if (line.empty()) continue;
        // Broken UTF-8 converts to nothing and the entry is skipped.
        const std::u16string entry = Utf8ToWide(line.c_str());
        if (!entry.empty()) AddEntry(entry);
    }
    std::fclose(file);
    return true;
}

bool ChatWordList::IsKnown(const std::u16string& word) const {
    if (word.empty()) return false;
    const std::u16string lower = ChatWordLowerCase(word);
    return m_listWords.count(lower) != 0 || m_approvedWords.count(lower) != 0;
}

void ChatWordList::Suggest(const std::u16string& prefix, std::uint32_t maximum,
                           std::list<std::u16string>& out) const {
    const std::u16string lower = ChatWordLowerCase(prefix);
    for (auto it = m_listWords.lower_bound(lower); it != m_listWords.end() && out.size() < maximum; ++it) {
        if (it->compare(0, lower.size(), lower) != 0) break;
        out.push_back(*it);
    }
}

ChatWordList* GetChatWordList(std::uint32_t mode) {
    static ChatWordList lists[2];
    return mode < 2 ? &lists[mode] : nullptr;
}

const char16_t* ChatWordListFileName(std::int32_t region) {
    return region == 2 ? u"german_whitelist.txt" : u"chatminus_en_US.txt";
}
