#include "resources/fdb/data_cache.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "client/core/log/logger.h"
#include "client/core/util/byte_cursor.h"
#include "client/core/util/md5_buffer.h"
#include "client/core/util/text_convert.h"
#include "client/core/version_features.h"
#include "platform/win/host_path.h"
#include "resources/fdb/fdb_layout.h"

namespace data_cache_detail {

std::uint32_t ReadU32(const std::uint8_t* image, std::uint32_t size, std::uint64_t offset) {
    if (offset + 4 > size) return 0;
    return ReadLittleU32(image + offset);
}

// Checks every structure the lookups reach before the image is taken: each
// offset inside the image, each array inside it, each chain finite. Every
// structure of a sound file takes at least 4 bytes of its own, so more
// structures than the image has words means shared or cyclic links.
class ImageChecker {
public:
    ImageChecker(const std::uint8_t* image, std::uint32_t size)
        : m_image(image), m_size(size), m_budget(size / 4) {}

    const char* Check() {
        if (m_size < 9) return "shorter than its root";
        const std::uint32_t tableCount = Word(0);
        const std::uint32_t tableArray = Word(4);
        if (!Fits(tableArray, tableCount, 8) || !Spend(tableCount)) return "table array outside the file";
        for (std::uint32_t i = 0; i < tableCount; ++i) {
            const char* fault = CheckTable(Word(tableArray + std::uint64_t{8} * i),
                                           Word(tableArray + std::uint64_t{8} * i + 4));
            if (fault) return fault;
        }
        return nullptr;
    }

private:
    std::uint32_t Word(std::uint64_t offset) const { return ReadU32(m_image, m_size, offset); }
    // count items of itemSize bytes from offset lie inside the image (texts
    // need only their first byte: the image ends with a NUL).
    bool Fits(std::uint32_t offset, std::uint64_t count, std::uint64_t itemSize) const {
        return offset < m_size && std::uint64_t{offset} + count * itemSize <= m_size;
    }
    bool TextAt(std::uint32_t offset) const { return offset < m_size; }
    bool Spend(std::uint64_t units) {
        if (units > m_budget) return false;
        m_budget -= units;
        return true;
    }

    const char* CheckTable(std::uint32_t columnHeader, std::uint32_t bucketHeader) {
        if (!Fits(columnHeader, 1, 12) || !Spend(3)) return "column header outside the file";
        const std::uint32_t columnCount = Word(columnHeader);
        if (!TextAt(Word(columnHeader + 4))) return "table name outside the file";
        const std::uint32_t columnArray = Word(columnHeader + 8);
        if (columnCount > 0 && (!Fits(columnArray, columnCount, 8) || !Spend(columnCount))) {
            return "column array outside the file";
        }
        for (std::uint32_t c = 0; c < columnCount; ++c) {
            if (!TextAt(Word(columnArray + std::uint64_t{8} * c + 4))) return "column name outside the file";
        }
        if (!Fits(bucketHeader, 1, 8) || !Spend(2)) return "bucket header outside the file";
        const std::uint32_t bucketCount = Word(bucketHeader);
        const std::uint32_t bucketArray = Word(bucketHeader + 4);
        if (bucketCount == 0) return nullptr;
        if ((bucketCount & (bucketCount - 1)) != 0) return "bucket count not a power of two";
        if (!Fits(bucketArray, bucketCount, 4) || !Spend(bucketCount)) return "bucket array outside the file";
        for (std::uint32_t b = 0; b < bucketCount; ++b) {
            for (std::uint32_t node = Word(bucketArray + std::uint64_t{4} * b); node != kFdbNone;
                 node = Word(std::uint64_t{node} + 4)) {
                if (!Fits(node, 1, 8) || !Spend(2)) return "row chain outside the file or cyclic";
                const char* fault = CheckRow(Word(node));
                if (fault) return fault;
            }
        }
        return nullptr;
    }

