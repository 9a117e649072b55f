#include "client/core/util/manifest_index.h"

#include "client/core/util/resource_path.h"
#include "client/core/util/text_helpers.h"

const ManifestRecord* FindManifestRecord(const ManifestIndex& index, const char* path) {
    if (path == nullptr || path[0] == '\0') return nullptr;
    std::string key;
    NormalizeResourcePath(path, key);
    const auto found = index.m_records.find(key);
    return found == index.m_records.end() ? nullptr : &found->second;
}

void ListManifestFiles(const ManifestIndex& index, const std::string& folder, const std::string& extension,
                       bool recursive, std::list<std::string>& out) {
    if (folder.empty()) return;
    std::string prefix;
    NormalizeResourcePath(folder.c_str(), prefix);
    if (prefix.back() != '\\') prefix.push_back('\\');
    const std::string lowerExtension = ToLowerAscii(std::string_view(extension));

    for (auto it = index.m_records.lower_bound(prefix); it != index.m_records.end(); ++it) {
        const std::string& key = it->first;
        const int under = IsPathUnder(key, prefix);
        if (under == 0) break;
        if (under == 1 && !recursive) continue;
        if (!lowerExtension.empty() && !HasExtension(key, lowerExtension)) continue;
        out.push_back(key.size() > kResourceRootLength ? key.substr(kResourceRootLength) : std::string());
    }
}
