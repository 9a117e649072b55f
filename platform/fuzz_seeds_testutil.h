#pragma once
// The committed seed corpora of the fuzz targets are files of this system's
// own writers. A test compares them with what the writers make now;
// ZAT_WRITE_FUZZ_SEEDS=1 writes them anew first (after a writer or catalogue
// change).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzzseeds {

// True when ZAT_WRITE_FUZZ_SEEDS is set.
bool Rewriting();

// Expects `folder`/`name` to hold `bytes` (written there first when
// rewriting).
void ExpectCommittedSeed(const std::filesystem::path& folder, const std::string& name,
                         const std::vector<std::uint8_t>& bytes);

// The seeds as seed_0, seed_1, ... of the folder. With `clearFirst` a rewrite
// empties the folder before writing, so seeds no writer makes any more go.
void ExpectCommittedSeeds(const std::filesystem::path& folder,
                          const std::vector<std::vector<std::uint8_t>>& seeds, bool clearFirst = false);

}  // namespace fuzzseeds