    const char* CheckRow(std::uint32_t row) {
        if (!Fits(row, 1, 8) || !Spend(2)) return "row outside the file";
        const std::uint32_t fieldCount = Word(row);
        const std::uint32_t fieldArray = Word(row + 4);
        if (fieldCount == 0) return nullptr;
        if (!Fits(fieldArray, fieldCount, 8) || !Spend(std::uint64_t{fieldCount} * 2))
            return "field array outside the file";
        for (std::uint32_t f = 0; f < fieldCount; ++f) {
            const std::uint32_t type = Word(fieldArray + std::uint64_t{8} * f);
            const std::uint32_t word = Word(fieldArray + std::uint64_t{8} * f + 4);
            if (FdbIsText(type) && !TextAt(word)) return "field text outside the file";
            if (FdbIs64Bit(type) && !Fits(word, 1, 8)) return "field value outside the file";
        }
        return nullptr;
    }

    const std::uint8_t* m_image;
    std::uint32_t m_size;
    std::uint64_t m_budget;
};

}  // namespace data_cache_detail

using data_cache_detail::ReadU32;

// ---- FdbTable ----

const char* FdbTable::TableName() const { return m_cache->Text(m_nameOffset); }

const char* FdbTable::ColumnName(std::uint32_t column) const {
    if (column >= m_columnCount) return nullptr;
    return m_cache->Text(m_cache->Word(m_columnArray + 8 * column + 4));
}

std::uint32_t FdbTable::ColumnType(std::uint32_t column) const {
    if (column >= m_columnCount) return 0;
    return m_cache->Word(m_columnArray + 8 * column);
}

std::uint32_t FdbTable::FieldCount(const DBRow* row) const {
    const std::uint32_t offset = m_cache->RowOffsetOf(row);
    return offset == kFdbNone ? 0 : m_cache->Word(offset);
}

bool FdbTable::FieldAt(const DBRow* row, std::uint32_t index, DBField& out) const {
    const std::uint32_t offset = m_cache->RowOffsetOf(row);
    if (offset == kFdbNone || index >= m_cache->Word(offset)) return false;
    const std::uint64_t field = std::uint64_t{m_cache->Word(offset + 4)} + std::uint64_t{8} * index;
    if (field + 8 > m_cache->ImageSize()) return false;
    out = DBField{};
    out.type = m_cache->Word(static_cast<std::uint32_t>(field));
    out.word = m_cache->Word(static_cast<std::uint32_t>(field + 4));
    if (FdbIsText(out.type)) out.text = m_cache->Text(out.word);
    if (FdbIs64Bit(out.type)) out.wide = m_cache->Word64(out.word);
    return true;
}

// ---- DataCache ----

std::uint32_t DataCache::Word(std::uint32_t offset) const { return ReadU32(m_image, m_imageSize, offset); }

std::uint64_t DataCache::Word64(std::uint32_t offset) const {
    if (std::uint64_t{offset} + 8 > m_imageSize) return 0;
    return std::uint64_t{Word(offset)} | std::uint64_t{Word(offset + 4)} << 32;
}

const char* DataCache::Text(std::uint32_t offset) const {
    if (offset >= m_imageSize) return "";
    return reinterpret_cast<const char*>(m_image + offset);
}

std::int32_t DataCache::LoadClientDatabaseFile(const std::string& path) {
    return LoadImage(ReadFileThroughHook(path, true));
}

