#pragma once
// A game-object interface in its slot that answers the database requests
// from a fake client database the test fills.
#include <cstdint>
#include <string>

#include "client/core/db/fake_database_testutil.h"
#include "objects/zat_gameobj_interface.h"

class TableRig {
public:
    TableRig();
    ~TableRig();
    TableRig(const TableRig&) = delete;
    TableRig& operator=(const TableRig&) = delete;

    FakeDBTable& AddTable(const std::string& name, std::vector<std::string> columns);
    // A boolean field (type 5).
    static void SetBool(DBRow& row, const std::string& column, bool value);
    // A 64-bit field (type 6).
    static void SetInt64(DBRow& row, const std::string& column, std::int64_t value);
    // A text field of the long-text type (8).
    static void SetLongText(DBRow& row, const std::string& column, const std::string& value);

    ZatGameObjInterface gameObjects;
    FakeClientDatabase* database = nullptr;
};
