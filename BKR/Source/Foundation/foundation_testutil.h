#pragma once
// Helpers the brick library's tests share: string contents as standard
// strings, and the check of committed fuzz seeds.
#include <filesystem>
#include <string>

#include "BKR/Source/Foundation/string.h"

namespace Orvo::test {

std::u16string Units(const String& text);
std::string Bytes(const AString& text);

// Expects the committed seed `folder`/`fileName` to hold `bytes`; with
// ZAT_WRITE_FUZZ_SEEDS set it writes them there first.
void ExpectCommittedSeed(const std::filesystem::path& folder, const char* fileName, const std::string& bytes);

}  // namespace Orvo::test
