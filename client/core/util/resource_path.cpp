#include "client/core/util/resource_path.h"

#include "client/core/util/text_helpers.h"

std::string CollapseResourceSeparators(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        // A separator after a separator is dropped, except the second of a pair
        // that opens the path (a network path).
        if (c == '\\' && !out.empty() && out.back() == '\\' && !(i == 1 && out.size() == 1)) continue;
        out.push_back(c);
    }
    return out;
}

std::string NormalizeResourcePath(std::string_view path) {
    std::string collapsed = CollapseResourceSeparators(path);
    const std::size_t root = collapsed.find(kResourceRoot);
    if (root != std::string::npos) return collapsed.substr(root);
    return std::string(kResourceRoot) + collapsed;
}

void NormalizeResourcePath(const char* path, std::string& out) {
    out = NormalizeResourcePath(path == nullptr ? std::string_view() : std::string_view(path));
}

std::string StripResourceRoot(const std::string& path) {
    const std::size_t root = path.find(kResourceRoot);
    if (root == std::string::npos) return path;
    return path.substr(root + kResourceRoot.size());
}

int IsPathUnder(const std::string& path, const std::string& folder) {
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return 0;
    return path.find('\\', folder.size()) == std::string::npos ? 2 : 1;
}

bool HasExtension(const std::string& path, const std::string& extension) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    return ToLowerAscii(std::string_view(path).substr(dot + 1)) == extension;
}
