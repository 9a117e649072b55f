// Fuzz target for the binary form of NameValue: any bytes read without going
// past the given size, and what was read writes (plain and compressed) to forms
// that read back to the same entries.
#include "client/core/namevalue/namevalue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "client/core/log/logger.h"
#include "client/core/namevalue/namevalue_fuzz_seeds.h"
#include "client/core/util/fuzz_seed.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();  // malformed forms are logged; keep the run quiet
    NameValue sample = NameValueFuzzSampleStore();
    std::vector<FuzzSeed> seeds(2);
    if (!sample.WriteBinary(seeds[0], false) || !sample.WriteBinary(seeds[1], true)) std::abort();
    WriteFuzzSeeds(*argc, *argv, seeds);
    return 0;
}

namespace {

void ExpectSameEntries(const NameValue& a, const NameValue& b) {
    if (a.Count() != b.Count()) std::abort();
    for (const auto& [key, entry] : a.Entries()) {
        auto found = b.Entries().find(key);
        if (found == b.Entries().end()) std::abort();
        const NameValueEntry& other = found->second;
        if (other.Kind() != entry.Kind()) std::abort();
        bool nan =
            (entry.Kind() == NameValueEntry::kFloat && entry.PayloadFloat() != entry.PayloadFloat()) ||
            (entry.Kind() == NameValueEntry::kDouble && entry.PayloadDouble() != entry.PayloadDouble());
        if (!nan && !(other == entry)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NameValue store;
    std::uint32_t used = store.ReadBinary(data, size);
    if (used > size) std::abort();
    if (used == 0 && store.Count() != 0) std::abort();

    for (bool compress : {false, true}) {
        std::vector<std::uint8_t> form;
        if (!store.WriteBinary(form, compress)) std::abort();
        if (form.empty()) continue;
        NameValue back;
        if (back.ReadBinary(form.data(), form.size()) != form.size()) std::abort();
        ExpectSameEntries(store, back);
    }
    return 0;
}
