#include "resources/loaders/asset_paths.h"

#include <array>
#include <cstring>

#include "client/core/log/logger.h"
#include "client/core/util/path_text.h"

namespace {

struct KindSuffix {
    const char* suffix;
    std::uint32_t kind;
};

// In the order they are compared.
constexpr std::array<KindSuffix, 16> kKindSuffixes{{
    {".nif", 3},
    {".kfm", 4},
    {".dds", 5},
    {".bmp", 5},
    {".png", 5},
    {".tga", 5},
    {".zuz", 6},
    {".raw", 7},
    {".lvl", 8},
    {".hkx", 9},
    {".kbml", 2},
    {".seq", 1},
    {".kf", 10},
    {".zutriggers", 11},
    {".zal", 15},
    {".scm", 2},
}};

bool EndsWithIgnoringCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) return false;
    const std::size_t start = text.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[start + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

std::uint32_t GetResourceKind(const std::string& path) {
    for (const KindSuffix& entry : kKindSuffixes)
        if (EndsWithIgnoringCase(path, entry.suffix)) return entry.kind;
    return 0;
}

std::string NormalizeAssetPath(const std::string& path) {
    std::string slashes = path;
    for (char& c : slashes)
        if (c == '/') c = '\\';
    return NormalizePath(slashes, false);
}

bool CheckAssetPathLength(const std::string& path) {
    if (path.size() < kMaxAssetPathLength) return true;
    Logger::Get()->LogChannel(3, kLogChannelResource, u"RESOURCE: path of %d characters refused: %S",
                              static_cast<int>(path.size()), path.substr(0, 80).c_str());
    return false;
}

std::string AssetFolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string AssetFileNameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
