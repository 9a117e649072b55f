#include "BKR/Source/Storage/config.h"

#include "BKR/Source/Foundation/encodings.h"
#include "BKR/Source/Foundation/text_conversions.h"

namespace Orvo {

namespace {

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsSpaceAcross(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }
bool IsSpaceWithin(char16_t c) { return c == u' ' || c == u'\t' || c == 11 || c == 12; }

// The parser over one text.
class Scanner {
public:
    explicit Scanner(const String& text) : t_(text.CStr()), n_(text.Length()) {}

    bool AtEnd() const { return p_ >= n_; }
    char16_t Peek() const { return t_[p_]; }

    // 0 none, 1 to the end of the line, 2 block comment.
    int CommentAt(std::uint32_t at) const {
        if (at >= n_) return 0;
        const char16_t c = t_[at];
        if (c == u';') return 1;
        if (c == u'/' && at + 1 < n_ && t_[at + 1] == u'/') return 1;
        if (c == u'/' && at + 1 < n_ && t_[at + 1] == u'*') return 2;
        if (n_ - at >= 4 && FoldCase(c) == u'r' && FoldCase(t_[at + 1]) == u'e' &&
            FoldCase(t_[at + 2]) == u'm' && t_[at + 3] == u' ') {
            return 1;
        }
        return 0;
    }
    void SkipComment(int kind) {
        if (kind == 1) {
            while (p_ < n_ && !IsLineEnd(t_[p_])) ++p_;
        } else {
            p_ += 2;
            while (p_ < n_ && !(t_[p_] == u'*' && p_ + 1 < n_ && t_[p_ + 1] == u'/')) ++p_;
            p_ = p_ < n_ ? p_ + 2 : n_;
        }
    }
    void SkipSpaceAndComments() {
        for (;;) {
            while (p_ < n_ && IsSpaceAcross(t_[p_])) ++p_;
            const int kind = CommentAt(p_);
            if (kind == 0) return;
            SkipComment(kind);
        }
    }
    void SkipToLineEnd() {
        while (p_ < n_ && !IsLineEnd(t_[p_])) ++p_;
    }
    std::uint32_t LineEnd() const {
        std::uint32_t e = p_;
        while (e < n_ && !IsLineEnd(t_[e])) ++e;
        return e;
    }
    // The trimmed piece [from, to) with one pair of surrounding quotes taken off.
    String Piece(std::uint32_t from, std::uint32_t to) const {
        while (from < to && IsSpaceAcross(t_[from])) ++from;
        while (to > from && IsSpaceAcross(t_[to - 1])) --to;
        if (to - from >= 2 && t_[from] == u'"' && t_[to - 1] == u'"') {
            ++from;
            --to;
        }
        return String(t_ + from, to - from);
    }

    const char16_t* t_;
    std::uint32_t n_;
    std::uint32_t p_ = 0;
};

// Names and values that would not read back as they are go in quotes.
bool NeedsQuotes(const String& text) {
    const std::uint32_t n = text.Length();
    if (n == 0) return false;
    if (IsSpace(text.CharAt(0)) || IsSpace(text.CharAt(n - 1))) return true;
    if (n >= 2 && text.CharAt(0) == u'"' && text.CharAt(n - 1) == u'"') return true;
    Scanner probe(text);
    return probe.CommentAt(0) != 0;
}

void AppendQuoted(String& out, const String& text) {
    const bool quote = NeedsQuotes(text);
    if (quote) out.Append(u'"');
    out.Append(text);
    if (quote) out.Append(u'"');
}

}  // namespace

Config::Key* Config::Section::FindKey(const String& keyName) const {
    auto it = keyIndex.find(keyName);
    return it == keyIndex.end() ? nullptr : it->second;
}

Config::Key* Config::Section::AddKey(const String& keyName, const String& value) {
    if (keyName.IsEmpty()) return nullptr;
    keys.push_back(std::make_unique<Key>(Key{keyName, value}));
    Key* key = keys.back().get();
    keyIndex.emplace(keyName, key);
    return key;
}

Config::~Config() { Clear(); }

Config::Section* Config::FindSection(const String& name) const {
    auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : it->second;
}

Config::Section* Config::AddSection(const String& name) {
    if (FindSection(name) != nullptr) return nullptr;
    sections_.push_back(std::make_unique<Section>(name));
    Section* section = sections_.back().get();
    sectionIndex_.emplace(name, section);
    return section;
}

bool Config::GetValue(const String& section, const String& key, String& value) const {
    const Section* s = FindSection(section);
    const Key* k = s != nullptr ? s->FindKey(key) : nullptr;
    if (k == nullptr) {
        value = String();
        return false;
    }
    value = k->value;
    return true;
}

void Config::Clear() {
    sectionIndex_.clear();
    sections_.clear();
    file_ = nullptr;
    path_ = Path();
}

void Config::Parse(const String& text) {
    Section* current = FindSection(String());
    if (current == nullptr) current = AddSection(String());
    Scanner s(text);
    for (;;) {
        s.SkipSpaceAndComments();
        if (s.AtEnd()) return;
        if (s.Peek() == u'[') {
            const std::uint32_t open = s.p_;
            const std::uint32_t end = s.LineEnd();
            std::uint32_t close = end;
            while (close > open + 1 && s.t_[close - 1] != u']') --close;
            if (close > open + 1) {
                const String name = s.Piece(open + 1, close - 1);
                current = FindSection(name);
                if (current == nullptr) current = AddSection(name);
            }
            // Without "]" only this line is passed over.
            s.p_ = end;
            continue;
        }
        const std::uint32_t start = s.p_;
        while (!s.AtEnd() && s.Peek() != u'=' && !IsLineEnd(s.Peek())) ++s.p_;
        const String name = s.Piece(start, s.p_);
        if (name.IsEmpty()) {
            s.SkipToLineEnd();
            continue;
        }
        Key* key = current->FindKey(name);
        if (key == nullptr) key = current->AddKey(name, String());
        if (s.AtEnd() || s.Peek() != u'=') continue;
        ++s.p_;
        while (!s.AtEnd() && IsSpaceWithin(s.Peek())) ++s.p_;
        const int comment = s.CommentAt(s.p_);
        if (comment != 0) {
            // A comment right after "=": the value is empty, the next line stays a line of its own.
            key->value = String();
            s.SkipComment(comment);
            s.SkipToLineEnd();
            continue;
        }
        const std::uint32_t from = s.p_;
        const std::uint32_t end = s.LineEnd();
        key->value = s.Piece(from, end);
        s.p_ = end;
    }
}

bool Config::Read(const Path& path, bool keepOpen) {
    if (!file_.IsNull()) return false;
    Clear();
    Path target = path;
    if (target.GetName().IsEmpty() || target.GetDirectory() == nullptr || !target.IsFile()) return false;
    AddSection(String());
    const std::uint8_t mode =
        keepOpen ? (OpenMode::kRead | OpenMode::kWrite) : (OpenMode::kRead | OpenMode::kShareRead);
    RefPointer<File> file = target.Open(mode, false);
    if (file.IsNull()) return false;
    AString bytes;
    if (!ReadFileToString(file, bytes)) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.CStr());
    const std::uint32_t n = bytes.Length();
    String text;
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        if ((n - 2) % 2 != 0) return false;  // a UTF-16 text cut in the middle of a unit
        const TextEncoding encoding =
            b[0] == 0xFF ? TextEncoding::UTF16LittleEndian : TextEncoding::UTF16BigEndian;
        text = Decode(encoding, b + 2, (n - 2) / 2);
    } else {
        text = String(bytes.CStr(), n);
    }
    Parse(text);
    path_ = target;
    if (keepOpen) file_ = file;
    return true;
}

