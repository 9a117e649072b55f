// Fuzz target for the quick-check file reader: any file reads without harm,
// and the list it gives is written and read back unchanged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/core/util/quick_check_list.h"

namespace {

// A private folder for the input file and the written copy.
// Kept for the whole run (never destroyed, so the exit handler can still read it).
const std::string& FuzzFolder() {
  static const std::string* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zat_qc_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(FuzzFolder()); });
    return new std::string(pattern + "/");
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = FuzzFolder();
  std::FILE* file = std::fopen((folder + "in.txt").c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  QuickCheckList list(folder);
  if (!list.ReadQuickCheckFile("in.txt")) std::abort();
  if (list.IsDirty()) std::abort();
  const auto records = list.CopyRecords();
  for (const auto& [key, record] : records) {
    if (key != record.path || record.digest.empty()) std::abort();
  }
  if (!list.WriteQuickCheckFile("out.txt")) std::abort();

  QuickCheckList again(folder);
  if (!again.ReadQuickCheckFile("out.txt")) std::abort();
  const auto reread = again.CopyRecords();
  if (reread.size() != records.size()) std::abort();
  for (const auto& [key, record] : records) {
    const auto found = reread.find(key);
    if (found == reread.end() || found->second.fileTime != record.fileTime || found->second.size != record.size ||
        found->second.digest != record.digest)
      std::abort();
  }
  return 0;
}
