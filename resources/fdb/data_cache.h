#pragma once
// DataCache: the loaded client database. The file is kept in memory as one
// owned buffer (the file and one added NUL), checked once when it is loaded,
// and read in place afterwards: its offsets are resolved on each access, and
// the image is never written.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/db/client_database.h"
#include "resources/fdb/file_buffer.h"

class DataCache;

// One table of the loaded image, with the places of its headers (checked
// when the image was loaded).
class FdbTable : public DBTable {
public:
    const char* TableName() const override;
    std::uint32_t ColumnCount() const override { return m_columnCount; }
    const char* ColumnName(std::uint32_t column) const override;
    std::uint32_t ColumnType(std::uint32_t column) const override;
    std::uint32_t FieldCount(const DBRow* row) const override;
    bool FieldAt(const DBRow* row, std::uint32_t index, DBField& out) const override;

    std::uint32_t BucketCount() const { return m_bucketCount; }
    // The column named "gate_version", or -1.
    std::int32_t GateColumn() const { return m_gateColumn; }

private:
    friend class DataCache;
    const DataCache* m_cache = nullptr;
    std::uint32_t m_nameOffset = 0;
    std::uint32_t m_columnCount = 0;
    std::uint32_t m_columnArray = 0;
    std::uint32_t m_bucketCount = 0;
    std::uint32_t m_bucketArray = 0;
    std::int32_t m_gateColumn = -1;
};

class DataCache : public ClientDatabase {
public:
    DataCache() = default;
    DataCache(const DataCache&) = delete;
    DataCache& operator=(const DataCache&) = delete;

    // Reads the file through the file-read hook and takes it: 0 on success;
    // -1 (and the record unchanged) when it cannot be read, is empty, too
    // large, or not a sound database image (one log line).
    std::int32_t LoadClientDatabaseFile(const std::string& path);
    // Takes a file already read (with its added NUL); as above.
    std::int32_t LoadImage(FileBufferRef buffer);

    bool IsLoaded() const { return m_buffer != nullptr; }
    // The image: the file and its added NUL.
    const std::uint8_t* Image() const { return m_image; }
    std::uint32_t ImageSize() const { return m_imageSize; }
    // The MD5 of the image (file + NUL) as 32 lower-case hexadecimal digits,
    // which the world login carries, and whether the image still has it.
    const std::string& ChecksumText() const { return m_md5Loaded; }
    bool IsImageUnchanged() const;

    // The table number, or 0xFFFFFFFF (logged) when the name is unknown.
    std::uint32_t FindTable(const char* name) const;
    // The table of that number; null when the number is not below the count.
    const FdbTable* GetTable(std::uint32_t number) const;
    std::uint32_t TableCount() const { return static_cast<std::uint32_t>(m_tables.size()); }

    // The bucket of a field (type and value word, as in the image).
    std::uint32_t BucketOf(std::uint32_t type, std::uint32_t word, std::uint32_t bucketCount) const;
    // The first row-info of the key's bucket whose row's key equals the
    // 32-bit key, or kFdbNone. Rows whose key is a text or a 64-bit value
    // never equal a 32-bit key.
    std::uint32_t FindRowInfo(const FdbTable& table, std::int32_t key) const;
    // The first row not hidden by the feature gates: of the key, or of the
    // whole table in bucket order without a key. Null when none.
    const DBRow* FindVisibleRow(const FdbTable& table, std::optional<std::int32_t> key) const;
    const DBRow* FirstVisibleRow(const FdbTable& table) const { return FindVisibleRow(table, std::nullopt); }
    // Every row-info of the table.
    std::uint32_t CountRows(const FdbTable& table) const;
    // The number of the column named "gate_version", or -1.
    std::int32_t FindGateColumn(const FdbTable& table) const { return table.GateColumn(); }
    // True when the row's gate names a gate the feature-gate set lacks. A
    // gate field that holds no text (null, a number) hides nothing.
    bool IsRowHidden(const FdbTable& table, const DBRow* row) const;

    // The row-info and row handles of the image.
    const DBRow* RowOf(std::uint32_t rowInfo) const;
    std::uint32_t RowOffsetOf(const DBRow* row) const;

    // ClientDatabase.
    const DBTable* LookupTable(const char* name) const override;
    const DBRow* FirstRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const override;
    const DBRow* NextRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const override;
    const DBRow* FindRow(const DBTable* table, std::int32_t key) const override;
    std::uint32_t CountRows(const DBTable* table, std::int32_t key) const override;

    // Reads a u32 of the image; 0 past its end.
    std::uint32_t Word(std::uint32_t offset) const;
    std::uint64_t Word64(std::uint32_t offset) const;
    // The NUL-terminated text at the offset (the image ends with a NUL).
    const char* Text(std::uint32_t offset) const;

private:
    const FdbTable* Owned(const DBTable* table) const;
    bool RowHasKey(std::uint32_t rowInfo, std::int32_t key) const;
    // From the row-info on along its chain (and, with kAllRows, the following
    // buckets): the first row-info that carries the key and is not hidden.
    std::uint32_t WalkVisible(const FdbTable& table, std::int32_t key, std::uint32_t bucket,
                              std::uint32_t rowInfo, std::uint32_t* bucketOut) const;

    FileBufferRef m_buffer;
    const std::uint8_t* m_image = nullptr;
    std::uint32_t m_imageSize = 0;
    std::string m_md5Loaded;
    std::string m_md5Checked;
    std::map<std::string, std::uint32_t> m_tableIndex;
    std::vector<std::unique_ptr<FdbTable>> m_tables;
};
