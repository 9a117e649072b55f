#pragma once
// A private scratch folder for fuzz targets that read their input from a file.
// Only fuzz targets include this header.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The folder, with a trailing "/"; made at the first call and removed at exit.
// Kept for the whole run (never destroyed, so the exit handler can still read it).
inline const std::string& FuzzScratchFolder() {
    static const std::string* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zat_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(FuzzScratchFolder()); });
        return new std::string(pattern + "/");
    }();
    return *folder;
}

// Writes the input as the file `name` of the scratch folder.
inline void WriteFuzzInputFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen((FuzzScratchFolder() + name).c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size != 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}
