#include "resources/front/pushed_files.h"

#include "resources/front/file_blobs.h"

namespace pushed_files_detail {

std::uint32_t ReadU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace pushed_files_detail

std::size_t ReadPushedFileRecord(const std::uint8_t* bytes, std::size_t size, PushedFileRecord& record) {
    using pushed_files_detail::ReadU32;
    if (bytes == nullptr || size < 8) return 0;
    const std::size_t nameLength = ReadU32(bytes);
    const std::size_t dataLength = ReadU32(bytes + 4);
    if (nameLength > size - 8) return 0;
    if (dataLength > size - 8 - nameLength) return 0;
    const std::size_t characters = std::min(nameLength / 2, PushedFileRecord::kMaxNameLength);
    record.name.resize(characters);
    for (std::size_t i = 0; i < characters; ++i) {
        record.name[i] = static_cast<char16_t>(bytes[8 + 2 * i] | bytes[8 + 2 * i + 1] << 8);
    }
    record.data.assign(bytes + 8 + nameLength, bytes + 8 + nameLength + dataLength);
    return 8 + nameLength + dataLength;
}

std::size_t ReadPushedFileList(std::vector<NiRefPtr<PushedFileRecord>>& records, const std::uint8_t* bytes,
                               std::size_t size, std::size_t offset) {
    if (bytes == nullptr || offset > size) return offset;
    std::size_t count = 0;
    if (size - offset > 2) {
        count = static_cast<std::size_t>(bytes[offset] | bytes[offset + 1] << 8);
        offset += 2;
        records.resize(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        records[i] = new PushedFileRecord();
        offset += ReadPushedFileRecord(bytes + offset, size - offset, *records[i]);
    }
    return offset;
}

std::u16string ConfinedPushedFileName(const PushedFileRecord& record) {
    return IsSafeRelativeBlobPath(record.name) ? record.name : std::u16string();
}
