// Fuzz target for the quick-check file reader: any file reads without harm,
// and the list it gives is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/core/util/fuzz_scratch.h"
#include "client/core/util/quick_check_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = FuzzScratchFolder();
    WriteFuzzInputFile("in.txt", data, size);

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
        if (found == reread.end() || found->second.fileTime != record.fileTime ||
            found->second.size != record.size || found->second.digest != record.digest)
            std::abort();
    }
    return 0;
}
