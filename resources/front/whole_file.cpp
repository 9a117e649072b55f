#include "resources/front/whole_file.h"

#include <utility>

#include "client/core/util/folder_helpers.h"
#include "client/core/util/text_convert.h"
#include "resources/front/file_loader.h"

bool ReadResourceFileToBytes(const std::u16string& path, std::vector<std::uint8_t>& out, bool allowPack) {
    std::vector<std::uint8_t> bytes;
    if (FileLoader::LoadFile(WideToUtf8(path), bytes, false, allowPack) < 0) return false;
    out = std::move(bytes);
    return true;
}

bool ReadResourceFileToString(const std::u16string& path, std::string& out, bool allowPack) {
    std::vector<std::uint8_t> bytes;
    if (!ReadResourceFileToBytes(path, bytes, allowPack)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteStringToFileW(const std::u16string& path, const std::string& data) {
    CreateDirectories(path, true);  // a failure shows when the file is written
    return WriteBytesReplacing(path, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

bool WriteStringToFile(const std::string& path, const std::string& data) {
    return WriteStringToFileW(Utf8StringToWide(path), data);
}