std::int32_t DataCache::LoadImage(FileBufferRef buffer) {
    if (!buffer || buffer->size == 0 || !buffer->HasData()) return -1;
    if (buffer->size > kLargestFdbFile || buffer->bytes.size() != buffer->size + 1 ||
        buffer->bytes.back() != 0) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Client database refused: %S",
                                  "too large or without its NUL");
        return -1;
    }
    const std::uint8_t* image = buffer->bytes.data();
    const auto imageSize = static_cast<std::uint32_t>(buffer->bytes.size());
    data_cache_detail::ImageChecker checker(image, imageSize);
    if (const char* fault = checker.Check()) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Client database refused: %S", fault);
        return -1;
    }

    m_buffer = std::move(buffer);
    m_image = image;
    m_imageSize = imageSize;
    MD5HexOfBuffer(m_image, static_cast<std::int32_t>(m_imageSize), m_md5Loaded);
    // The image is read in place and never relocated: the checked form is the loaded one.
    m_md5Checked = m_md5Loaded;

    m_tables.clear();
    m_tableIndex.clear();
    const std::uint32_t tableCount = Word(0);
    const std::uint32_t tableArray = Word(4);
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::uint32_t columnHeader = Word(tableArray + 8 * i);
        const std::uint32_t bucketHeader = Word(tableArray + 8 * i + 4);
        auto table = std::make_unique<FdbTable>();
        table->m_cache = this;
        table->m_columnCount = Word(columnHeader);
        table->m_nameOffset = Word(columnHeader + 4);
        table->m_columnArray = Word(columnHeader + 8);
        table->m_bucketCount = Word(bucketHeader);
        table->m_bucketArray = Word(bucketHeader + 4);
        table->m_gateColumn = table->FindColumnNumber("gate_version");
        m_tableIndex.emplace(table->TableName(), i);  // a repeated name keeps its first number
        m_tables.push_back(std::move(table));
    }
    return 0;
}

bool DataCache::IsImageUnchanged() const {
    if (!m_image) return false;
    std::string now;
    MD5HexOfBuffer(m_image, static_cast<std::int32_t>(m_imageSize), now);
    return now == m_md5Checked;
}

std::uint32_t DataCache::FindTable(const char* name) const {
    auto found = m_tableIndex.find(name ? name : "");
    if (found == m_tableIndex.end()) {
        Logger::Get()->Log(5, u"Cannot Find Table with name %S", name ? name : "");
        return kFdbNone;
    }
    return found->second;
}

const FdbTable* DataCache::GetTable(std::uint32_t number) const {
    return number < m_tables.size() ? m_tables[number].get() : nullptr;
}

std::uint32_t DataCache::BucketOf(std::uint32_t type, std::uint32_t word, std::uint32_t bucketCount) const {
    if (FdbIsText(type)) return FdbBucketOfText(Text(word), bucketCount);
    if (FdbIs64Bit(type)) return FdbBucketOf64(Word64(word), bucketCount);
    return FdbBucketOfWord(word, bucketCount);
}

const DBRow* DataCache::RowOf(std::uint32_t rowInfo) const {
    if (rowInfo == kFdbNone || !m_image) return nullptr;
    return reinterpret_cast<const DBRow*>(m_image + Word(rowInfo));
}

std::uint32_t DataCache::RowOffsetOf(const DBRow* row) const {
    const auto* address = reinterpret_cast<const std::uint8_t*>(row);
    if (!row || !m_image || address < m_image || address >= m_image + m_imageSize) return kFdbNone;
    return static_cast<std::uint32_t>(address - m_image);
}

bool DataCache::RowHasKey(std::uint32_t rowInfo, std::int32_t key) const {
    const std::uint32_t row = Word(rowInfo);
    if (Word(row) == 0) return false;  // a row without fields has no key
    const std::uint32_t fields = Word(row + 4);
    // An out-of-line key holds an offset, never a 32-bit key.
    if (FdbIsOutOfLine(Word(fields))) return false;
    return Word(fields + 4) == static_cast<std::uint32_t>(key);
}

std::uint32_t DataCache::FindRowInfo(const FdbTable& table, std::int32_t key) const {
    if (table.m_bucketCount == 0) return kFdbNone;
    const std::uint32_t bucket = FdbBucketOfWord(static_cast<std::uint32_t>(key), table.m_bucketCount);
    for (std::uint32_t node = Word(table.m_bucketArray + 4 * bucket); node != kFdbNone;
         node = Word(node + 4)) {
        if (RowHasKey(node, key)) return node;
    }
    return kFdbNone;
}

bool DataCache::IsRowHidden(const FdbTable& table, const DBRow* row) const {
    if (!row || table.m_gateColumn < 0) return false;
    DBField gate;
    if (!table.FieldAt(row, static_cast<std::uint32_t>(table.m_gateColumn), gate)) return false;
    if (!FdbIsText(gate.type)) return false;
    return !ContainsInEitherSet(VersionFeatures::Get(), gate.text ? gate.text : "");
}

