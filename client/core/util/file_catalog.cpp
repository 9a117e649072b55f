#include "client/core/util/file_catalog.h"

#include <fnmatch.h>

#include "client/core/util/manifest_file.h"

bool FileCatalog::Open(const std::string& manifestName, const std::string& hotfixName, const char* folder) {
    m_open = !manifestName.empty() && ReadManifestAndHotfix(m_index, manifestName, hotfixName, folder);
    return m_open;
}

const ManifestRecord* FileCatalog::Find(const std::string& name) const {
    if (name.empty()) return nullptr;
    return FindManifestRecord(m_index, name.c_str());
}

void FileCatalog::ListFiles(const std::string& folder, const std::string& pattern, bool recurse,
                            std::list<std::string>& out) const {
    std::list<std::string> names;
    ListManifestFiles(m_index, folder, std::string(), recurse, names);
    for (std::string& name : names) {
        if (!pattern.empty()) {
            const std::size_t slash = name.find_last_of('\\');
            const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
            if (fnmatch(pattern.c_str(), fileName.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
        }
        out.push_back(std::move(name));
    }
}
