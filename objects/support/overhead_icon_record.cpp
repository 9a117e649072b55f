#include "objects/support/overhead_icon_record.h"

bool AddOverheadIconRecord(OverheadIconRecordMap& records, ZatOBJID iconId, std::uint32_t entryCount) {
    if (records.count(iconId) != 0) return false;
    OverheadIconRecord record;
    record.m_partCount = entryCount;
    record.m_parts.resize(entryCount);
    records.emplace(iconId, std::move(record));
    return true;
}
