#pragma once
// The catalog of the packed files of the installed version: the manifest and
// hotfix files of the versions folder read into one index. The resource
// manager lists and finds files through it while the pack files are in use.
#include <list>
#include <string>

#include "client/core/util/manifest_index.h"

class FileCatalog {
public:
    // Reads the manifest and then the hotfix file from the folder; false
    // (the catalog stays closed) when the manifest cannot be read.
    bool Open(const std::string& manifestName, const std::string& hotfixName, const char* folder);
    bool IsOpen() const { return m_open; }

    // The record of the file, or null (always null for an empty name).
    const ManifestRecord* Find(const std::string& name) const;

    // Appends the names under the folder (without the resource root) whose
    // file name matches the pattern ("*" and "?", case ignored; empty: every
    // file), recursing when asked, in name order.
    void ListFiles(const std::string& folder, const std::string& pattern, bool recurse,
                   std::list<std::string>& out) const;

    ManifestIndex m_index;

private:
    bool m_open = false;
};