String Config::BuildText() const {
    String text;
    for (const auto& section : sections_) {
        if (!section->name.IsEmpty()) {
            text.Append(u'[');
            AppendQuoted(text, section->name);
            text.Append("]\r\n");
        }
        for (const auto& key : section->keys) {
            AppendQuoted(text, key->name);
            text.Append(u'=');
            AppendQuoted(text, key->value);
            text.Append("\r\n");
        }
        text.Append("\r\n");
    }
    return text;
}

bool Config::Write(const Path& path, bool keepOpen) {
    const String text = BuildText();
    AString bytes;
    if (text.IsAscii()) {
        bytes = text.ToAString();
    } else {
        bytes.Append("\xFF\xFE", 2);
        bytes.Append(Encode(TextEncoding::UTF16LittleEndian, text, 0, text.Length()));
    }
    auto writeAll = [&](File* file) {
        return file->LockedSeek(0) && file->LockedWrite(bytes.Length(), bytes.CStr()) &&
               file->LockedSetSize(file->LockedGetPosition());
    };
    if (!file_.IsNull()) {
        if (!writeAll(file_)) return false;
        path_ = path;
        return true;
    }
    Path target = path;
    Directory* base = target.GetDirectory();
    if (base == nullptr || target.GetName().IsEmpty()) return false;
    String leaf;
    RefPointer<Directory> directory;
    if (!base->SplitFileName(target.GetName(), leaf, directory, true)) return false;
    if (keepOpen) {
        RefPointer<File> file = directory->OpenFile(leaf, OpenMode::kRead | OpenMode::kWrite, true, nullptr);
        if (file.IsNull() || !writeAll(file)) return false;
        file_ = file;
        path_ = path;
        return true;
    }
    // Written beside the target first; the old file goes only once the new one is whole.
    RefPointer<File> temp = directory->CreateUniqueFile(leaf, OpenMode::kWrite, nullptr);
    if (temp.IsNull()) return false;
    const String tempName = temp->GetName();
    const bool written = writeAll(temp);
    temp = nullptr;
    if (!written) {
        directory->Remove(tempName, true);
        return false;
    }
    if (directory->IsFile(leaf) && !directory->RemoveAtPath(leaf, false)) {
        directory->Remove(tempName, true);
        return false;
    }
    if (!directory->Rename(tempName, leaf)) return false;
    path_ = path;
    return true;
}

// ---------------------------------------------------------------- preferences

void PreferencesInstantiator::Instantiate(RefPointer<Object>& object) { object = new Preferences; }

RefPointer<Preferences> Preferences::Instance() {
    PreferencesInstantiator instantiator;
    RefPointer<Object> object = ObjectRegistry::Instance()->GetOrCreate(kPreferencesKey, instantiator);
    return RefPointer<Preferences>(dynamic_cast<Preferences*>(object.Get()));
}

Preferences::~Preferences() {
    if (path.GetDirectory() != nullptr) first.Write(path, false);
}

bool Preferences::GetValue(const String& name, String& value) const {
    auto it = overrides.find(name);
    if (it != overrides.end()) {
        value = it->second;
        return true;
    }
    for (const Config* config : {&first, &second}) {
        const Config::Section* section = config->FindSection(String());
        const Config::Key* key = section != nullptr ? section->FindKey(name) : nullptr;
        if (key != nullptr) {
            value = key->value;
            return true;
        }
    }
    it = defaults.find(name);
    if (it != defaults.end()) {
        value = it->second;
        return true;
    }
    return false;
}

}  // namespace Orvo
