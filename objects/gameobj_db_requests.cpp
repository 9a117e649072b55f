// The game-object interface as the door to the client database: a row of a
// table (5001), a table and the rows of a key (5030), the components of an
// object template (5028) and the rows of a template (5029).
#include <cstdint>
#include <string>
#include <utility>

#include "client/core/db/client_database.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "objects/component_table_names.h"
#include "objects/data_cache_holder.h"
#include "objects/zat_gameobj_interface.h"
#include "client/core/util/text_convert.h"
#include "platform/win/process.h"
#include "resources/fdb/data_cache.h"

namespace gameobj_db_requests_detail {

constexpr std::uint32_t kRenderComponentType = 2;

// The table's first visible row for the key (for -1 the table's first
// visible row); null when none matches.
const DBRow* FirstRowOf(const ClientDatabase& database, const DBTable* table, std::int32_t key) {
    DBRowCursor cursor;
    return database.FirstRow(table, key, cursor);
}

// The table and its first row for the key; both null for an unknown table.
DBResult QueryTableRows(const ClientDatabase& database, const std::string& tableName, std::int32_t key) {
    DBResult result;
    const DBTable* table = database.LookupTable(tableName.c_str());
    if (!table) return result;
    result.m_table = table;
    result.m_row = FirstRowOf(database, table, key);
    return result;
}

bool AnswerTableQuery(const ClientDatabase* database, DBTableQueryRequest& request) {
    if (!database) {
        request.m_result = DBResult{};
        return false;
    }
    if (request.m_firstRow) {
        request.m_result = QueryTableRows(*database, request.m_tableName, ClientDatabase::kAllRows);
    } else if (request.m_key != ClientDatabase::kAllRows) {
        request.m_result = QueryTableRows(*database, request.m_tableName, request.m_key);
    }
    return true;
}

bool AnswerRowById(const ClientDatabase* database, DBRowByIdRequest& request) {
    if (!database) {
        request.m_result = FdbQueryResult{};
        Logger::Get()->Log(
            5, u"Something Requested The Data Cache Before It Was Loaded!  Table=%S Column=%S ID=%d",
            request.m_tableName.c_str(), request.m_keyColumn.c_str(), request.m_key);
        return false;
    }
    // An unknown table leaves the result as it was.
    const DBTable* table = database->LookupTable(request.m_tableName.c_str());
    if (!table) return true;
    FdbQueryResult& result = request.m_result;
    result.m_table = table;
    result.m_database = database;
    result.m_key = request.m_key;
    // The key's first row, hidden or not; the iterator skips hidden rows.
    result.m_row =
        request.m_key != ClientDatabase::kAllRows ? database->FindRow(table, request.m_key) : nullptr;
    return true;
}

// One row of a template, asked of the interface itself (request 5001);
// appended when a row comes back.
void AppendTemplateRow(ZatGameObjInterface& self, const char* table, std::int32_t key,
                       std::vector<DBResult>& rows) {
    DBTableQueryRequest query;
    query.m_tableName = table;
    query.m_key = key;
    self.HandleMessage(&query);
    if (query.m_result.m_row) rows.push_back(query.m_result);
}

// The component id of a render component at the level of detail that the
// setting selects, from its "RenderComponent" row.
std::int32_t RenderComponentAtLod(ZatGameObjInterface& self, std::uint32_t lodSetting, std::int32_t id) {
    const char* column = lodSetting == 1   ? "renderComponentLOD1"
                         : lodSetting == 2 ? "renderComponentLOD2"
                                           : nullptr;
    if (!column) return id;
    DBTableQueryRequest query;
    query.m_tableName = "RenderComponent";
    query.m_key = id;
    self.HandleMessage(&query);
    if (query.m_result.m_row) query.m_result.GetField("RenderComponent", column, &id);
    return id;
}

bool AnswerTemplateComponents(ZatGameObjInterface& self, GameObjLookupRequest& request) {
    if (request.m_template == -1) return false;
    DBRowByIdRequest registry;
    registry.m_tableName = "ComponentsRegistry";
    registry.m_key = request.m_template;
    if (!self.HandleMessage(&registry)) return false;
    const std::vector<const DBRow*> rows = registry.m_result.Rows();
    if (rows.empty()) return false;
    for (const DBRow* row : rows) {
        const DBResult fields = registry.m_result.Row(row);
        std::int32_t type = -1;
        std::int32_t id = -1;
        fields.GetField("ComponentsRegistry", "component_type", &type);
        fields.GetField("ComponentsRegistry", "component_id", &id);
        if (self.m_renderLodSetting != 0 && type == static_cast<std::int32_t>(kRenderComponentType) &&
            id != -1) {
            id = RenderComponentAtLod(self, self.m_renderLodSetting, id);
        }
        // The first row of a type stays.
        if (type != -1 && id != -1) {
            request.m_components.emplace(static_cast<std::uint32_t>(type), static_cast<std::uint32_t>(id));
        }
    }
    return true;
}

bool AnswerTemplateRows(ZatGameObjInterface& self, GameObjMessage5029& request) {
    GameObjLookupRequest lookup;
    lookup.m_template = request.m_template;
    self.HandleMessage(&lookup);
    if (lookup.m_components.empty()) return false;

    // A type without a table (any beyond the known types) names the empty
    // table, which no request names and which is skipped.
    if (!request.m_tableName.empty()) {
        for (const auto& [type, id] : lookup.m_components) {
            if (request.m_tableName != ComponentTableName(static_cast<std::int32_t>(type))) continue;
            AppendTemplateRow(self, request.m_tableName.c_str(), static_cast<std::int32_t>(id),
                              request.m_rows);
            return true;
        }
        return false;
    }
    for (const auto& [type, id] : lookup.m_components) {
        const char* table = ComponentTableName(static_cast<std::int32_t>(type));
        if (*table == '\0') continue;
        AppendTemplateRow(self, table, static_cast<std::int32_t>(id), request.m_rows);
    }
    AppendTemplateRow(self, "Objects", request.m_template, request.m_rows);
    return true;
}

}  // namespace gameobj_db_requests_detail

