#include "objects/tables/table_rig_testutil.h"

#include <memory>

#include "client/core/interface/interface_manager.h"

TableRig::TableRig() {
    auto owned = std::make_unique<FakeClientDatabase>();
    database = owned.get();
    gameObjects.SetClientDatabase(std::move(owned));
    ZatInterfaceManager::Get()->RegisterInterface(&gameObjects);
}

TableRig::~TableRig() { ZatInterfaceManager::Get()->RemoveInterface(ZAT_MAIN_INTERFACE_GAMEOBJ); }

FakeDBTable& TableRig::AddTable(const std::string& name, std::vector<std::string> columns) {
    return database->AddTable(name, std::move(columns));
}

void TableRig::SetBool(DBRow& row, const std::string& column, bool value) {
    DBField& field = row.fields[column];
    field.type = DBField::kBool;
    field.word = value ? 1u : 0u;
}

void TableRig::SetInt64(DBRow& row, const std::string& column, std::int64_t value) {
    DBField& field = row.fields[column];
    field.type = DBField::kInt64;
    field.wide = static_cast<std::uint64_t>(value);
}

void TableRig::SetLongText(DBRow& row, const std::string& column, const std::string& value) {
    FakeDBTable::SetText(row, column, value);
    row.fields[column].type = DBField::kText2;
}
