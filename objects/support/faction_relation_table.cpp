#include "objects/support/faction_relation_table.h"

#include <cstddef>
#include <list>
#include <string>

#include "client/core/db/db_result.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/log/logger.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/util/scan_decimal.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_convert.h"

namespace {

// The part as a whole must be one number (blanks around it allowed); a part
// such as "x" or "3a" is no faction, and 0 is not made up for it.
bool ParseFactionNumber(const std::u16string& part, std::int32_t& number) {
    for (char16_t unit : part) {
        if (unit > 0x7F) return false;
    }
    const std::string narrow = NarrowWideString(part);
    std::int64_t value = 0;
    std::size_t used = 0;
    if (!ScanDecimalInt(narrow.c_str(), value, used)) return false;
    for (std::size_t i = used; i < narrow.size(); ++i) {
        const char c = narrow[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
    }
    if (value < INT32_MIN || value > INT32_MAX) return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

std::unordered_set<std::int32_t> ParseFactionList(std::u16string_view text) {
    std::list<std::u16string> parts;
    SplitWString(parts, text, u",", false);
    std::unordered_set<std::int32_t> numbers;
    for (const std::u16string& part : parts) {
        std::int32_t number = 0;
        if (ParseFactionNumber(part, number)) {
            numbers.insert(number);
        } else {
            Logger::Get()->Log(3, u"Factions: skipping faction list entry that is not a number: %s",
                               part.c_str());
        }
    }
    return numbers;
}

void FactionRelationTable::AddRow(const FdbRowView& row) {
    std::int32_t faction = -1;
    std::u16string friends;
    std::u16string enemies;
    row.Read("faction", faction);
    row.Read("friendList", friends);
    row.Read("enemyList", enemies);
    if (m_relations.count(faction) != 0) return;
    FactionRelation relation;
    relation.m_friends = ParseFactionList(friends);
    relation.m_enemies = ParseFactionList(enemies);
    m_relations.emplace(faction, std::move(relation));
}

const FactionRelation* FactionRelationTable::Find(std::int32_t faction) const {
    const auto found = m_relations.find(faction);
    return found != m_relations.end() ? &found->second : nullptr;
}

void FactionRelationTable::Reset() {
    m_relations.clear();
    DBRowByIdRequest request;
    request.m_tableName = "Factions";
    request.m_key = -1;
    if (!ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &request) ||
        request.m_result.m_table == nullptr) {
        return;
    }
    for (const FdbRowView row : request.m_result) AddRow(row);
}
