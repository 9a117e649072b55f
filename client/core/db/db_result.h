#pragma once
// A row of the client database as game code outside the database module sees
// it: the pair (table, row) that the game-object interface answers to
// DBTableQueryRequest (5001), and the readers of its named columns.
//
// The database module owns the tables; its table class implements DBTable.
// The references stay valid while the database stays loaded; their holder
// never frees them.
#include <cstdint>
#include <string>
#include <vector>

// One row of a table; only the database module knows its layout.
struct DBRow;
class ClientDatabase;

// One field of a row: its type code and its value.
struct DBField {
    static constexpr std::uint32_t kInteger = 1;  // 32-bit integer
    static constexpr std::uint32_t kFloat = 3;
    static constexpr std::uint32_t kText = 4;
    static constexpr std::uint32_t kText2 = 8;  // the second text kind

    std::uint32_t type = 0;
    std::int32_t integer = 0;
    float number = 0.0f;
    const char* text = nullptr;  // narrow, zero-terminated; for the text kinds
};

class DBTable {
public:
    virtual ~DBTable() = default;
    // The row's field for the named column, or null when the table has no
    // such column.
    virtual const DBField* FindColumn(const char* column, const DBRow* row) const = 0;
};

struct DBResult {
    // Each writes `out` only when the row is not null and the column exists
    // and holds a value of the reader's kind; otherwise `out` keeps what the
    // caller put there (the default). The table name is not used.
    void GetField(const char* table, const char* column, std::int32_t* out) const;  // kind 1 only
    void GetField(const char* table, const char* column, float* out) const;         // kind 3 only
    // Kinds 4 and 8; each byte becomes one character (no code page, no UTF-8).
    void GetField(const char* table, const char* column, std::u16string* out) const;

    const DBTable* m_table = nullptr;
    const DBRow* m_row = nullptr;  // null: no row
};

// The answer to DBRowByIdRequest (5030): the table and its first row whose
// key column matches (null when none or when the whole table was asked for),
// and what Rows() needs to walk every row of the key.
struct FdbQueryResult {
    // The rows of the key (every row for key -1) in the table's row order;
    // empty without a table.
    std::vector<const DBRow*> Rows() const;
    // One row of the walk as a DBResult, for its column readers.
    DBResult Row(const DBRow* row) const { return DBResult{m_table, row}; }

    const DBTable* m_table = nullptr;
    const DBRow* m_row = nullptr;
    const ClientDatabase* m_database = nullptr;  // the database that answered
    std::int32_t m_key = -1;
};
