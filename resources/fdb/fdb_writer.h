#pragma once
// Tables held in memory and laid out as a client database file (Flatten):
// the root and table array first, then table by table its column block
// (header, columns, table name, column names) and its bucket block (header,
// buckets, then per non-empty bucket its chain, each row-info followed by
// its row: header, fields, out-of-line values). Texts keep their NUL and are
// padded with zeros to a multiple of 4. The XML form's converter and the
// fixtures of tests write databases through it.
#include <cstdint>
#include <string>
#include <vector>

struct FdbWriteField {
    std::uint32_t type = 0;
    std::uint32_t word = 0;  // types 1, 2, 3 (float bits), 5 (low byte); ignored otherwise
    std::uint64_t wide = 0;  // types 6, 7
    std::string text;        // types 4, 8

    static FdbWriteField Null() { return {}; }
    static FdbWriteField Int(std::int32_t value) { return {1, static_cast<std::uint32_t>(value), 0, {}}; }
    static FdbWriteField Float(float value);
    static FdbWriteField Text(std::string value, std::uint32_t type = 4) {
        return {type, 0, 0, std::move(value)};
    }
    static FdbWriteField Bool(bool value) { return {5, value ? 1u : 0u, 0, {}}; }
    static FdbWriteField Int64(std::int64_t value, std::uint32_t type = 6) {
        return {type, 0, static_cast<std::uint64_t>(value), {}};
    }
};

struct FdbWriteTable {
    struct Column {
        std::uint32_t type = 0;
        std::string name;
    };
    using Row = std::vector<FdbWriteField>;

    std::string name;
    std::vector<Column> columns;
    // One chain per bucket, rows in chain order; the count is the table's
    // bucket count (a power of two, or 0 for an empty table).
    std::vector<std::vector<Row>> buckets;

    // Sets the bucket count; the rows are dropped.
    void SetBucketCount(std::uint32_t count) { buckets.assign(count, {}); }
    // Appends the row to the end of the chain of its key's bucket (field 0).
    void AddRow(Row row);
};

// The bucket of a key field for the bucket count (the reader's rule).
std::uint32_t FdbBucketOfField(const FdbWriteField& key, std::uint32_t bucketCount);

// The file image of the tables, in table order, offsets counted from 0.
std::vector<std::uint8_t> Flatten(const std::vector<FdbWriteTable>& tables);
