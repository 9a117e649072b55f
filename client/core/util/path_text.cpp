#include "client/core/util/path_text.h"

#include <cstdint>
#include <iterator>
#include <list>

#include "client/core/util/string_split.h"
#include "platform/win/file_system.h"
#include "platform/win/shell_folders.h"

namespace path_text_detail {

template <typename Char>
bool IsSeparator(Char c) {
    return c == Char('\\') || c == Char('/');
}

template <typename Char>
std::size_t LastSeparator(const std::basic_string<Char>& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return i - 1;
    }
    return std::basic_string<Char>::npos;
}

template <typename Char>
std::basic_string<Char> Strip(std::basic_string<Char> path, bool stripFolder, bool stripExtension) {
    using String = std::basic_string<Char>;
    if (stripFolder) {
        const std::size_t sep = LastSeparator(path);
        if (sep != String::npos) path.erase(0, sep + 1);
    }
    if (stripExtension) {
        const std::size_t dot = path.rfind(Char('.'));
        const std::size_t sep = LastSeparator(path);
        if (dot != String::npos && (sep == String::npos || dot > sep)) path.erase(dot);
    }
    return path;
}

template <typename Char>
std::basic_string<Char> Join(const std::basic_string<Char>& base, const std::basic_string<Char>& relative,
                             Char separator) {
    using String = std::basic_string<Char>;
    const std::size_t a = base.find_last_not_of(separator);
    const std::size_t b = relative.find_first_not_of(separator);
    if (a == String::npos) return relative;
    if (b == String::npos) return base;
    String out = base.substr(0, a + 1);
    out += separator;
    out.append(relative, b, String::npos);
    return out;
}

// Where a text of at most `limit` units may end without splitting a character.
inline std::size_t CharacterBoundary(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = limit;
    // Step back over continuation bytes to the start of the sequence that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

inline std::size_t CharacterBoundary(const std::u16string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    const char16_t last = text[limit - 1];
    return (limit > 0 && last >= 0xD800 && last <= 0xDBFF) ? limit - 1 : limit;
}

template <typename Char>
std::basic_string<Char> Normalize(const std::basic_string<Char>& path, bool lowerCase) {
    constexpr std::size_t kMaxChars = 259;
    std::basic_string<Char> out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        Char c = path[i];
        if (c == Char('\\') && i > 0 && i + 1 < path.size() && path[i + 1] == Char('\\')) continue;
        if (c == Char('/')) c = Char('\\');
        if (lowerCase && c >= Char('A') && c <= Char('Z')) c = static_cast<Char>(c - Char('A') + Char('a'));
        out += c;
    }
    out.resize(CharacterBoundary(out, kMaxChars));
    return out;
}

inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace path_text_detail

std::u16string SlashesToBackslashes(const std::u16string& path) {
    std::u16string out = path;
    for (char16_t& c : out) {
        if (c == u'/') c = u'\\';
    }
    return out;
}

std::u16string StripPathW(const std::u16string& path, bool stripFolder, bool stripExtension) {
    return path_text_detail::Strip(path, stripFolder, stripExtension);
}

std::string StripPath(const std::string& path, bool stripFolder, bool stripExtension) {
    return path_text_detail::Strip(path, stripFolder, stripExtension);
}

std::u16string JoinPath(const std::u16string& base, const std::u16string& relative, char16_t separator) {
    return path_text_detail::Join(base, relative, separator);
}

std::string JoinPath(const std::string& base, const std::string& relative, char separator) {
    return path_text_detail::Join(base, relative, separator);
}

std::string NormalizePath(const std::string& path, bool lowerCase) {
    return path_text_detail::Normalize(path, lowerCase);
}

std::u16string NormalizePath(const std::u16string& path, bool lowerCase) {
    return path_text_detail::Normalize(path, lowerCase);
}

std::string NormalizeDotSegments(const std::string& input) {
    std::string path = input;
    if (path.rfind("file://", 0) == 0) path.erase(0, 7);
    if (path.find("..") == std::string::npos) return path;

    std::list<std::string> parts;
    SplitString(parts, path, "\\/", false);

    bool namePrecedes = false;
    auto it = parts.begin();
    while (it != parts.end()) {
        if (*it == ".") {
            it = parts.erase(it);
        } else if (*it == "..") {
            if (!namePrecedes) {
                ++it;
                continue;
            }
            if (it != parts.begin()) it = parts.erase(std::prev(it));
            it = parts.erase(it);
            if (it == parts.begin()) namePrecedes = false;
        } else {
            namePrecedes = true;
            ++it;
        }
    }

    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += '\\';  // parts are never empty
        out += part;
    }
    if (!out.empty() && !input.empty() && path_text_detail::IsSeparator(input.back())) out += '\\';
    return out;
}

std::string RelativeToFolder(const std::string& path, const std::string& folder) {
    if (path.size() < 2 || path[1] != ':') return path;
    const std::string prefix = folder + "\\";
    if (path.size() < prefix.size()) return path;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (path_text_detail::FoldAscii(path[i]) != path_text_detail::FoldAscii(prefix[i])) return path;
    }
    return path.substr(prefix.size());
}

std::string RelativeToCurrentDirectory(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return path;
    char folder[win::MAX_PATH] = {};
    const std::uint32_t len = win::GetCurrentDirectoryA(win::MAX_PATH, folder);
    if (len == 0 || len >= win::MAX_PATH) return path;
    return RelativeToFolder(path, std::string(folder, len));
}

bool MakeMapsRelative(std::u16string& path) {
    const std::size_t maps = path.find(u"\\maps");
    if (maps == std::u16string::npos) return false;
    if (path.find(u".lvl") == std::u16string::npos && path.find(u".zutriggers") == std::u16string::npos)
        return false;
    path.erase(0, maps);
    return true;
}
