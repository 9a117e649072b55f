#pragma once
// Fixtures shared by the tests of the resource-manager front.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/win_testutil.h"

namespace resources_test {

// A fresh folder below the system's temporary folder, removed with the object
// (the Windows layer's test folder, seen through std::filesystem paths).
class ScratchFolder {
public:
    ScratchFolder() : m_path(m_folder.Host()) {}

    const std::filesystem::path& Path() const { return m_path; }
    // The path of a name inside the folder, as UTF-16.
    std::u16string Wide(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;

private:
    wintest::TempFolder m_folder;  // made before m_path
    std::filesystem::path m_path;
};

// A gzip stream of the bytes, made with zlib.
std::vector<std::uint8_t> GzipBytes(const std::string& bytes);
// Pseudo-random bytes that do not compress well.
std::string NoisyBytes(std::size_t count, std::uint32_t seed);

}  // namespace resources_test
