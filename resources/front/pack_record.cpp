#include "resources/front/pack_record.h"

#include <algorithm>
#include <cstring>

namespace pack_record_detail {

void CopyHashText(std::array<char, kPackHashFieldSize>& field, const std::string& text) {
    field.fill('\0');
    const std::size_t length = std::min(text.size(), kPackHashFieldSize - 1);
    std::memcpy(field.data(), text.data(), length);
}

}  // namespace pack_record_detail

void FillPackRecord(PackFileRecord& record, std::uint32_t crc, const PackRecordSource& entry, std::uint8_t compressed) {
    using namespace pack_record_detail;
    record.crc = crc;
    record.size1 = entry.size1;
    CopyHashText(record.hash1, entry.hash1);
    record.size2 = entry.size2;
    CopyHashText(record.hash2, entry.hash2);
    record.word3 = 0;
    record.compressed = compressed;
}
