// Reading a whole resource file from the client core, which sits below the
// resource manager: the resource manager installs its reader at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file (from the pack files first when allowPack is set) into
// `out`; false when it cannot be read.
using ResourceFileReader = bool (*)(const std::u16string& path, std::vector<std::uint8_t>& out,
                                    bool allowPack);

// Null removes the reader.
void SetResourceFileReader(ResourceFileReader reader);

// The installed reader's answer; false when none is installed.
bool ReadResourceFile(const std::u16string& path, std::vector<std::uint8_t>& out, bool allowPack);
