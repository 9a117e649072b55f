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
    explicit FakeDBTable(std::vector<std::string> columns) : m_columns(std::move(columns)) {}

    const DBField* FindColumn(const char* column, const DBRow* row) const override;

    DBRow& AddRow(std::int32_t key);
    static void SetInteger(DBRow& row, const std::string& column, std::int32_t value);
    static void SetFloat(DBRow& row, const std::string& column, float value);
    static void SetText(DBRow& row, const std::string& column, const std::string& value);

    std::vector<std::string> m_columns;
    std::vector<std::unique_ptr<DBRow>> m_rows;
};

class FakeClientDatabase : public ClientDatabase {
public:
    // Adds (or replaces) the table of that name.
    FakeDBTable& AddTable(const std::string& name, std::vector<std::string> columns);

    const DBTable* FindTable(const char* name) const override;
    std::vector<const DBRow*> FindRows(const DBTable* table, std::int32_t key) const override;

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
