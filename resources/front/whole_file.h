#pragma once
// Whole resources read into memory and byte strings written to files.
#include <cstdint>
#include <string>
#include <vector>

// Read the whole resource (pack first when allowed, else the loose file; see
// FileLoader::LoadFile). The wide path is converted to UTF-8. False only when
// the file cannot be read; a zero-length file gives an empty result and true.
bool ReadResourceFileToString(const std::u16string& path, std::string& out, bool allowPack);
bool ReadResourceFileToBytes(const std::u16string& path, std::vector<std::uint8_t>& out, bool allowPack);

// Create the folders of the path, then write the bytes through a temporary
// file beside it that replaces the file only when everything was written.
// False when the file cannot be written; an old file then stays as it was.
bool WriteStringToFile(const std::string& path, const std::string& data);
bool WriteStringToFileW(const std::u16string& path, const std::string& data);
