#pragma once
// A client database for tests (FakeClientDatabase: tables by name, rows in
// the order they were added) and a game-object interface that answers
// DBTableQueryRequest (5001) from it by the receiver's contract: no database
// gives false and a null result; the first-row flag takes the first row; key
// -1 answers true and leaves the result as it was; otherwise the row whose
// key equals the key (null when none, table and row null for an unknown
// table); true whenever a database is present.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/db/client_database.h"
#include "client/core/db/db_result.h"
#include "client/core/interface/answering_interface_testutil.h"

struct DBRow {
    std::int32_t key = 0;
    std::map<std::string, DBField> fields;
    std::deque<std::string> texts;  // storage of the text fields (stays in place)
};

class FakeDBTable : public DBTable {
public:
    FakeDBTable(std::string name, std::vector<std::string> columns)
        : m_name(std::move(name)), m_columns(std::move(columns)) {}

    const char* TableName() const override { return m_name.c_str(); }
    std::uint32_t ColumnCount() const override { return static_cast<std::uint32_t>(m_columns.size()); }
    const char* ColumnName(std::uint32_t column) const override;
    std::uint32_t ColumnType(std::uint32_t column) const override;
    // Every row holds one field per column; a column never set is null.
    std::uint32_t FieldCount(const DBRow* row) const override;
    bool FieldAt(const DBRow* row, std::uint32_t index, DBField& out) const override;

    DBRow& AddRow(std::int32_t key);
    static void SetInteger(DBRow& row, const std::string& column, std::int32_t value);
    static void SetFloat(DBRow& row, const std::string& column, float value);
    static void SetText(DBRow& row, const std::string& column, const std::string& value);

    std::string m_name;
    std::vector<std::string> m_columns;
    std::map<std::string, std::uint32_t> m_columnTypes;  // declared types; 0 when not given
    std::vector<std::unique_ptr<DBRow>> m_rows;
};

class FakeClientDatabase : public ClientDatabase {
public:
    // Adds (or replaces) the table of that name.
    FakeDBTable& AddTable(const std::string& name, std::vector<std::string> columns);

    const DBTable* LookupTable(const char* name) const override;
    // Rows in the order they were added; none is hidden.
    const DBRow* FirstRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const override;
    const DBRow* NextRow(const DBTable* table, std::int32_t key, DBRowCursor& cursor) const override;
    const DBRow* FindRow(const DBTable* table, std::int32_t key) const override;
    std::uint32_t CountRows(const DBTable* table, std::int32_t key) const override;

    std::map<std::string, std::unique_ptr<FakeDBTable>> m_tables;
};

class FakeGameObjDatabase : public FakeClientDatabase {
public:
    FakeGameObjDatabase();

    bool m_loaded = true;
    int m_queries = 0;

private:
    bool Answer(InterfaceMessage* message);

    ScopedAnsweringInterface m_interface;
};
