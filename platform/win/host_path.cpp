#include "platform/win/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/win/utf.h"

namespace win {
namespace {

char FoldAsciiByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HostEntryExists(const std::string& path, int& err) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return true;
    err = errno;
    return false;
}

std::string JoinHostPart(const std::string& base, std::string_view part) {
    if (base.empty()) return std::string(part);
    if (base.back() == '/') return base + std::string(part);
    return base + "/" + std::string(part);
}

// The entry of `folder` whose name equals `name` without regard to ASCII case;
// empty when there is none.
std::string FindEntryNoCase(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (!NamesEqualNoCase(entryName, name)) continue;
        if (best.empty() || entryName < best) best = std::string(entryName);
    }
    ::closedir(dir);
    return best;
}

}  // namespace

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiByte(a[i]) != FoldAsciiByte(b[i])) return false;
    }
    return true;
}

std::string HostPathText(std::u16string_view path) {
    std::string host = utf::ToUtf8(path);
    for (char& c : host) {
        if (c == '\\') c = '/';
    }
    const bool hasDrive = host.size() >= 2 && host[1] == ':' &&
                          ((host[0] >= 'A' && host[0] <= 'Z') || (host[0] >= 'a' && host[0] <= 'z'));
    if (hasDrive) {
        host.erase(0, 2);
        if (host.empty()) host = "/";
    }
    return host;
}

std::string HostPath(std::u16string_view path) {
    const std::string text = HostPathText(path);
    int err = 0;
    if (text.empty() || HostEntryExists(text, err) || err != ENOENT) return text;

    // Walk the parts; stop looking once a part cannot be found.
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::string out = text[0] == '/' ? "/" : "";
    std::size_t i = 0;
    for (; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const std::string exact = JoinHostPart(out, part);
        if (part == "." || part == ".." || HostEntryExists(exact, err)) {
            out = exact;
            continue;
        }
        if (err != ENOENT) break;
        const std::string found = FindEntryNoCase(out, part);
        if (found.empty()) break;
        out = JoinHostPart(out, found);
    }
    for (; i < parts.size(); ++i) out = JoinHostPart(out, parts[i]);
    if (text.size() > 1 && text.back() == '/' && out.back() != '/') out += '/';
    return out;
}

std::u16string WindowsPath(std::string_view hostPath) {
    std::u16string out = utf::FromUtf8(hostPath);
    for (char16_t& c : out) {
        if (c == u'/') c = u'\\';
    }
    return out;
}

}  // namespace win