std::uint32_t DataCache::WalkVisible(const FdbTable& table, std::int32_t key, std::uint32_t bucket,
                                     std::uint32_t rowInfo, std::uint32_t* bucketOut) const {
    for (;;) {
        for (; rowInfo != kFdbNone; rowInfo = Word(rowInfo + 4)) {
            if (key != kAllRows && !RowHasKey(rowInfo, key)) continue;
            if (IsRowHidden(table, RowOf(rowInfo))) continue;
            if (bucketOut) *bucketOut = bucket;
            return rowInfo;
        }
        if (key != kAllRows || bucket + 1 >= table.m_bucketCount) return kFdbNone;
        ++bucket;
        rowInfo = Word(table.m_bucketArray + 4 * bucket);
    }
}

const DBRow* DataCache::FindVisibleRow(const FdbTable& table, std::optional<std::int32_t> key) const {
    DBRowCursor cursor;
    return FirstRow(&table, key ? *key : kAllRows, cursor);
}

std::uint32_t DataCache::CountRows(const FdbTable& table) const {
    std::uint32_t count = 0;
    for (std::uint32_t b = 0; b < table.m_bucketCount; ++b) {
        for (std::uint32_t node = Word(table.m_bucketArray + 4 * b); node != kFdbNone; node = Word(node + 4))
            ++count;
    }
    return count;
}

const FdbTable* DataCache::Owned(const DBTable* table) const {
    const auto* own = dynamic_cast<const FdbTable*>(table);
    return own && own->m_cache == this ? own : nullptr;
}

const DBTable* DataCache::LookupTable(const char* name) const { return GetTable(FindTable(name)); }

const DBRow* DataCache::FirstRow(const DBTable* dbTable, std::int32_t key, DBRowCursor& cursor) const {
    cursor = DBRowCursor{};
    const FdbTable* table = Owned(dbTable);
    if (!table || table->m_bucketCount == 0) return nullptr;
    const std::uint32_t bucket =
        key == kAllRows ? 0 : FdbBucketOfWord(static_cast<std::uint32_t>(key), table->m_bucketCount);
    std::uint32_t found =
        WalkVisible(*table, key, bucket, Word(table->m_bucketArray + 4 * bucket), &cursor.bucket);
    if (found == kFdbNone) return nullptr;
    cursor.node = m_image + found;
    return RowOf(found);
}

const DBRow* DataCache::NextRow(const DBTable* dbTable, std::int32_t key, DBRowCursor& cursor) const {
    const FdbTable* table = Owned(dbTable);
    if (!table || !cursor.node) {
        cursor = DBRowCursor{};
        return nullptr;
    }
    const auto current = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(cursor.node) - m_image);
    const std::uint32_t found = WalkVisible(*table, key, cursor.bucket, Word(current + 4), &cursor.bucket);
    if (found == kFdbNone) {
        cursor = DBRowCursor{};
        return nullptr;
    }
    cursor.node = m_image + found;
    return RowOf(found);
}

const DBRow* DataCache::FindRow(const DBTable* dbTable, std::int32_t key) const {
    const FdbTable* table = Owned(dbTable);
    if (!table) return nullptr;
    if (key == kAllRows) {
        for (std::uint32_t b = 0; b < table->m_bucketCount; ++b) {
            const std::uint32_t node = Word(table->m_bucketArray + 4 * b);
            if (node != kFdbNone) return RowOf(node);
        }
        return nullptr;
    }
    return RowOf(FindRowInfo(*table, key));
}

std::uint32_t DataCache::CountRows(const DBTable* dbTable, std::int32_t key) const {
    const FdbTable* table = Owned(dbTable);
    if (!table) return 0;
    if (key == kAllRows) return CountRows(*table);
    std::uint32_t count = 0;
    for (std::uint32_t node = FindRowInfo(*table, key); node != kFdbNone; node = Word(node + 4)) {
        if (RowHasKey(node, key)) ++count;
    }
    return count;
}