bool ZatGameObjInterface::HandleDatabaseRequest(InterfaceMessage* message, bool* handled) {
    switch (message->m_id) {
        case DBTableQueryRequest::kId:
            *handled = gameobj_db_requests_detail::AnswerTableQuery(
                m_database.get(), *static_cast<DBTableQueryRequest*>(message));
            return true;
        case DBRowByIdRequest::kId:
            *handled = gameobj_db_requests_detail::AnswerRowById(m_database.get(),
                                                                 *static_cast<DBRowByIdRequest*>(message));
            return true;
        case GameObjLookupRequest::kId:
            *handled = gameobj_db_requests_detail::AnswerTemplateComponents(
                *this, *static_cast<GameObjLookupRequest*>(message));
            return true;
        case GameObjMessage5029::kId:
            *handled = gameobj_db_requests_detail::AnswerTemplateRows(
                *this, *static_cast<GameObjMessage5029*>(message));
            return true;
        default:
            return DataCacheHolder(*this).HandleRequest(message, handled);
    }
}

void ZatGameObjInterface::SetClientDatabase(std::unique_ptr<ClientDatabase> database) {
    m_database = std::move(database);
}

std::string ZatGameObjInterface::ClientDatabaseFileName() const {
    CFGGetValueRequest request;
    request.m_values.SetString(u"FDBFILE", "duzozedu.fdb");
    request.m_values.SetString(u"DBFILE", "duzozedu.xml");
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
    // Settings may hold any characters: the file name keeps them (UTF-8).
    std::string name = WideToUtf8(request.m_values.GetWStringValue(u"FDBFILE"));
    if (!name.empty()) return name;
    name = WideToUtf8(request.m_values.GetWStringValue(u"DBFILE"));
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("\\/");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    return name + ".fdb";
}

bool ZatGameObjInterface::LoadClientDatabase() {
    const std::string name = ClientDatabaseFileName();
    auto cache = std::make_unique<DataCache>();
    const std::int32_t result = cache->LoadClientDatabaseFile(name);
    if (result != 0) {
        Logger::Get()->Log(
            5, result == -2 ? u"Failed to read fdb %s, exiting game" : u"Failed to open fdb %s, exiting game",
            Utf8StringToWide(name).c_str());
        return false;
    }
    m_database = std::move(cache);
    return true;
}

bool ZatGameObjInterface::LoadDataCache() {
    SetFileReadHook(&DataCacheHolder::ReadDatabaseFile);
    if (!LoadClientDatabase()) return false;
    DataCacheHolder(*this).LoadFeatureGates();
    return true;
}

void ZatGameObjInterface::ReadRenderLodSetting() {
    CFGGetValueRequest request;
    request.m_values.SetUInt32(u"R_RENDER_COMPONENT_LOD", 0);
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_CFG, &request);
    m_renderLodSetting = request.m_values.GetUInt32Value(u"R_RENDER_COMPONENT_LOD");
}
