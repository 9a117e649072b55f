#pragma once
// The XML form of the client database: a root "database" whose child
// elements are tables (attribute "name"), each with "columns" (one element
// per column: "name", "type" as an SQL type name) and "rows" (one element per
// row, one attribute per value, named by its column). Read with Load (a
// second document can be merged into the tables of a first) and written as a
// database file with WriteFdb. The client itself always reads the binary
// file; this is the tool side of the format and the fixtures' writer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "resources/fdb/fdb_writer.h"

class ClientDatabaseXml {
public:
    struct Column {
        std::uint32_t number = 0;
        std::uint32_t type = 0;
    };
    struct Table {
        std::map<std::string, Column> columns;
        // Rows by their key text; each row holds one field per column number.
        std::map<std::string, FdbWriteTable::Row> rows;
        std::uint32_t bucketCount = 0;
        std::uint32_t longestChain = 1;
        std::uint32_t usedBuckets = 0;
    };

    // 0 on success, -1 on any failure (what was read so far stays). With
    // merge, the document's tables may exist already and its columns must
    // agree with theirs (same number and type). A repeated key replaces the
    // row read before.
    std::int32_t Load(const std::string& path, bool merge);
    // The same over a document in memory.
    std::int32_t LoadText(std::string text, bool merge);
    // Sets each table's bucket count and records its longest chain and used
    // buckets.
    void ChooseBucketCounts();
    // The tables in name order, laid out for Flatten (choose the bucket
    // counts first).
    std::vector<FdbWriteTable> ToWriteTables() const;
    // Chooses the bucket counts and writes the database file (through a
    // temporary file beside it); 0, or -1 when it cannot be written.
    std::int32_t WriteFdb(const std::string& path);

    // The field type of an SQL type name (first three letters, any case), or
    // -1 when unknown.
    static std::int32_t TypeOfName(const char* name);

    std::map<std::string, Table> m_tables;
};

// The smallest power of two not below n (0 for 0).
std::uint32_t NextPowerOfTwo(std::uint32_t n);
