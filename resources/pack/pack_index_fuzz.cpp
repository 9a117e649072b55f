// Fuzz target for the pack index and the pack files: the first byte chooses
// what the rest is (0: the index, else a pack that a fixed index names).
// Damaged files are refused or mended without reading outside them, and
// every file the catalog then reports is read back without harm.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "client/core/log/logger.h"
#include "client/core/util/fuzz_scratch.h"
#include "client/core/util/fuzz_seed.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/pack/pack_catalog.h"
#include "resources/pack/pack_writer.h"

namespace {

const char* const kFiles[] = {"client\\res\\a.txt", "client\\res\\b.bin", "client\\res\\c.nif"};

BuiltPack SeedPack() {
    std::vector<std::uint8_t> big(3000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
    return BuildPackFile(
        {{kFiles[0], {'a', 'b', 'c'}, false}, {kFiles[1], big, true}, {kFiles[2], {}, false}}, 4);
}

std::vector<std::uint8_t> SeedIndex() { return BuildPackIndex({"a.pk"}, IndexRecordsOf(SeedPack(), 0)); }

FuzzSeed Tagged(std::uint8_t tag, const std::vector<std::uint8_t>& bytes) {
    FuzzSeed seed{tag};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Logger::Get()->Disable();
    WriteFuzzSeeds(*argc, *argv, {Tagged(0, SeedIndex()), Tagged(1, SeedPack().bytes)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool index = data[0] == 0;
    const std::vector<std::uint8_t> fixedIndex = SeedIndex();
    const std::vector<std::uint8_t> fixedPack = SeedPack().bytes;
    if (index) {
        WriteFuzzInputFile("client.pki", data + 1, size - 1);
        WriteFuzzInputFile("a.pk", fixedPack.data(), fixedPack.size());
    } else {
        WriteFuzzInputFile("client.pki", fixedIndex.data(), fixedIndex.size());
        WriteFuzzInputFile("a.pk", data + 1, size - 1);
    }
    PackCatalog catalog;
    const std::u16string folder = win::WindowsPath(FuzzScratchFolder());
    catalog.SetPackBase(NarrowWideString(folder));
    catalog.LoadPackIndex(NarrowWideString(folder) + "client.pki", true);
    std::vector<std::uint8_t> out;
    for (const char* file : kFiles) {
        if (catalog.ReadFromPack(file, out, true) >= 0 && out.empty()) std::abort();
        PackFileInfo info;
        catalog.GetPackFileInfo(file, info);
    }
    catalog.Reset();
    std::remove((FuzzScratchFolder() + "a.pk.invalid").c_str());
    return 0;
}
