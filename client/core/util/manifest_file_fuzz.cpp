// Fuzz target for the manifest reader: any file reads without harm, and every
// record it keeps stays inside the resource folder.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/core/util/manifest_file.h"

namespace {

// Kept for the whole run (never destroyed, so the exit handler can still read it).
const std::string& FuzzFolder() {
  static const std::string* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zat_manifest_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(FuzzFolder()); });
    return new std::string(pattern + "/");
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = FuzzFolder();
  std::FILE* file = std::fopen((folder + "manifest.txt").c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  ManifestIndex index;
  // The same file read as manifest and as hotfix: its records replace themselves.
  const bool read = ReadManifestAndHotfix(index, "manifest.txt", "manifest.txt", folder.c_str());
  if (!read && (!index.m_records.empty() || !index.m_headerText1.empty())) std::abort();
  for (const auto& [key, record] : index.m_records) {
    if (key != record.m_path || !IsConfinedManifestPath(key) || key.size() > 259) std::abort();
    (void)FindManifestRecord(index, key.c_str());
  }
  std::list<std::string> listed;
  ListManifestFiles(index, "client/res", "dds", true, listed);
  return 0;
}
