// The download code's table of the resource files that a manifest lists
// (read from the manifest and hotfix files, manifest_file.h), and the lookups
// on it. Lookups take no lock: the index's owner keeps it unchanged while
// they run.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

struct ManifestRecord {
    std::string m_path;  // the normalised resource path (lower case)
    std::uint32_t m_size = 0;
    std::string m_digest;        // the file's MD5, lower-case hexadecimal
    std::uint32_t m_number = 0;  // the record's second number; meaning set by the download code
    std::string m_text1;
    std::string m_text2;
};

class ManifestIndex {
public:
    ManifestIndex() = default;
    virtual ~ManifestIndex() = default;

    std::map<std::string, ManifestRecord> m_records;  // by normalised path
    std::uint32_t m_headerNumber = 0;
    std::string m_headerText1;
    std::string m_headerText2;
};

// The record of the path (NormalizeResourcePath); null for a null or empty
// path or when the index has none.
const ManifestRecord* FindManifestRecord(const ManifestIndex& index, const char* path);

// Appends to `out` the paths (without the resource root) of the index's files
// directly in the folder, or anywhere below it with `recursive`, in key order;
// with a non-empty extension only those that have it (case ignored). An empty
// folder lists nothing.
void ListManifestFiles(const ManifestIndex& index, const std::string& folder, const std::string& extension,
                       bool recursive, std::list<std::string>& out);
