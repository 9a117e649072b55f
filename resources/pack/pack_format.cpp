#include "resources/pack/pack_format.h"

#include <algorithm>
#include <cstring>

#include "client/core/util/byte_cursor.h"
#include "client/core/util/resource_path.h"

namespace pack_format_detail {

void CopyHashText(std::array<char, kPackHashFieldSize>& field, const std::string& text) {
    field.fill('\0');
    const std::size_t length = std::min(text.size(), kPackHashFieldSize - 1);
    std::memcpy(field.data(), text.data(), length);
}

void Put(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get(const std::uint8_t* bytes) { return ReadLittleU32(bytes); }

void GetHash(std::array<char, kPackHashFieldSize>& field, const std::uint8_t* bytes) {
    std::memcpy(field.data(), bytes, kPackHashFieldSize);
    field[kPackHashFieldSize - 1] = '\0';
}

template <class Record>
std::int32_t LinkRange(std::vector<Record>& records, std::int32_t low, std::int32_t high) {
    if (low >= high) return -1;
    const std::int32_t middle = low + (high - low) / 2;
    records[static_cast<std::size_t>(middle)].lowerChild = LinkRange(records, low, middle);
    records[static_cast<std::size_t>(middle)].higherChild = LinkRange(records, middle + 1, high);
    return middle;
}

}  // namespace pack_format_detail

void FillPackRecord(PackRecord& record, std::uint32_t crc, const PackRecordSource& entry,
                    std::uint8_t compressed) {
    record.crc = crc;
    record.rawSize = entry.rawSize;
    pack_format_detail::CopyHashText(record.rawMd5, entry.rawMd5);
    record.storedSize = entry.storedSize;
    pack_format_detail::CopyHashText(record.storedMd5, entry.storedMd5);
    record.offset = 0;
    record.compressed = compressed;
}

void WritePackRecord(const PackRecord& record, std::uint8_t* out) {
    std::memset(out, 0, kPackRecordSize);
    pack_format_detail::Put(out, record.crc);
    pack_format_detail::Put(out + 4, static_cast<std::uint32_t>(record.lowerChild));
    pack_format_detail::Put(out + 8, static_cast<std::uint32_t>(record.higherChild));
    pack_format_detail::Put(out + 12, record.rawSize);
    std::memcpy(out + 16, record.rawMd5.data(), kPackHashFieldSize);
    pack_format_detail::Put(out + 52, record.storedSize);
    std::memcpy(out + 56, record.storedMd5.data(), kPackHashFieldSize);
    pack_format_detail::Put(out + 92, record.offset);
    out[96] = record.compressed;
}

PackRecord ReadPackRecord(const std::uint8_t* bytes) {
    PackRecord record;
    record.crc = pack_format_detail::Get(bytes);
    record.lowerChild = static_cast<std::int32_t>(pack_format_detail::Get(bytes + 4));
    record.higherChild = static_cast<std::int32_t>(pack_format_detail::Get(bytes + 8));
    record.rawSize = pack_format_detail::Get(bytes + 12);
    pack_format_detail::GetHash(record.rawMd5, bytes + 16);
    record.storedSize = pack_format_detail::Get(bytes + 52);
    pack_format_detail::GetHash(record.storedMd5, bytes + 56);
    record.offset = pack_format_detail::Get(bytes + 92);
    record.compressed = bytes[96];
    return record;
}

void WritePackIndexRecord(const PackIndexRecord& record, std::uint8_t* out) {
    std::memset(out, 0, kPackIndexRecordSize);
    pack_format_detail::Put(out, record.crc);
    pack_format_detail::Put(out + 4, static_cast<std::uint32_t>(record.lowerChild));
    pack_format_detail::Put(out + 8, static_cast<std::uint32_t>(record.higherChild));
    pack_format_detail::Put(out + 12, record.packNumber);
    out[16] = record.compressed;
}

PackIndexRecord ReadPackIndexRecord(const std::uint8_t* bytes) {
    PackIndexRecord record;
    record.crc = pack_format_detail::Get(bytes);
    record.lowerChild = static_cast<std::int32_t>(pack_format_detail::Get(bytes + 4));
    record.higherChild = static_cast<std::int32_t>(pack_format_detail::Get(bytes + 8));
    record.packNumber = pack_format_detail::Get(bytes + 12);
    record.compressed = bytes[16];
    return record;
}

template <class Record>
void LinkSearchTree(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.crc < b.crc; });
    pack_format_detail::LinkRange(records, 0, static_cast<std::int32_t>(records.size()));
}

template <class Record>
std::int32_t SearchTree(const std::vector<Record>& records, std::uint32_t crc) {
    const auto count = static_cast<std::int32_t>(records.size());
    std::int32_t at = count / 2;
    for (std::int32_t steps = 0; at >= 0 && at < count && steps <= count; ++steps) {
        const Record& record = records[static_cast<std::size_t>(at)];
        if (crc == record.crc) return at;
        at = crc < record.crc ? record.lowerChild : record.higherChild;
    }
    return -1;
}

template void LinkSearchTree<PackRecord>(std::vector<PackRecord>&);
template void LinkSearchTree<PackIndexRecord>(std::vector<PackIndexRecord>&);
template std::int32_t SearchTree<PackRecord>(const std::vector<PackRecord>&, std::uint32_t);
template std::int32_t SearchTree<PackIndexRecord>(const std::vector<PackIndexRecord>&, std::uint32_t);

std::string ToPackPath(std::string_view path) {
    std::string normal = CollapseResourceSeparators(path);
    const std::size_t root = normal.find(kResourceRoot);
    if (root != std::string::npos) normal.erase(0, root);
    return normal;
}

std::uint32_t Crc32Mpeg2(const std::uint8_t* bytes, std::size_t length, std::uint32_t crc) {
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

std::uint32_t PackCrc(std::string_view path) {
    std::string bytes = CollapseResourceSeparators(ToPackPath(path));
    bytes.append(4, '\0');
    return Crc32Mpeg2(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}
