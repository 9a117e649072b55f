#include "BKR/Source/Foundation/foundation_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Orvo::test {

std::u16string Units(const String& text) { return std::u16string(text.CStr(), text.Length()); }

std::string Bytes(const AString& text) { return std::string(text.CStr(), text.Length()); }

void ExpectCommittedSeed(const std::filesystem::path& folder, const char* fileName,
                         const std::string& bytes) {
    const std::filesystem::path path = folder / fileName;
    if (std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr) {
        std::filesystem::create_directories(folder);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << path;
}

}  // namespace Orvo::test
